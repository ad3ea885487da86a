#pragma once
// Names for parametrised cases from their own words, so a case keeps its name
// from run to run and says what it is: GoogleTest takes letters, digits and
// underscores, so every other run of characters becomes one underscore.
#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

// "multiply at alpha 0.5 mixes" -> "multiply_at_alpha_0_5_mixes", "web/cue.png" -> "web_cue_png"
inline std::string fromText(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

}  // namespace testnames
