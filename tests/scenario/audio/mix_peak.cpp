// Peak of a raw 16-bit stereo mix (what SDL's disk audio driver writes):
//   mix_peak FILE --below DB --above DB
// Prints the peak in dBFS and how many samples sit at full scale; exits 1
// when the peak is not under --below or not over --above.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 6 || std::string(argv[2]) != "--below" || std::string(argv[4]) != "--above") {
    std::fprintf(stderr, "usage: mix_peak FILE --below DB --above DB\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mix_peak: can't read %s\n", argv[1]);
    return 2;
  }
  const double below = std::atof(argv[3]), above = std::atof(argv[5]);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  long atFull = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int v = std::abs(
        int(std::int16_t(std::uint16_t(std::uint8_t(bytes[i])) | std::uint16_t(std::uint8_t(bytes[i + 1]) << 8))));
    peak = std::max(peak, v);
    atFull += v >= 32767 ? 1 : 0;
  }
  const double db = peak > 0 ? 20 * std::log10(peak / 32768.0) : -200.0;
  std::printf("mix: %.2f s, peak %.2f dBFS, %ld samples at full scale\n", double(bytes.size()) / 4 / 44100, db, atFull);
  if (!(db < below)) std::printf("peak is not under %.1f dBFS\n", below);
  if (!(db > above)) std::printf("peak is not over %.1f dBFS: was the break heard?\n", above);
  return db < below && db > above ? 0 : 1;
}
