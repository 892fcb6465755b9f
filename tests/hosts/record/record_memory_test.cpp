// The recorder's peak resident memory, as the kernel counts it for a child
// process: bounded at the default scale and at the largest one allowed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "hosts/record/output_format.h"
#include "record_fixture.h"
#include "recorder_process.h"

namespace testing_support {
namespace {

constexpr double kBound = 300;  // seconds any child may take
constexpr long kDefaultScaleLimitKb = 250 * 1000;
constexpr long kLimitKb = hosts::kRecordingMemoryMegabytes * 1000L;

class MemoryTest : public RecordTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // ru_maxrss in kilobytes of a recording with `args`, or -1.
  long PeakKb(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {INTRO_RECORD_BINARY, std::string("m.") + GetParam()};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = StartChild({argv, dir_, false});
    rusage usage{};
    const std::optional<int> status = WaitForChild(pid, kBound, &usage);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
      ADD_FAILURE() << FileText(dir_ / "err");
      return -1;
    }
    return usage.ru_maxrss;
  }
};

// The shortest run's text fade, fade-in and closing screen: past the point
// where every encoder has filled its look-ahead and threads.
TEST_P(MemoryTest, StaysUnder250MbAtTheDefaultScale) {
  const long peak = PeakKb({"--key-after", "0", "--frames", "1-200"});
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, kDefaultScaleLimitKb);
}

TEST_P(MemoryTest, StaysWithinTheBoundAtTheLargestScaleAllowed) {
  const int largest = hosts::LargestScale(*hosts::FormatForPath(std::string("m.") + GetParam()));
  const long peak = PeakKb({"--key-after", "0", "--frames", "40-80", "--scale", std::to_string(largest)});
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, kLimitKb) << "at --scale " << largest;
}

INSTANTIATE_TEST_SUITE_P(Formats, MemoryTest, ::testing::Values("png", "gif", "mp4", "webm", "mkv"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace testing_support
