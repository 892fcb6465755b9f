#include "hosts/record/progress_meter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using hosts::ProgressLine;

TEST(ProgressLineTest, ShowsBarFramesElapsedAndEstimate) {
  EXPECT_EQ(ProgressLine(0, 100, 0), "[..............................]  0/100 frames  0:00 elapsed  ~?:?? left");
  EXPECT_EQ(ProgressLine(50, 100, 30), "[###############...............]  50/100 frames  0:30 elapsed  ~0:30 left");
  EXPECT_EQ(ProgressLine(25, 100, 65), "[#######.......................]  25/100 frames  1:05 elapsed  ~3:15 left");
  EXPECT_EQ(ProgressLine(100, 100, 7.4), "[##############################]  100/100 frames  0:07 elapsed  ~0:00 left");
}

TEST(ProgressMeterTest, RedrawsAtMostTenTimesASecondButAlwaysAtTheEnd) {
  std::ostringstream out;
  double now = 0;
  hosts::ProgressMeter meter(out, 4, [&] { return now; });
  meter.Update(1);  // first: drawn
  now = 0.05;
  meter.Update(2);  // too soon: not drawn
  now = 0.08;
  meter.Update(4);  // the last frame: drawn
  meter.Finish();
  const std::string text = out.str();
  EXPECT_NE(text.find("1/4 frames"), std::string::npos) << text;
  EXPECT_EQ(text.find("2/4 frames"), std::string::npos) << text;
  EXPECT_NE(text.find("\r[##############################]  4/4 frames"), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);  // redrawn in place
}

// Where stderr is a log: a line at once, then one each five seconds, each
// ended, none redrawn; the last state is for the caller's summary.
TEST(ProgressMeterTest, WritesALineEveryFiveSecondsWhereNotATerminal) {
  std::ostringstream out;
  double now = 0;
  hosts::ProgressMeter meter(
      out, 1000, [&] { return now; }, hosts::ProgressMeter::Style::kLines);
  for (uint32_t done = 1; done <= 1000; ++done) {
    now = done * 0.012;  // 12 s in all
    meter.Update(done);
  }
  EXPECT_EQ(out.str(),
            "recording: 1/1000 frames  0:00 elapsed  ~0:12 left\n"
            "recording: 418/1000 frames  0:05 elapsed  ~0:07 left\n"
            "recording: 835/1000 frames  0:10 elapsed  ~0:02 left\n");
}

}  // namespace
