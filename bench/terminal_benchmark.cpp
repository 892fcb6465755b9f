// What the terminal host spends and sends per picture: the box filter and
// the cell diff for half blocks at three terminal sizes, the sixel encoder,
// over the pictures a 35-a-second terminal shows from the fade-in to the
// end of the fade-out.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hosts/cells/block_screen.h"
#include "hosts/cells/cell_painter.h"
#include "hosts/display/display_capture.h"
#include "hosts/terminal/sixel_encoder.h"
#include "intro/intro_sequence.h"
#include "platform/pc/program_runner.h"

namespace {

constexpr uint32_t kKeyAfter = 1 + 64 + 300;

// Every second frame in the graphics mode, as the terminal takes them.
class PictureTaker final : public pc::MachineObserver {
 public:
  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override {
    if (frame == kKeyAfter) machine.Keyboard().Press(0x3920);
    if (frame % 2 == 0 && !machine.InTextMode()) pictures.push_back(hosts::CaptureGraphics(machine));
  }
  std::vector<hosts::IndexedImage> pictures;
};

const std::vector<hosts::IndexedImage>& Pictures() {
  static const std::vector<hosts::IndexedImage> pictures = [] {
    pc::Machine machine;
    PictureTaker taker;
    machine.SetObserver(&taker);
    pc::RunProgram(machine, intro::RunIntro);
    return taker.pictures;
  }();
  return pictures;
}

void Report(benchmark::State& state, uint64_t bytes, uint64_t pictures) {
  const double per_picture = double(bytes) / double(pictures);
  state.counters["bytes_per_picture"] = per_picture;
  state.counters["KB_per_s_at_35"] = per_picture * 35 / 1000;
}

// Box filter, cells and diff, the picture before as the terminal's state.
void BM_HalfBlocks(benchmark::State& state) {
  const auto& pictures = Pictures();
  hosts::BlockScreen screen(hosts::ColourDepth::kTrueColour);
  screen.Resize(int(state.range(0)), int(state.range(1)));
  hosts::CellPainter painter(hosts::ColourDepth::kTrueColour);
  hosts::CellGrid grid;
  std::string out;
  uint64_t bytes = 0, count = 0;
  size_t next = 0;
  for (auto _ : state) {
    out.clear();
    screen.DrawPicture(pictures[next], grid);
    painter.Paint(grid, out);
    benchmark::DoNotOptimize(out.data());
    // The first picture is the full redraw; afterwards only differences.
    if (next > 0) bytes += out.size(), ++count;
    next = (next + 1) % pictures.size();
    if (next == 0) painter.Invalidate();
  }
  Report(state, bytes, count);
  state.SetLabel(std::to_string(screen.Layout().width * screen.Layout().height) + " picture cells");
}
BENCHMARK(BM_HalfBlocks)->Args({80, 24})->Args({160, 50})->Args({320, 100});

// The box filter alone, at the largest picture.
void BM_BoxFilter(benchmark::State& state) {
  const auto& pictures = Pictures();
  hosts::BoxFilter filter(320, 200, 266, 198);
  std::vector<hosts::Rgb8> out;
  size_t next = 0;
  for (auto _ : state) {
    filter.Apply(pictures[next], out);
    benchmark::DoNotOptimize(out.data());
    next = (next + 1) % pictures.size();
  }
}
BENCHMARK(BM_BoxFilter);

void BM_Sixel(benchmark::State& state) {
  const auto& pictures = Pictures();
  std::string out;
  uint64_t bytes = 0, count = 0;
  size_t next = 0;
  for (auto _ : state) {
    out.clear();
    hosts::AppendSixel(pictures[next], out);
    benchmark::DoNotOptimize(out.data());
    bytes += out.size(), ++count;
    next = (next + 1) % pictures.size();
  }
  Report(state, bytes, count);
}
BENCHMARK(BM_Sixel);

}  // namespace

BENCHMARK_MAIN();
