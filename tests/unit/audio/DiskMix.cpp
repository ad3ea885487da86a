/*
 * Records what a SoundSystem really plays and hands it back as samples to measure. The constructor
 * builds a throwaway asset folder and points SDL at the disk driver, open() starts the mixer with
 * a hook that counts mixed frames, run() drives update() from that count, and finish() shuts the
 * mixer and loads the recording. The count is the one value shared with the audio thread, hence
 * atomic. Call open() before run(), or the count never moves and the loop never ends.
 */
#include "DiskMix.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

namespace audiotest {

namespace {
// WAV fields are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}
}  // namespace

// A frame is 4 bytes, two 16-bit channels. One second gives 44100 frames, 176400 data bytes and a
// RIFF size of 176436, which leaves out the first 8 bytes.
void writeTone(const std::filesystem::path& file, double seconds) {
  const auto count = std::uint32_t(seconds * kRate);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + count * 4);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);
  put32(out, kRate);
  put32(out, kRate * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, count * 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const double s = kToneAmplitude * std::sin(2 * M_PI * (i % 100) / 100.0);
    const auto v = std::uint16_t(std::int16_t(std::lround(s * 32767)));
    put16(out, v);
    put16(out, v);
  }
}

double Mix::rms(bool leftSide, long from, long to) const {
  const auto& side = leftSide ? left : right;
  from = std::max(from, 0L);
  to = std::min(to, long(side.size()));
  // An empty or wholly clipped range gives 0 rather than a division by zero.
  if (to <= from) return 0;
  double sum = 0;
  for (long i = from; i < to; ++i) sum += double(side[i]) * side[i];
  return std::sqrt(sum / double(to - from));
}

DiskMix::DiskMix() {
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() / ("vantrel-audio-" + std::to_string(rd()));
  std::filesystem::create_directories(dir_ / "sounds");
  writeTone(soundsDir() / "tone.wav", 1.0);
  writeTone(soundsDir() / "short.wav", 0.3);
  // Found beside this source file, so the source tree must be present when the tests run.
  std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "data" / "toneLoop.ogg",
                             soundsDir() / "toneLoop.ogg");
  std::ofstream(soundsDir() / "sounds.json") << R"({"soundTone": "tone.wav"})";
  setenv("VANTREL_ASSETS", dir_.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").c_str(), 1);
  // The loop below is clocked by the mix. Each 512-frame block (11.6 ms of
  // sound) takes 25 ms to "play", which leaves the frame loop ample time to run
  // its update between two blocks even on a loaded machine.
  setenv("SDL_DISKAUDIODELAY", "25", 1);
}

DiskMix::~DiskMix() {
  // The mixer must let go of mix.raw before its folder is deleted.
  system_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("VANTREL_ASSETS");
}

audio::SoundSystem& DiskMix::open(const audio::SoundOptions& options) {
  system_ = std::make_unique<audio::SoundSystem>(options);
  EXPECT_TRUE(system_->available());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  EXPECT_EQ(rate, kRate);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(format, AUDIO_S16SYS);
  Mix_SetPostMix(&DiskMix::countFrames, this);
  return *system_;
}

// A 512-frame block arrives as 2048 bytes and adds 512.
void DiskMix::countFrames(void* self, unsigned char*, int bytes) { static_cast<DiskMix*>(self)->mixed_ += bytes / 4; }

// Stops on a block boundary, so it can overshoot: from 0, 4410 frames end at 4608 with 512-frame
// blocks.
void DiskMix::run(double seconds) {
  const long end = mark() + frames(seconds);
  long last = mark();
  while (last < end) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    const long now = mark();
    if (now == last) continue;
    system_->update(double(now - last) / kRate);
    last = now;
  }
}

Mix DiskMix::finish() {
  Mix_SetPostMix(nullptr, nullptr);
  // Closing the device completes the file, so this comes before reading; sys() is unusable
  // afterwards.
  system_.reset();
  Mix mix;
  std::ifstream in(dir_ / "mix.raw", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t count = bytes.size() / 4;
  mix.left.resize(count);
  mix.right.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::int16_t l, r;
    std::memcpy(&l, &bytes[i * 4], 2);
    std::memcpy(&r, &bytes[i * 4 + 2], 2);
    mix.left[i] = float(l) / 32768.0f;
    mix.right[i] = float(r) / 32768.0f;
  }
  return mix;
}

}  // namespace audiotest
