// The cost of one frame's work on the software PC, whole and in pieces, with
// the retrace wait left out, and the frame rate of a whole headless run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "effects/ball_swarm.h"
#include "effects/dot_scroller.h"
#include "effects/frame_step.h"
#include "hosts/headless/headless_run.h"
#include "intro/intro_sequence.h"
#include "platform/pc/program_runner.h"
#include "support/frame_steps.h"

namespace {

// Runs `body` as the program of a fresh software PC after the intro's set-up.
void RunAfterSetUp(const std::function<void()>& body) {
  pc::Machine machine;
  pc::RunProgram(machine, [&body] {
    intro::SetupScreen();
    effects::InitScroller();
    body();
  });
}

void BM_FrameWork(benchmark::State& state) {
  RunAfterSetUp([&] {
    for (auto _ : state) testing_support::FrameWithoutWait();
  });
}
BENCHMARK(BM_FrameWork);

void BM_MoveBalls(benchmark::State& state) {
  RunAfterSetUp([&] {
    for (auto _ : state) {
      effects::MoveBalls();
      benchmark::DoNotOptimize(effects::BallX);
    }
  });
}
BENCHMARK(BM_MoveBalls);

void BM_ScrollStep(benchmark::State& state) {
  RunAfterSetUp([&] {
    for (auto _ : state) {
      effects::ScrollStep();
      benchmark::ClobberMemory();
    }
  });
}
BENCHMARK(BM_ScrollStep);

// The positions of 1024 consecutive frames in turn, as the run sees them.
void BM_DrawBalls(benchmark::State& state) {
  RunAfterSetUp([&] {
    static int16_t xs[1024][effects::kBallCount + 1], ys[1024][effects::kBallCount + 1];
    for (int k = 0; k < 1024; ++k) {
      effects::MoveBalls();
      std::memcpy(xs[k], effects::BallX, sizeof(effects::BallX));
      std::memcpy(ys[k], effects::BallY, sizeof(effects::BallY));
    }
    int k = 0;
    for (auto _ : state) {
      std::memcpy(effects::BallX, xs[k], sizeof(effects::BallX));
      std::memcpy(effects::BallY, ys[k], sizeof(effects::BallY));
      k = (k + 1) % 1024;
      effects::DrawBalls();
      benchmark::ClobberMemory();
    }
  });
}
BENCHMARK(BM_DrawBalls);

void BM_ShowAndClearBand(benchmark::State& state) {
  RunAfterSetUp([&] {
    for (auto _ : state) {
      effects::ShowBand();
      testing_support::ClearBand();
      benchmark::ClobberMemory();
    }
  });
}
BENCHMARK(BM_ShowAndClearBand);

// The intro from start to exit, 35064 frames with the key after frame 35000.
void BM_HeadlessRun(benchmark::State& state) {
  hosts::HeadlessOptions options;
  options.run.key_after = 35000;
  uint32_t frames = 0;
  for (auto _ : state) {
    std::ostringstream out, diagnostics;
    frames += hosts::RunHeadless(options, out, diagnostics).frames_drawn;
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
