/*
 * Turns a JSON list of timed input events into checked, frame-ordered records, and feeds the
 * records due on a given frame into the game's inject calls. Parsing does all the checking and
 * throws ScriptError at the first bad event, so playback trusts the fields it reads. Playback has
 * to run before that frame's runFrame, since injected input is taken at the start of the next
 * frame.
 */
#include "fw/Script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "fw/Game.h"

namespace fw {

namespace {
const std::set<std::string> kPointerTypes = {"mouse_move", "mouse_down", "mouse_up",
                                             "touch_down", "touch_move", "touch_up"};
const std::set<std::string> kKeyTypes = {"key_down", "key_up"};
// These types need no fields beyond frame and type, so parsing only checks that the name is known.
const std::set<std::string> kFocusTypes = {"focus_lost", "focus_gained", "mouse_leave"};
// The window's pixels are kept in one render target: at most its largest size.
constexpr int kMaxWindowSide = 4096;

int windowSide(const nlohmann::json& item, const char* key, const std::string& at) {
  // The order matters: item is const, where indexing a missing key is undefined, and get is
  // reached only once the value is known to be a non-negative integer. 640 passes, while 640.0, -1
  // and 0 are refused.
  if (!item.contains(key) || !item[key].is_number_unsigned() || item[key].get<std::uint64_t>() < 1 ||
      item[key].get<std::uint64_t>() > kMaxWindowSide)
    throw ScriptError(at + ": resize needs \"" + key + "\", a whole number from 1 to " +
                      std::to_string(kMaxWindowSide));
  return int(item[key].get<std::uint64_t>());
}
constexpr double kFarthest = 1e9;  // positions beyond it are taken at it
}  // namespace

std::vector<ScriptEvent> parseScript(const std::string& text, const std::string& where) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw ScriptError(where + ": not valid JSON (" + e.what() + ")");
  }
  // Points into doc rather than copying, so doc has to outlive the loop below. The top level may
  // be the bare list or an object holding it under "events".
  const nlohmann::json* list = &doc;
  if (doc.is_object()) {
    if (!doc.contains("events")) throw ScriptError(where + ": no \"events\" list");
    list = &doc["events"];
  }
  if (!list->is_array()) throw ScriptError(where + ": \"events\" must be a list");

  std::vector<ScriptEvent> out;
  size_t index = 0;
  for (const auto& item : *list) {
    // Events are counted from 0 in messages, in the order of the text and not by frame.
    const std::string at = where + ": event " + std::to_string(index++);
    if (!item.is_object()) throw ScriptError(at + " is not an object");
    ScriptEvent e;
    if (!item.contains("frame") || !item["frame"].is_number_unsigned() || item["frame"].get<std::uint64_t>() < 1)
      throw ScriptError(at + ": \"frame\" must be a whole number from 1");
    e.frame = item["frame"].get<std::uint64_t>();
    if (!item.contains("type") || !item["type"].is_string()) throw ScriptError(at + ": \"type\" missing");
    e.type = item["type"].get<std::string>();
    if (kPointerTypes.count(e.type)) {
      const bool needsPos = e.type == "mouse_move" || e.type == "touch_move" || e.type == "touch_down";
      for (const char* k : {"x", "y"}) {
        if (item.contains(k) && !item[k].is_number()) throw ScriptError(at + ": \"" + k + "\" must be a number");
      }
      // Far off any screen, yet finite once mapped to the stage and back.
      auto position = [&](const char* k) { return std::clamp(item[k].get<double>(), -kFarthest, kFarthest); };
      if (item.contains("x")) e.x = position("x");
      if (item.contains("y")) e.y = position("y");
      // Playback tests only x before reading both, so a lone coordinate must not get past here.
      if (e.x.has_value() != e.y.has_value()) throw ScriptError(at + ": give both x and y");
      // A mouse_down, mouse_up or touch_up may leave the position out; it then happens where the
      // pointer last was.
      if (needsPos && !e.x) throw ScriptError(at + ": " + e.type + " needs x and y");
      if (item.contains("space") && !item["space"].is_string())
        throw ScriptError(at + ": \"space\" is canvas or stage");
      const std::string space = item.value("space", std::string("canvas"));
      if (space != "canvas" && space != "stage") throw ScriptError(at + ": \"space\" is canvas or stage");
      e.stageSpace = space == "stage";
    } else if (kKeyTypes.count(e.type)) {
      if (!item.contains("key") || !item["key"].is_string() || item["key"].get<std::string>().empty())
        throw ScriptError(at + ": " + e.type + " needs a \"key\"");
      e.key = item["key"].get<std::string>();
    } else if (e.type == "stall") {
      if (!item.contains("seconds") || !item["seconds"].is_number() || !(item["seconds"].get<double>() > 0) ||
          item["seconds"].get<double>() > 1)
        throw ScriptError(at + ": stall needs \"seconds\" above 0, at most 1");
      e.seconds = item["seconds"].get<double>();
    } else if (e.type == "resize") {
      e.width = windowSide(item, "width", at);
      e.height = windowSide(item, "height", at);
    } else if (!kFocusTypes.count(e.type)) {
      throw ScriptError(at + ": unknown type '" + e.type + "'");
    }
    out.push_back(std::move(e));
  }
  // Stable, so events sharing a frame keep their written order: a press listed before its release
  // on frame 5 is still injected first.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return out;
}

std::vector<ScriptEvent> loadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return parseScript(ss.str(), path);
}

// Scans the whole list on each call and keeps no cursor, so an event whose frame is never passed
// in is silently skipped.
void ScriptPlayer::apply(Game& game, std::uint64_t frame) {
  for (const ScriptEvent& e : events_) {
    if (e.frame != frame) continue;
    if (kPointerTypes.count(e.type)) {
      core::PointerEvent p;
      p.touch = e.type.rfind("touch", 0) == 0;
      // The text after the underscore picks the phase: "touch_down" gives "down", a Press with
      // touch set.
      const std::string phase = e.type.substr(e.type.find('_') + 1);
      p.phase = phase == "down" ? core::PointerPhase::Press
                : phase == "up" ? core::PointerPhase::Release
                                : core::PointerPhase::Move;
      // Without coordinates the last scripted position is reused, or the stage's own pointer
      // before there is one. It is held in stage pixels, so a later change of the canvas transform
      // does not move it.
      core::Vec2 at = pointer_.value_or(game.stage().pointer());
      // Canvas positions are mapped with the transform as it stands now; a resize injected for
      // this same frame has not been applied yet.
      if (e.x) at = e.stageSpace ? core::Vec2{*e.x, *e.y} : game.canvasToStage({*e.x, *e.y});
      pointer_ = at;
      p.x = at.x;
      p.y = at.y;
      game.injectPointer(p);
    } else if (kKeyTypes.count(e.type)) {
      game.injectKey({e.key, e.type == "key_down"});
    } else if (e.type == "stall") {
      game.injectStall(e.seconds);
    } else if (e.type == "resize") {
      game.injectResize(e.width, e.height);
    } else if (e.type == "mouse_leave") {
      game.injectPointerLeave();
    } else {
      // Reached by focus_lost and focus_gained only, because parsing has refused unknown types.
      game.injectFocus(e.type == "focus_gained");
    }
  }
}

}  // namespace fw
