// The frames of the two canonical runs, the default one and the one with a
// key waiting from the start, against the committed digests: a change that
// moves what every back end draws, all together, still shows here.
// `make golden-digests` writes them again after an intended change.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "effects/frame_step.h"
#include "hosts/run/run_description.h"
#include "support/frame_digest.h"

namespace {

std::vector<std::string> CommittedDigests(const std::string& name) {
  std::ifstream in(std::string(INTRO_CANONICAL_RUNS_DIR) + "/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line where the two differ, or nothing.
std::optional<size_t> FirstDifference(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& actual) {
  for (size_t i = 0; i < expected.size() || i < actual.size(); ++i)
    if (i >= expected.size() || i >= actual.size() || expected[i] != actual[i]) return i;
  return std::nullopt;
}

std::string Line(const std::vector<std::string>& lines, size_t i) {
  return i < lines.size() ? "'" + lines[i] + "'" : "(none)";
}

hosts::RunDescription KeyAtStart() {
  hosts::RunDescription run;
  run.key_after = 0;
  return run;
}

TEST(CanonicalRunsTest, EveryFrameShowsWhatTheCommittedDigestsSay) {
  struct Case {
    const char* file;
    hosts::RunDescription run;
  };
  const Case cases[] = {{"default_run.txt", hosts::DefaultRun()}, {"key_at_start.txt", KeyAtStart()}};
  for (const Case& c : cases) {
    const std::vector<std::string> expected = CommittedDigests(c.file);
    ASSERT_GT(expected.size(), 100u) << c.file << " is missing or short";
    const std::vector<std::string> actual = testing_support::FrameDigests(c.run);
    const std::optional<size_t> at = FirstDifference(expected, actual);
    EXPECT_FALSE(at) << c.file << ", first difference on line " << *at + 1 << ": expected " << Line(expected, *at)
                     << ", got " << Line(actual, *at) << " (make golden-digests writes them again)";
  }
}

// The comparison above finds a single changed pixel in the frame it was
// changed in.
TEST(CanonicalRunsTest, OnePixelChangedInOneFrameIsFoundInThatFrame) {
  constexpr uint32_t kFrame = 300;
  const std::vector<std::string> expected = CommittedDigests("default_run.txt");
  const std::vector<std::string> actual =
      testing_support::FrameDigests(hosts::DefaultRun(), [](pc::Machine& machine, uint32_t frame) {
        if (frame == kFrame) machine.VideoMemory()[effects::kAnimationBandEnd] ^= 1;
      });
  const std::optional<size_t> at = FirstDifference(expected, actual);
  ASSERT_TRUE(at);
  EXPECT_EQ(actual[*at].substr(0, actual[*at].find(' ')), std::to_string(kFrame));
}

}  // namespace
