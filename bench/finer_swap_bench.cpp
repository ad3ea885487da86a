// How long the pictures on show take to change to another set when the
// shown scale moves (a window grown, made full screen, shrunk again), and
// what the images hold on the GPU after each move. Every picture the 2x set
// has is handed out at design size first, as a table on show holds them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Measure.h"
#include "core/Paths.h"
#include "fw/Game.h"

int main() {
  bench::useHeadlessDrivers();
  fw::GameConfig config;
  config.headless = true;
  config.windowWidth = 640;
  config.windowHeight = 375;
  fw::Game game(config);
  game.start(640, 375, std::make_unique<fw::State>());

  std::vector<gfx::TexturePtr> onShow;
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(core::finerAssetPath(2, "."), ec))
    if (file.path().extension() == ".png") onShow.push_back(game.assets().texture(file.path().filename().string()));
  if (onShow.empty()) {
    std::printf("finer_swap_bench: no 2x pictures in %s (build the finer_art target)\n",
                core::finerAssetPath(2, ".").parent_path().string().c_str());
    return 1;
  }
  auto imagesMB = [&] { return double(game.renderer().memory().images.bytes) / 1e6; };
  std::printf("finer_swap_bench%s: %zu pictures on show; at 1x the images hold %.2f MB\n", bench::driverNote(),
              onShow.size(), imagesMB());
  for (const double shown : {2.0, 4.0, 2.0, 1.0, 4.0, 1.0}) {
    const auto t0 = std::chrono::steady_clock::now();
    game.assets().setShownScale(shown);
    game.renderer().finish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("  shown at %.0f: the %dx set swapped in %.1f ms; the images hold %.2f MB\n", shown,
                game.assets().pictureScale(), ms, imagesMB());
  }
  return 0;
}
