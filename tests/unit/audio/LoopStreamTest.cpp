// The streamed loop against the same file decoded whole: sample for sample,
// across the wrap, in any block size, and with damaged files.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/LoopStream.h"
#include "audio/SoundSystem.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

const std::filesystem::path kToneLoop = std::filesystem::path(__FILE__).parent_path() / "data" / "toneLoop.ogg";
const std::filesystem::path kGameLoop = std::filesystem::path(VANTREL_ASSET_DIR) / "sounds" / "gameBackground.ogg";

audio::LoopStream::File readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
}

// The whole file decoded in one go, interleaved stereo.
std::vector<std::int16_t> decodeWhole(const audio::LoopStream::File& file) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_memory(file->data(), int(file->size()), &channels, &rate, &out);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(channels, 2);
  std::vector<std::int16_t> pcm(out, out + std::max(frames, 0) * 2);
  std::free(out);
  return pcm;
}

std::unique_ptr<audio::LoopStream> openStream(const audio::LoopStream::File& file) {
  std::string error;
  auto stream = audio::LoopStream::open(file, 44100, error);
  EXPECT_TRUE(stream) << error;
  return stream;
}

// Reads `frames` from the stream in blocks cycling through `blocks`.
std::vector<std::int16_t> readBlocks(audio::LoopStream& stream, std::size_t frames, std::vector<int> blocks) {
  std::vector<std::int16_t> out(frames * 2);
  std::size_t at = 0;
  for (std::size_t b = 0; at < frames; ++b) {
    const int n = int(std::min<std::size_t>(std::size_t(blocks[b % blocks.size()]), frames - at));
    stream.read(out.data() + at * 2, n);
    at += std::size_t(n);
  }
  return out;
}

// First interleaved sample index where `got` differs from `whole` repeated.
std::size_t firstMismatch(const std::vector<std::int16_t>& got, const std::vector<std::int16_t>& whole) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != whole[i % whole.size()]) return i;
  }
  return got.size();
}

}  // namespace

TEST(LoopStream, RepeatsTheWholeDecodeExactlyAcrossTheWrap) {
  // Block sizes of the mixer (512, 1024), a partial block at the silent
  // chunk's end, and odd ones that land the wrap inside a block.
  for (const auto& path : {kToneLoop, kGameLoop}) {
    const auto file = readAll(path);
    const auto whole = decodeWhole(file);
    const std::size_t frames = whole.size() / 2;
    auto stream = openStream(file);
    const auto got = readBlocks(*stream, frames * 5 / 2, {512, 1, 1024, 333, 4096, 7});
    EXPECT_EQ(firstMismatch(got, whole), got.size()) << path << " (" << frames << " frames a loop)";
  }
}

TEST(LoopStream, TwoStreamsOfOneFileRunApart) {
  // The device edition plays two loops at once; each has its own decoder.
  const auto file = readAll(kToneLoop);
  const auto whole = decodeWhole(file);
  auto a = openStream(file), b = openStream(file);
  std::vector<std::int16_t> gotA, gotB;
  for (int i = 0; i < 60; ++i) {
    std::vector<std::int16_t> block(2 * 512);
    a->read(block.data(), 512);
    gotA.insert(gotA.end(), block.begin(), block.end());
    if (i % 2) continue;  // b runs at half a's pace
    b->read(block.data(), 512);
    gotB.insert(gotB.end(), block.begin(), block.end());
  }
  EXPECT_EQ(firstMismatch(gotA, whole), gotA.size());
  EXPECT_EQ(firstMismatch(gotB, whole), gotB.size());
}

TEST(LoopStream, MatchesTheMixersWholeDecodedLoop) {
  // What the loops played before: the mixer's own decoder, whole. Same
  // length (so the wrap falls where it did) and the same samples but for
  // rounding between the two decoders.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio::SoundSystem sys;  // opens the mixer at the game's output format
  ASSERT_TRUE(sys.available());
  audio::ChunkPtr chunk(Mix_LoadWAV(kGameLoop.c_str()));
  ASSERT_TRUE(chunk) << Mix_GetError();
  const std::size_t frames = chunk->alen / 4;
  std::vector<std::int16_t> mixer(frames * 2);
  std::memcpy(mixer.data(), chunk->abuf, chunk->alen);

  auto stream = openStream(readAll(kGameLoop));
  const auto got = readBlocks(*stream, frames + 4096, {512});
  int worst = 0;
  for (std::size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - mixer[i % mixer.size()]));
  EXPECT_LE(worst, 8) << "largest difference in 16-bit steps over " << frames << " frames and the wrap";
}

TEST(LoopStream, DamagedFilesFailToOpenOrPlayWhatDecodes) {
  const auto good = readAll(kToneLoop);
  const auto whole = decodeWhole(good);
  const std::string text(good->begin(), good->end());
  // The third page starts the sound: cut there, the headers are whole and
  // nothing decodes.
  const std::size_t firstAudioPage = text.find("OggS", text.find("OggS", 1) + 1);
  ASSERT_NE(firstAudioPage, std::string::npos);
  enum class Plays { never, silence, whatDecodesLooped };
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    Plays plays;
  };
  const auto prefix = [&](std::size_t n) { return std::vector<unsigned char>(good->begin(), good->begin() + long(n)); };
  std::vector<unsigned char> garbled = *good;
  std::fill(garbled.begin() + 30, garbled.begin() + 60, 0xAB);
  const Case cases[] = {
      {"empty", {}, Plays::never},
      {"not an ogg", {'O', 'g', 'g', 'S', ' ', 'n', 'o', 't'}, Plays::never},
      {"cut in the first header", prefix(40), Plays::never},
      {"garbled identification header", garbled, Plays::never},
      {"headers only", prefix(firstAudioPage), Plays::silence},
      {"cut in the setup header", prefix(firstAudioPage - 100), Plays::never},
      {"cut in the sound", prefix((firstAudioPage + good->size()) / 2), Plays::whatDecodesLooped},
  };
  for (const auto& c : cases) {
    std::string error;
    auto stream = audio::LoopStream::open(std::make_shared<std::vector<unsigned char>>(c.bytes), 44100, error);
    ASSERT_EQ(bool(stream), c.plays != Plays::never) << c.what << ": " << error;
    if (!stream) {
      EXPECT_FALSE(error.empty()) << c.what;
      continue;
    }
    // Every read returns, whatever is left to decode.
    const auto got = readBlocks(*stream, whole.size() / 2, {512});  // a loop's length
    if (c.plays == Plays::silence) {
      EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](std::int16_t s) { return s == 0; })) << c.what;
      continue;
    }
    // The part that decodes (its last frame is the decoder's guess), then
    // again from the start exactly.
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 2000, whole.begin())) << c.what;
    bool looped = false;
    for (std::size_t p = 2000; p < got.size() && !looped; p += 2) {
      looped = std::equal(got.begin() + long(p), got.end(), whole.begin());
    }
    EXPECT_TRUE(looped) << c.what;
  }
}

TEST(LoopStream, OtherOutputRatesAreResampledWithoutAGapAtTheWrap) {
  // The 1 s tone at 441 Hz, streamed for 2.5 s into 48 kHz and 22.05 kHz
  // outputs: still 441 periods a second, at the tone's level, with no
  // gap where it wraps (a gap would drop periods and the level).
  for (const int rate : {48000, 22050}) {
    std::string error;
    auto stream = audio::LoopStream::open(readAll(kToneLoop), rate, error);
    ASSERT_TRUE(stream) << rate << ": " << error;
    const std::size_t frames = std::size_t(rate) * 5 / 2;
    const auto got = readBlocks(*stream, frames, {512, 333, 1024});
    int rising = 0;
    double sum = 0;
    for (std::size_t i = 1; i < frames; ++i) {
      rising += got[2 * (i - 1)] < 0 && got[2 * i] >= 0 ? 1 : 0;
      sum += double(got[2 * i]) * got[2 * i];
    }
    EXPECT_NEAR(rising, 441 * 5 / 2, 2) << rate;
    const double rms = std::sqrt(sum / double(frames)) / 32768;
    EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01) << rate;
    // No silent stretch anywhere: every period has its peak.
    const std::size_t period = std::size_t(rate / 441) + 1;
    for (std::size_t at = period; at + period < frames; at += period) {
      std::int16_t peak = 0;
      for (std::size_t i = at; i < at + period; ++i) peak = std::max<std::int16_t>(peak, got[2 * i]);
      ASSERT_GT(peak, 15000) << rate << " Hz, a hole at frame " << at;
    }
  }
}
