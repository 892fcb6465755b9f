// What a browser makes of the APNG's delays: Chromium keeps whole
// milliseconds, so they must already be whole and add up to real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>

#include "record_fixture.h"

namespace testing_support {
namespace {

// Frame durations in microseconds as Chromium's ImageDecoder gives them.
std::vector<int64_t> ChromiumDurations(const std::string& image, const std::string& profile) {
  const std::string command = std::string("'") + NODE_BINARY + "' '" + DURATIONS_SCRIPT + "' '" + CHROMIUM_BINARY +
                              "' '" + image + "' image/png '" + profile + "'";
  std::vector<int64_t> durations;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return durations;
  char line[64];
  while (std::fgets(line, sizeof line, pipe)) durations.push_back(std::atoll(line));
  if (pclose(pipe) != 0) durations.clear();
  return durations;
}

TEST_F(RecordTest, ChromiumPlaysTheApngInRealTime) {
  // The shortest run and a second of the closing screen: 114 text and 130
  // graphics refreshes.
  constexpr double kRealMicroseconds =
      1e6 * ((kTextRefreshes + 70) * 900.0 * 449 / 28'322'000 + kShortestRunFrames * 800.0 * 449 / 25'175'000);
  const std::string file = In("t.png");
  ASSERT_EQ(Record({file, "--key-after", "0", "--hold", "1", "--scale", "1"}).status, 0);
  const ApngTiming timing = ReadApngTiming(file);

  const std::vector<int64_t> durations = ChromiumDurations(file, In("profile"));
  // The browser's helpers may still be leaving the profile for a moment.
  std::error_code busy;
  for (int attempt = 0; attempt < 50 && (fs::remove_all(In("profile"), busy), busy); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(durations.size(), timing.frames.size());
  for (size_t i = 0; i < durations.size(); ++i)
    EXPECT_EQ(durations[i], int64_t(timing.frames[i].delay_num) * 1'000'000 / timing.frames[i].delay_den) << i;
  const int64_t total = std::accumulate(durations.begin(), durations.end(), int64_t(0));
  EXPECT_NEAR(double(total), kRealMicroseconds, 1000);
}

}  // namespace
}  // namespace testing_support
