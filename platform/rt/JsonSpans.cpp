/*
 * Walks the text of one JSON object with a single cursor and records, for each member, the decoded
 * name and a view of the value's raw text. Values are passed over by matching quotes and brackets,
 * so a bad number or a missing comma inside a nested value goes unnoticed here. The views point
 * into the caller's text, which must outlive them. Structural errors leave as std::runtime_error,
 * and the JSON library's exceptions are turned into the same type.
 */
#include "rt/JsonSpans.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rt {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("not valid JSON at byte " + std::to_string(i_) + ": " + what);
  }

  void skipSpace() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool at(char c) const { return i_ < t_.size() && t_[i_] == c; }
  void expect(char c, const char* what) {
    if (!at(c)) fail(std::string("expected ") + what);
    ++i_;
  }

  // From the opening quote to just past the closing one.
  void skipString() {
    ++i_;
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c == '\\') {
        // Steps over the escaped character as well, so an escaped quote does not end the string. A
        // backslash as the last byte puts i_ past the end, which ends the loop and reaches the
        // failure below.
        i_ += 2;
      } else {
        ++i_;
        if (c == '"') return;
      }
    }
    fail("a string is not closed");
  }

  void skipValue() {
    if (i_ >= t_.size()) fail("a value is missing");
    const char c = t_[i_];
    if (c == '"') return skipString();
    if (c == '{' || c == '[') {
      // The closers still owed, innermost last: after {"a":[ it holds }] and the next closer must
      // be ].
      std::string closers;
      while (i_ < t_.size()) {
        const char d = t_[i_];
        if (d == '"') {
          skipString();
          continue;
        }
        if (d == '{' || d == '[') {
          closers.push_back(d == '{' ? '}' : ']');
        } else if (d == '}' || d == ']') {
          if (closers.empty() || closers.back() != d) fail(std::string("unexpected '") + d + "'");
          closers.pop_back();
          if (closers.empty()) {
            ++i_;
            return;
          }
        }
        ++i_;
      }
      fail("an object or list is not closed");
    }
    // A number, true, false or null runs up to a comma, a closer or white space; its spelling is
    // not checked.
    const std::size_t from = i_;
    while (i_ < t_.size() && std::string_view(",}] \t\r\n").find(t_[i_]) == std::string_view::npos) ++i_;
    if (i_ == from) fail("a value is missing");
  }

  std::vector<JsonMember> object() {
    std::vector<JsonMember> out;
    skipSpace();
    expect('{', "an object");
    skipSpace();
    if (at('}')) {
      ++i_;
      finish();
      return out;
    }
    for (;;) {
      skipSpace();
      if (!at('"')) fail("expected a member name");
      const std::size_t keyFrom = i_;
      skipString();
      // Both quotes are included: the parser needs them, and the plain case cuts them off.
      const std::string_view raw = t_.substr(keyFrom, i_ - keyFrom);
      JsonMember m;
      // Names with escapes are decoded by the parser; plain ones are taken as they stand.
      m.key = raw.find('\\') == std::string_view::npos ? std::string(raw.substr(1, raw.size() - 2))
                                                       : nlohmann::json::parse(raw).get<std::string>();
      skipSpace();
      expect(':', "':' after a member name");
      skipSpace();
      const std::size_t valueFrom = i_;
      skipValue();
      m.value = t_.substr(valueFrom, i_ - valueFrom);
      out.push_back(std::move(m));
      skipSpace();
      if (at(',')) {
        ++i_;
        // The next round demands a name, so {"a":1,} fails at the brace.
        continue;
      }
      expect('}', "',' or '}'");
      finish();
      return out;
    }
  }

 private:
  void finish() {
    skipSpace();
    if (i_ != t_.size()) fail("text after the object");
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

std::vector<JsonMember> jsonObjectMembers(std::string_view text) {
  try {
    return Scanner(text).object();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace rt
