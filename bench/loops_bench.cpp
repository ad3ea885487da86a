// What the background loops cost: streamed (as they play now) against
// decoded whole (as the mixer held them before).
//   loops_bench [--frames N]   (N mixer blocks of 512 frames a loop, default 4000: 46 s of sound)
// Prints, per loop: the bytes held decoded whole (16-bit stereo PCM) and
// streamed (the compressed file and the decoder's state); the resident memory
// each way grows by with all three loaded (the device edition holds the menu's
// loop and the board's two over a session); the main thread's CPU to decode a
// loop whole (a stall at its first play, on the state switch) against opening
// a stream; and the CPU streaming costs the audio thread: per 512-frame mixer
// block (11.6 ms of sound; median and worst) and as a share of one core, and
// once more resampled into a 48 kHz output.
#include <SDL_mixer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Measure.h"
#include "audio/LoopStream.h"
#include "audio/SoundSystem.h"
#include "core/Paths.h"

namespace {

constexpr int kBlock = 512;
constexpr double kRate = 44100;
const char* const kLoops[] = {"mainMenuBackground.ogg", "gameBackground.ogg", "gameBackgroundMusic.ogg"};

audio::LoopStream::File readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
}

double mb(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  const int blocks = bench::framesOption(argc, argv, "loops_bench", 4000, 10);
  bench::useHeadlessDrivers();
  audio::SoundSystem sys;  // opens the mixer at the game's output format
  if (!sys.available()) {
    std::fprintf(stderr, "loops_bench: no audio device\n");
    return 1;
  }
  std::printf("loops_bench: %d blocks of %d frames a loop (%.0f s of sound)\n", blocks, kBlock,
              blocks * kBlock / kRate);

  // Streamed first: the resident growth of the whole decode then stands apart.
  std::vector<std::unique_ptr<audio::LoopStream>> streams;
  std::vector<audio::LoopStream::File> files;
  double streamedBytes = 0;
  bench::Samples openMs;
  const double before = bench::residentMB();
  for (const char* loop : kLoops) {
    files.push_back(readAll(core::assetPath(std::string("sounds/") + loop)));
    std::string error;
    const bench::CpuSpan span;
    streams.push_back(audio::LoopStream::open(files.back(), int(kRate), error));
    openMs.add(span.threadMs());
    if (!streams.back()) {
      std::fprintf(stderr, "loops_bench: %s: %s\n", loop, error.c_str());
      return 1;
    }
  }
  std::vector<std::int16_t> out(2 * kBlock);
  for (auto& s : streams) s->read(out.data(), kBlock);  // the decoder's first frame
  const double streamedResident = bench::residentMB() - before;

  std::vector<audio::ChunkPtr> chunks;
  double wholeBytes = 0;
  bench::Samples wholeMs;
  const double beforeWhole = bench::residentMB();
  for (const char* loop : kLoops) {
    const bench::CpuSpan span;
    chunks.emplace_back(Mix_LoadWAV(core::assetPath(std::string("sounds/") + loop).c_str()));
    wholeMs.add(span.threadMs());
  }
  const double wholeResident = bench::residentMB() - beforeWhole;

  std::printf("  held per loop, decoded whole -> streamed (file + decoder state):\n");
  for (std::size_t i = 0; i < std::size(kLoops); ++i) {
    const double whole = chunks[i] ? chunks[i]->alen : 0;
    const double streamed = double(files[i]->size() + streams[i]->decoderBytes());
    wholeBytes += whole;
    streamedBytes += streamed;
    std::printf("    %-24s %6.2f MB (%4.1f s) -> %5.3f MB = %3.0f KB + %3.0f KB\n", kLoops[i], mb(whole),
                whole / 4 / kRate, mb(streamed), files[i]->size() / 1024.0, streams[i]->decoderBytes() / 1024.0);
  }
  std::printf("    all three               %6.2f MB -> %5.3f MB\n", mb(wholeBytes), mb(streamedBytes));
  std::printf("  resident memory grown by with the three loaded: whole %.1f MB, streamed %.1f MB\n", wholeResident,
              streamedResident);
  std::printf("  decoding a loop whole at its first play (main thread CPU): median %.1f ms, worst %.1f ms\n",
              wholeMs.median(), wholeMs.worst());
  std::printf("  opening a stream at a loop's play instead (main thread CPU, file already read): median %.2f ms\n",
              openMs.median());

  // Streaming as the audio thread does it: one mixer block at a time, across
  // the wrap several times over.
  bench::Samples blockUs;
  double totalMs = 0;
  for (auto& s : streams) {
    for (int b = 0; b < blocks; ++b) {
      const bench::CpuSpan span;
      s->read(out.data(), kBlock);
      const double ms = span.threadMs();
      blockUs.add(ms * 1000);
      totalMs += ms;
    }
  }
  const double soundSeconds = double(blocks) * kBlock / kRate * double(std::size(kLoops));
  std::printf("  streaming, per mixer block of %d frames: median %.1f us, p99 %.1f us, worst %.1f us\n", kBlock,
              blockUs.median(), blockUs.percentile(99), blockUs.worst());
  std::printf("  streaming CPU: %.2f ms per second of sound, %.2f %% of a core per loop playing\n",
              totalMs / soundSeconds, totalMs / soundSeconds / 10);
  std::printf("    (thread CPU of the decoding alone; the mixer's own work on the block is the same either way)\n");

  // A 48 kHz output (the browser's on many machines) resamples as it streams.
  std::string error;
  auto resampled = audio::LoopStream::open(files[1], 48000, error);
  if (!resampled) {
    std::fprintf(stderr, "loops_bench: no 48 kHz stream: %s\n", error.c_str());
    return 1;
  }
  const bench::CpuSpan span;
  for (int b = 0; b < blocks; ++b) resampled->read(out.data(), kBlock);
  const double perSecond = span.threadMs() / (double(blocks) * kBlock / 48000);
  std::printf("  streaming %s into a 48 kHz output: %.2f ms per second of sound, %.2f %% of a core\n", kLoops[1],
              perSecond, perSecond / 10);
  return 0;
}
