#include "audio/SoundBank.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Paths.h"

namespace audio {

namespace {
std::filesystem::path soundPath(const std::string& file) { return core::assetPath("sounds/" + file); }
}  // namespace

SoundBank::SoundBank() {
  const auto mapPath = soundPath("sounds.json");
  std::ifstream in(mapPath);
  if (!in) return;  // no map: names are file names
  // No exceptions: the browser build aborts on a throw.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    core::trace("audio: ignoring damaged name map " + mapPath.string());
    return;
  }
  for (const auto& [name, file] : json.items()) {
    if (file.is_string()) nameMap_[name] = file.get<std::string>();
  }
}

SoundBank::~SoundBank() = default;

std::string SoundBank::fileFor(const std::string& name) const {
  const auto it = nameMap_.find(name);
  return it != nameMap_.end() ? it->second : name;
}

Mix_Chunk* SoundBank::chunk(const std::string& name) {
  if (const auto it = chunks_.find(name); it != chunks_.end()) return it->second.get();
  const auto path = soundPath(fileFor(name));
  Mix_Chunk* loaded = Mix_LoadWAV(path.string().c_str());
  if (!loaded) core::trace("audio: sound '" + name + "' unavailable (" + path.string() + "): " + Mix_GetError());
  // A failed load is cached too, so it is traced once and then stays silent.
  return chunks_.emplace(name, loaded).first->second.get();
}

bool SoundBank::holds(const std::string& name) const {
  const auto it = chunks_.find(name);
  return it != chunks_.end() && it->second != nullptr;
}

void SoundBank::clear() { chunks_.clear(); }

}  // namespace audio
