// The cost of drawing one refresh of the text screen, as every host does
// at each retrace in text mode.
#include <benchmark/benchmark.h>

#include <vector>

#include "hosts/display/text_renderer.h"
#include "platform/pc/default_palettes.h"
#include "support/text_rgba.h"

namespace {

// Every cell a printable character, a tenth of them blinking.
pc::TextScreen FullScreen() {
  pc::TextScreen screen;
  for (size_t i = 0; i < screen.cells.size(); ++i)
    screen.cells[i] = {uint8_t(0x20 + i % 95), uint8_t(i % 10 == 0 ? 0x9F : 0x1E)};
  screen.cursor_row = 4;
  return screen;
}

void BM_RenderTextCells(benchmark::State& state) {
  const pc::TextScreen screen = FullScreen();
  std::vector<uint8_t> out(size_t(hosts::kTextScreenWidth) * hosts::kTextScreenHeight);
  uint64_t refresh = 0;
  for (auto _ : state) {
    hosts::RenderTextCells(screen, refresh++, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderTextCells);

void BM_RenderTextRgba(benchmark::State& state) {
  const pc::TextScreen screen = FullScreen();
  std::vector<uint8_t> out(size_t(hosts::kTextScreenWidth) * hosts::kTextScreenHeight * 4);
  uint64_t refresh = 0;
  for (auto _ : state) {
    testing_support::RenderTextRgba(screen, pc::TextModeDefaultColours(), refresh++, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderTextRgba);

}  // namespace

BENCHMARK_MAIN();
