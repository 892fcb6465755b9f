// Prints, as a Markdown table, what one call of each step of the intro's
// frames costs in DOSBox cycles (STEPCOST.COM at fixed cycles, default
// 20000) beside the budget of one refresh. Not a test: figures for
// docs/dos.md.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dosbox_session.h"
#include "programs/step_costs.h"
#include "run_length.h"

namespace {
constexpr double kRefreshHz = 70.086;
}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : testing_support::kTestCycles;
  testing_support::DosboxSession dosbox;
  // A few minutes at the lowest cycles.
  const bool ran = dosbox.Run("STEPCOST.COM", cycles, 600);
  const auto file = dosbox.ReadFile("STEPCOST.BIN");
  testing_support::StepCosts costs;
  if (!ran || !file || file->size() != sizeof(costs)) {
    std::fprintf(stderr, "no STEPCOST.BIN\n%s\n", dosbox.Log().c_str());
    return 1;
  }
  std::memcpy(&costs, file->data(), sizeof(costs));
  std::printf("| step (at %d cycles) | calls | BIOS ticks | cycles per call |\n|---|---:|---:|---:|\n", cycles);
  for (int i = 0; i < testing_support::kStepCount; ++i) {
    const double ms = costs.ticks[i] * testing_support::kSecondsPerTick * 1000.0;
    std::printf("| %s | %u | %u | %.0f |\n", testing_support::kStepNames[i], costs.calls[i], costs.ticks[i],
                ms * cycles / costs.calls[i]);
  }
  std::printf("\nbudget of one refresh at %d cycles: %.0f cycles\n", cycles, cycles * 1000.0 / kRefreshHz);
}
