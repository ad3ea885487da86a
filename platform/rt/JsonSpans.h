#pragma once
// The members of a JSON object located without parsing their values, so that
// a large file can be parsed one member at a time (a clip file's symbols when
// they are first wanted). Only the structure is checked here: quotes,
// brackets, colons and commas; what a value holds is the JSON parser's to
// check when the value is parsed.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct JsonMember {
  std::string key;
  std::string_view value;  // the value's text, white space trimmed
};

// The members of the object that `text` holds (white space around it
// allowed), in file order. Throws std::runtime_error naming the byte offset
// where the structure breaks.
std::vector<JsonMember> jsonObjectMembers(std::string_view text);

}  // namespace rt
