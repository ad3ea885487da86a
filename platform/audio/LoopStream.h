#pragma once
// A looping Ogg Vorbis sound decoded a block at a time, straight into the
// mixer's buffer: only the compressed file and the decoder's state are held
// (about 0.3 MB a loop instead of 3-4 MB of PCM). From its end it goes on at
// its start with no gap, exactly as the whole decoded sound repeated.
#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace audio {

class LoopStream {
 public:
  using File = std::shared_ptr<const std::vector<unsigned char>>;

  // Nullptr, with the reason in `error`, when the bytes are not Ogg Vorbis of
  // one or two channels (the caller then decodes the sound whole). A file at
  // another rate than the output's `rate` is resampled as it streams.
  static std::unique_ptr<LoopStream> open(File file, int rate, std::string& error);
  ~LoopStream();
  LoopStream(const LoopStream&) = delete;
  LoopStream& operator=(const LoopStream&) = delete;

  // Fills `frames` interleaved 16-bit stereo frames (mono files on both sides).
  // Runs on the audio thread: never allocates, never fails; a file that stops
  // decoding gives silence from then on.
  void read(std::int16_t* out, int frames) noexcept;

  // Bytes this stream holds: the decoder's state (the file is shared).
  std::size_t decoderBytes() const { return decoderBytes_; }

 private:
  struct FreeConverter {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
  };
  LoopStream(File file, stb_vorbis* vorbis, std::size_t decoderBytes);
  int decodeLooped(std::int16_t* out, int frames);  // fewer only once silent
  File file_;
  stb_vorbis* vorbis_;
  std::size_t decoderBytes_;
  bool silent_ = false;
  // Only for a file at another rate than the output's.
  std::unique_ptr<SDL_AudioStream, FreeConverter> converter_;
  std::vector<std::int16_t> decoded_;  // one decoded block on its way into the converter
};

}  // namespace audio
