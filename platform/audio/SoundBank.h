#pragma once
// Decoded sounds, cached by name. Names are resolved through the name map
// sounds/sounds.json (game name -> file) when it lists them, else taken as
// file names under sounds/. A sound that can't be loaded traces one line and
// stays silent (a null chunk) for the rest of the run.
// Looped OGG files are kept compressed instead, for streaming.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/LoopStream.h"

namespace audio {

struct FreeChunk {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

class SoundBank {
 public:
  SoundBank();  // reads the name map, if there is one
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The chunk for a name, loading it on first use; nullptr when unavailable.
  Mix_Chunk* chunk(const std::string& name);
  // The file a name plays (after the name map), relative to sounds/.
  std::string fileFor(const std::string& name) const;
  bool holds(const std::string& name) const;  // decoded and kept
  // A new stream of a name whose file is OGG, reading the file on first use;
  // nullptr when it can't stream (the caller falls back to chunk(), which
  // reports a missing or damaged file).
  std::unique_ptr<LoopStream> stream(const std::string& name, int rate);
  void clear();  // frees every chunk (the mixer must still be open)

 private:
  std::map<std::string, std::string> nameMap_;
  std::map<std::string, ChunkPtr> chunks_;
  std::map<std::string, LoopStream::File> streamFiles_;  // null: can't stream
};

}  // namespace audio
