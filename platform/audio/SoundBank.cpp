/*
 * Turns a sound name into either a chunk decoded whole or a stream over the compressed bytes. Both
 * paths resolve the name through fileFor() and remember the outcome under the game name, failures
 * included, so each path reads a name's file at most once until clear(). The two caches are
 * independent: a name may sit in both, or be null in one and usable in the other.
 */
#include "audio/SoundBank.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/RegularFile.h"

namespace audio {

namespace {
std::filesystem::path soundPath(const std::string& file) { return core::assetPath("sounds/" + file); }

bool isOgg(const std::string& file) {
  // Without this guard size() - 4 would wrap round and substr would throw; "a.OGG" passes and
  // yields ".ogg" once lowered.
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ogg";
}

LoopStream::File readFile(const std::filesystem::path& path) {
  const core::FileText file = core::readRegularFile(path, core::kMaxAssetBytes);
  if (!file.ok()) return nullptr;
  return std::make_shared<std::vector<unsigned char>>(file.text.begin(), file.text.end());
}
}  // namespace

SoundBank::SoundBank() {
  const auto mapPath = soundPath("sounds.json");
  const core::FileText map = core::readRegularFile(mapPath, core::kMaxAssetBytes);
  if (!map.ok()) return;  // no map: names are file names
  // With exceptions off, bad JSON comes back as a discarded value, which fails the is_object()
  // test below.
  const auto json = nlohmann::json::parse(map.text, nullptr, false);
  if (!json.is_object()) {
    core::trace("audio: ignoring damaged name map " + mapPath.string());
    return;
  }
  for (const auto& [name, file] : json.items()) {
    // A name that leaves the sound folder is never opened.
    if (file.is_string() && core::isAssetName(file.get<std::string>())) nameMap_[name] = file.get<std::string>();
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
  Mix_Chunk* loaded = nullptr;
  const core::FileText file = core::readRegularFile(path, core::kMaxAssetBytes);
  // The final 1 has the mixer close the SDL stream, on failure too.
  if (file.ok()) loaded = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.text.data(), int(file.text.size())), 1);
  if (!loaded) {
    core::trace("audio: sound '" + name + "' unavailable (" + path.string() +
                "): " + (file.ok() ? std::string(Mix_GetError()) : file.problem));
  }
  // A failed load is cached too, so it is traced once and then stays silent.
  return chunks_.emplace(name, loaded).first->second.get();
}

// Only looks in the cache, so asking never triggers a load; a cached failure counts as not held.
bool SoundBank::holds(const std::string& name) const {
  const auto it = chunks_.find(name);
  return it != chunks_.end() && it->second != nullptr;
}

std::unique_ptr<LoopStream> SoundBank::stream(const std::string& name, int rate) {
  auto it = streamFiles_.find(name);
  if (it == streamFiles_.end()) {
    const std::string file = fileFor(name);
    it = streamFiles_.emplace(name, isOgg(file) ? readFile(soundPath(file)) : nullptr).first;
  }
  if (!it->second) return nullptr;
  std::string error;
  // Each call gets its own decoder and position, while the compressed bytes are shared.
  auto stream = LoopStream::open(it->second, rate, error);
  if (!stream) {
    // Decoded whole from now on; a damaged file is reported by that path.
    core::trace("audio: '" + name + "' not streamed: " + error);
    it->second = nullptr;
  }
  return stream;
}

// Forgets failures as well, so those names are tried again. Open streams keep their own share of
// the file bytes, but a chunk pointer handed out earlier dangles after this.
void SoundBank::clear() {
  chunks_.clear();
  streamFiles_.clear();
}

}  // namespace audio
