#include "store/JsonText.h"

#include <new>

namespace store {

using nlohmann::json;

ParsedJson parseJsonText(const std::string& text, int maxDepth) {
  bool tooDeep = false;
  // The parser itself keeps its own stack, so it survives any depth; refusing
  // a container here also drops everything inside it.
  auto depthGuard = [&](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= maxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  ParsedJson parsed;
  try {
    parsed.value = json::parse(text, depthGuard, /*allow_exceptions=*/false);
  } catch (const std::bad_alloc&) {
    // Treated as damage: the caller sets the file aside rather than failing for ever.
    parsed.value = json(json::value_t::discarded);
    parsed.problem = "is too large to hold in memory";
    return parsed;
  }
  if (tooDeep) {
    parsed.value = json(json::value_t::discarded);
    parsed.problem = "nests lists or records deeper than " + std::to_string(maxDepth) + " levels";
  } else if (parsed.value.is_discarded()) {
    parsed.problem = "is not valid JSON";
  }
  return parsed;
}

}  // namespace store
