// The CRT look's cost beside the sharp scaler's, per picture, on refreshes
// of a real run: a fade (a new palette: every row drawn again) and the
// animation (only what the balls and the scroller change), each drawn in
// turn into the same renderer as the window does.
//   build/bench/crt_benchmark --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "hosts/display/crt_look.h"
#include "hosts/display/display_capture.h"
#include "hosts/display/sharp_scaler.h"
#include "support/intro_run.h"

namespace {

constexpr int kFrames = 32;
constexpr uint32_t kLastFrame = 1000;  // a key then at the latest

struct Refreshes {
  std::vector<hosts::IndexedImage> fade;       // consecutive, each a new palette
  std::vector<hosts::IndexedImage> animation;  // consecutive, the same palette
};

const Refreshes& TheRefreshes() {
  static const Refreshes refreshes = [] {
    Refreshes r;
    hosts::IndexedImage last;
    testing_support::IntroRun run;
    run.after_frame = [&](pc::Machine& m, uint32_t frame) {
      if (m.InTextMode()) return;
      hosts::IndexedImage now = hosts::CaptureGraphics(m);
      if (!last.pixels.empty()) {
        const bool same_pixels = now.pixels == last.pixels, same_palette = now.palette == last.palette;
        if (!same_palette && r.fade.size() < kFrames) r.fade.push_back(now);
        if (!same_pixels && same_palette && r.animation.size() < kFrames) r.animation.push_back(now);
      }
      last = now;
      if (frame == kLastFrame || (r.fade.size() == kFrames && r.animation.size() == kFrames))
        m.Keyboard().Press(testing_support::kSpace);
    };
    pc::Machine machine;
    testing_support::Run(run, machine);
    if (r.fade.size() < 2 || r.animation.size() < 2) std::abort();  // the intro changed: choose other refreshes
    return r;
  }();
  return refreshes;
}

// Forth and back through the refreshes, so that each picture follows its
// neighbour.
const hosts::IndexedImage& Next(const std::vector<hosts::IndexedImage>& pictures, int& step) {
  const int n = int(pictures.size());
  const int i = step % (2 * n - 2);
  ++step;
  return pictures[size_t(i < n ? i : 2 * n - 2 - i)];
}

const std::vector<hosts::IndexedImage>& Pictures(bool fade) {
  return fade ? TheRefreshes().fade : TheRefreshes().animation;
}

// Arguments: width, height, 1 for the fade (0: the animation), and for the
// CRT the look (1: crt, 2: crt-grille).
void BM_Sharp(benchmark::State& state) {
  const hosts::Size size{int(state.range(0)), int(state.range(1))};
  const std::vector<hosts::IndexedImage>& pictures = Pictures(state.range(2) != 0);
  const hosts::Layout layout = hosts::SmoothLayout(size, {320, 200}, {INT_MAX, INT_MAX});
  std::vector<uint32_t> out(size_t(size.width) * size.height);
  hosts::SharpScaler scaler;
  int step = 0;
  for (auto _ : state) {
    const hosts::IndexedImage& picture = Next(pictures, step);
    hosts::PixelLut lut;
    for (int i = 0; i < 256; ++i)
      lut[i] = uint32_t(picture.palette[i][0]) << 16 | uint32_t(picture.palette[i][1]) << 8 | picture.palette[i][2];
    benchmark::DoNotOptimize(scaler.Draw(picture, lut, 0, layout, out.data(), size.width, size));
  }
}

void BM_Crt(benchmark::State& state) {
  const hosts::Size size{int(state.range(0)), int(state.range(1))};
  const std::vector<hosts::IndexedImage>& pictures = Pictures(state.range(2) != 0);
  const hosts::Layout layout = hosts::SmoothLayout(size, {320, 200}, {INT_MAX, INT_MAX});
  std::vector<uint32_t> out(size_t(size.width) * size.height);
  hosts::CrtRenderer renderer;
  renderer.SetLook(state.range(3) == 2 ? hosts::Look::kCrtGrille : hosts::Look::kCrt);
  int step = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(renderer.Draw(Next(pictures, step), layout.target, out.data(), size.width));
}

void Sizes(benchmark::internal::Benchmark* b, bool crt) {
  b->ArgNames(crt ? std::vector<std::string>{"w", "h", "fade", "look"} : std::vector<std::string>{"w", "h", "fade"});
  for (const auto& [w, h] : {std::pair{1280, 960}, std::pair{1600, 1200}})
    for (int fade : {0, 1}) {
      if (!crt) b->Args({w, h, fade});
      for (int look = 1; crt && look <= 2; ++look) b->Args({w, h, fade, look});
    }
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Sharp)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, false); });
BENCHMARK(BM_Crt)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, true); });

}  // namespace

BENCHMARK_MAIN();
