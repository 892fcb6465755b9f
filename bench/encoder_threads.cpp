// The video encoders alone at several thread counts: the default run with
// the key after frame 1200 (1518 refreshes with the hold, 21.66 s), each
// refresh scaled to 1600x1200 straight into the encoder's picture as a
// recording does, with the recorder's own settings but for the thread
// count. One child process a case, in turns (every format at 1 thread, then
// every format at 2, ...), so that its peak memory is its own and a busy
// machine weighs on all of them alike. What a recording's speed is bounded
// by, and what more threads would buy (docs/record.md).
//
//   encoder_threads [--rounds N] [--threads 1,2,4,8] [webm|mp4|mkv ...]
//
// Defaults: one round, 1, 2, 4 and 8 threads, all three formats.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "hosts/record/record_options.h"
#include "hosts/record/refresh_timing.h"
#include "hosts/record/refresh_watcher.h"
#include "hosts/record/video_encoder.h"
#include "hosts/run/run_intro.h"

namespace {

struct Format {
  const char* extension;
  hosts::VideoCodec codec;
};
constexpr Format kFormats[] = {
    {"webm", hosts::VideoCodec::kVp9}, {"mp4", hosts::VideoCodec::kH264}, {"mkv", hosts::VideoCodec::kLosslessH264}};

double Seconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// In the child: records the run to `path`, prints the line, exits.
[[noreturn]] void Measure(const Format& format, int threads, const std::string& path) {
  auto parsed = hosts::ParseRecordOptions({path, "--key-after", "1200"});
  const hosts::RecordOptions& options = parsed.options;
  hosts::VideoEncoder encoder;
  hosts::RefreshWatcher watcher({1, UINT32_MAX}, &encoder, nullptr);
  const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  std::string error = encoder.Open(path, format.codec, hosts::FrameSizeForScale(options.scale), options.video, threads);
  if (error.empty()) {
    pc::Machine machine(hosts::MachineConfigFor(options.run));
    hosts::RunIntroOn(machine, options.run, &watcher);
    watcher.Hold(machine, options.hold_seconds);
    error = watcher.Error();
    if (error.empty()) error = encoder.Finish();
  }
  const double wall = Seconds(CLOCK_MONOTONIC) - wall0, cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  if (!error.empty()) {
    std::fprintf(stderr, "%s, %d threads: %s\n", format.extension, threads, error.c_str());
    std::_Exit(1);
  }
  const double real = double(watcher.RecordedTicks()) / double(hosts::kTicksPerSecond);
  std::printf("%-4s %2d thread%s: %6.2f s, %6.2f s CPU, %5.0f refreshes/s, %4.2fx real time", format.extension, threads,
              threads == 1 ? "" : "s", wall, cpu, double(watcher.Recorded()) / wall, real / wall);
  std::fflush(stdout);
  std::_Exit(0);
}

std::vector<int> ThreadCounts(const std::string& list) {
  std::vector<int> counts;
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find(',', at);
    if (end == std::string::npos) end = list.size();
    counts.push_back(std::atoi(list.substr(at, end - at).c_str()));
    at = end + 1;
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 1;
  std::vector<int> threads = {1, 2, 4, 8};
  std::vector<Format> formats;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    bool known = false;
    for (const Format& format : kFormats)
      if (arg == format.extension) formats.push_back(format), known = true;
    if (known) continue;
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (arg == "--threads" && i + 1 < argc) {
      threads = ThreadCounts(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N] [--threads 1,2,4,8] [webm|mp4|mkv ...]\n", argv[0]);
      return 2;
    }
  }
  const bool counts_valid =
      !threads.empty() && std::all_of(threads.begin(), threads.end(), [](int n) { return n >= 1; });
  if (rounds < 1 || !counts_valid) {
    std::fprintf(stderr, "%s: rounds and thread counts are whole numbers from 1\n", argv[0]);
    return 2;
  }
  if (formats.empty()) formats.assign(std::begin(kFormats), std::end(kFormats));
  char dir[] = "/tmp/encoder-threads-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  int failures = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int count : threads) {
      for (const Format& format : formats) {
        const std::string path = std::string(dir) + "/run." + format.extension;
        const pid_t child = fork();
        if (child == 0) Measure(format, count, path);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        unlink(path.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
          ++failures;
          continue;
        }
        double load[1] = {0};
        getloadavg(load, 1);
        std::printf(", %4ld MB peak, load %.2f\n", usage.ru_maxrss / 1024, load[0]);
        std::fflush(stdout);
      }
    }
  }
  rmdir(dir);
  return failures ? 1 : 0;
}
