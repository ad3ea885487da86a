#include "audio/LoopStream.h"

#include <algorithm>
#include <climits>

// Declarations only: the decoder itself is compiled in VorbisCodec.cpp (or
// comes with the browser build's SDL_mixer).
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#ifdef __EMSCRIPTEN__
#include <SDL_rwops.h>
// The mixer's copy reads through SDL streams only (its memory reader is cut
// out), and its header is not installed: its one extra entry point.
extern "C" stb_vorbis* stb_vorbis_open_rwops(SDL_RWops* rwops, int close_on_free, int* error,
                                             const stb_vorbis_alloc* alloc);
#endif

namespace audio {

namespace {
constexpr int kConvertFrames = 1024;  // decoded at a time for the resampler

stb_vorbis* openDecoder(const std::vector<unsigned char>& bytes, int& code) {
#ifdef __EMSCRIPTEN__
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return nullptr;
  return stb_vorbis_open_rwops(rw, 1, &code, nullptr);  // closes the stream with the decoder, or on failure
#else
  return stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &code, nullptr);
#endif
}
}  // namespace

std::unique_ptr<LoopStream> LoopStream::open(File file, int rate, std::string& error) {
  if (!file || file->empty() || file->size() > std::size_t(INT_MAX)) {
    error = "empty or oversized file";
    return nullptr;
  }
  int code = 0;
  stb_vorbis* vorbis = openDecoder(*file, code);
  if (!vorbis) {
    error = "not Ogg Vorbis (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels < 1 || info.channels > 2) {
    error = std::to_string(info.channels) + " channels; only mono and stereo stream";
    stb_vorbis_close(vorbis);
    return nullptr;
  }
  const std::size_t bytes = std::size_t(info.setup_memory_required) + std::size_t(info.temp_memory_required);
  std::unique_ptr<LoopStream> stream(new LoopStream(std::move(file), vorbis, bytes));
  if (int(info.sample_rate) != rate) {
    // The browser's output runs at the machine's rate, often 48 kHz.
    stream->converter_.reset(SDL_NewAudioStream(AUDIO_S16SYS, 2, int(info.sample_rate), AUDIO_S16SYS, 2, rate));
    if (!stream->converter_) {
      error = "no resampler from " + std::to_string(info.sample_rate) + " Hz to " + std::to_string(rate) +
              " Hz: " + SDL_GetError();
      return nullptr;
    }
    stream->decoded_.resize(2 * kConvertFrames);
  }
  return stream;
}

LoopStream::LoopStream(File file, stb_vorbis* vorbis, std::size_t decoderBytes)
    : file_(std::move(file)), vorbis_(vorbis), decoderBytes_(decoderBytes) {}

LoopStream::~LoopStream() { stb_vorbis_close(vorbis_); }

void LoopStream::read(std::int16_t* out, int frames) noexcept {
  int done = 0;
  if (!converter_) {
    done = decodeLooped(out, frames);
  } else {
    const int want = frames * 4;
    while (SDL_AudioStreamAvailable(converter_.get()) < want && !silent_) {
      const int got = decodeLooped(decoded_.data(), kConvertFrames);
      if (got > 0 && SDL_AudioStreamPut(converter_.get(), decoded_.data(), got * 4) != 0) silent_ = true;
    }
    done = std::max(SDL_AudioStreamGet(converter_.get(), out, want), 0) / 4;
  }
  std::fill(out + 2 * done, out + 2 * frames, std::int16_t(0));
}

int LoopStream::decodeLooped(std::int16_t* out, int frames) {
  int done = 0;
  bool justWrapped = false;
  while (done < frames && !silent_) {
    const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, 2, out + 2 * done, 2 * (frames - done));
    if (got > 0) {
      done += got;
      justWrapped = false;
      continue;
    }
    // At the end: on from the start. Nothing decoding right after a wrap
    // means nothing ever will (a file cut short before its first sound).
    if (justWrapped || !stb_vorbis_seek_start(vorbis_)) silent_ = true;
    justWrapped = true;
  }
  return done;
}

}  // namespace audio
