#include "DiskMix.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>

namespace audiotest {

namespace {
void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}

// The mixer opens one device, the only one open in a test.
SDL_AudioDeviceID mixerDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  }
  return 0;
}

// A stuck audio thread fails the test rather than hanging it; a block takes
// a few milliseconds even on a loaded machine.
constexpr auto kBlockBound = std::chrono::seconds(60);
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
  std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "data" / "toneLoop.ogg",
                             soundsDir() / "toneLoop.ogg");
  std::ofstream(soundsDir() / "sounds.json") << R"({"soundTone": "tone.wav"})";
  setenv("VANTREL_ASSETS", dir_.c_str(), 1);
  // The mix is taken from the mixer's hook, so the driver's file is not kept.
  // While held, the device thread wakes once a millisecond to find it so.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
}

DiskMix::~DiskMix() {
  release();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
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
  device_ = mixerDevice();
  EXPECT_NE(device_, 0u) << "no open audio device";
  // Held from here on: the device mixes only the blocks run() asks for. What
  // it mixed before (silence: nothing played yet) is not part of the mix.
  SDL_PauseAudioDevice(device_, 1);
  Mix_SetPostMix(&DiskMix::keepBlock, this);
  return *system_;
}

long DiskMix::mark() {
  std::lock_guard hold(lock_);
  return long(mixed_.size() / 2);
}

bool DiskMix::mixBlock() {
  {
    std::lock_guard hold(lock_);
    blockWanted_ = true;
  }
  SDL_PauseAudioDevice(device_, 0);
  std::unique_lock hold(lock_);
  if (blockDone_.wait_for(hold, kBlockBound, [this] { return !blockWanted_; })) return true;
  hold.unlock();
  SDL_PauseAudioDevice(device_, 1);
  ADD_FAILURE() << "the audio device mixed no block in " << kBlockBound.count() << " s";
  return false;
}

void DiskMix::keepBlock(void* self, Uint8* stream, int bytes) {
  auto& mix = *static_cast<DiskMix*>(self);
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  std::lock_guard hold(mix.lock_);
  mix.mixed_.insert(mix.mixed_.end(), samples, samples + bytes / 2);
  // Held again inside this block's callback, so no second block can follow
  // before the test has had its turn.
  SDL_PauseAudioDevice(mix.device_, 1);
  mix.blockWanted_ = false;
  mix.blockDone_.notify_one();
}

void DiskMix::run(double seconds) {
  if (!device_) return;
  const long end = mark() + frames(seconds);
  for (long at = mark(); at < end;) {
    if (!mixBlock()) return;
    const long now = mark();
    system_->update(double(now - at) / kRate);
    at = now;
  }
}

void DiskMix::release() {
  if (!system_) return;
  Mix_SetPostMix(nullptr, nullptr);
  system_.reset();
}

Mix DiskMix::finish() {
  release();
  Mix mix;
  const std::size_t count = mixed_.size() / 2;
  mix.left.resize(count);
  mix.right.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    mix.left[i] = float(mixed_[2 * i]) / 32768.0f;
    mix.right[i] = float(mixed_[2 * i + 1]) / 32768.0f;
  }
  return mix;
}

}  // namespace audiotest
