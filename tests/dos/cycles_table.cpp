// Prints, as a Markdown table, how long INTRO.COM runs with a key waiting
// from the start at each fixed DOSBox cycles value given (or a default
// range), and whether every frame still fits in one refresh. Not a test:
// the figures for docs/dos.md.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dosbox_session.h"
#include "programs/run_report.h"
#include "run_length.h"

int main(int argc, char** argv) {
  std::vector<int> cycles_values;
  for (int i = 1; i < argc; ++i) cycles_values.push_back(std::atoi(argv[i]));
  if (cycles_values.empty()) cycles_values = {1000, 2000, 2500, 2600, 2700, 3000, 4000, 6000, 10000, 20000};

  std::printf("| cycles | BIOS ticks | seconds | every frame in one refresh |\n|---:|---:|---:|---|\n");
  for (const int cycles : cycles_values) {
    testing_support::DosboxSession dosbox;
    const bool ran = dosbox.Run("TESTRUN.COM k", cycles);
    const auto file = dosbox.ReadFile("REPORT.BIN");
    testing_support::RunReport report;
    if (!ran || !file || file->size() != sizeof(report)) {
      std::fprintf(stderr, "cycles %d: no report\n%s\n", cycles, dosbox.Log().c_str());
      return 1;
    }
    std::memcpy(&report, file->data(), sizeof(report));
    if (report.exit_code != 0) {
      std::fprintf(stderr, "cycles %d: exit code %d\n", cycles, report.exit_code);
      return 1;
    }
    const bool fits = report.elapsed_ticks <= testing_support::kMostTicksWhenEveryFrameFits;
    std::printf("| %d | %u | %.2f | %s |\n", cycles, report.elapsed_ticks,
                report.elapsed_ticks * testing_support::kSecondsPerTick, fits ? "yes" : "no");
    std::fflush(stdout);
  }
}
