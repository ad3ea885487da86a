#pragma once
// Reads JSON text from outside the program (a save, the config) with a bound on
// nesting: the JSON writer and comparisons recurse once per level, so text
// nested deeper than anything we write must never become a value.
#include <nlohmann/json.hpp>
#include <string>

namespace store {

// Far deeper than any record the game keeps, far shallower than the stack.
inline constexpr int kMaxJsonDepth = 100;

struct ParsedJson {
  nlohmann::json value;  // discarded when `problem` is set
  std::string problem;   // empty when the text is usable, else why not
  bool ok() const { return problem.empty(); }
};

// `maxDepth` counts nested lists and records; a bare value is depth 0.
ParsedJson parseJsonText(const std::string& text, int maxDepth = kMaxJsonDepth);

}  // namespace store
