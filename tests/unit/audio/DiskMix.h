#pragma once
// Test harness: a SoundSystem on SDL's disk audio driver, which writes the
// real mix to a file. The harness clocks the frame loop by the mix itself
// (frames the mixer has produced), so fades and marks line up with the file
// exactly, whatever the machine's load.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundSystem.h"

namespace audiotest {

constexpr int kRate = 44100;
constexpr double kToneAmplitude = 0.5;
constexpr double kToneRms = kToneAmplitude / 1.4142135623730951;

// Writes a 16-bit stereo WAV of a 441 Hz sine (100 frames per period, so any
// window of whole hundreds of frames has the exact tone RMS).
void writeTone(const std::filesystem::path& file, double seconds);

struct Mix {
  std::vector<float> left, right;  // -1..1
  std::size_t frames() const { return left.size(); }
  // RMS of one side over [from, to) frames, clipped to the file.
  double rms(bool leftSide, long from, long to) const;
  double rms(long from, long to) const { return (rms(true, from, to) + rms(false, from, to)) / 2; }
};

class DiskMix {
 public:
  // A fresh asset folder with sounds/tone.wav (1 s), sounds/short.wav (0.3 s),
  // sounds/toneLoop.ogg (the tone, 1 s, as Ogg Vorbis: data/toneLoop.ogg)
  // and a name map giving "soundTone" -> tone.wav.
  DiskMix();
  ~DiskMix();

  audio::SoundSystem& open(const audio::SoundOptions& options = {});
  audio::SoundSystem& sys() { return *system_; }
  std::filesystem::path soundsDir() const { return dir_ / "sounds"; }

  // Frames mixed so far: the file position a call made now takes effect at.
  long mark() const { return mixed_.load(); }
  // Runs the frame loop for `seconds` of mix, calling update() after every block.
  void run(double seconds);
  // Closes the system and reads back the whole mix.
  Mix finish();

 private:
  static void countFrames(void* self, unsigned char* stream, int bytes);
  std::filesystem::path dir_;
  std::unique_ptr<audio::SoundSystem> system_;
  std::atomic<long> mixed_{0};
};

inline long frames(double seconds) { return long(seconds * kRate); }

}  // namespace audiotest
