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

}  // namespace
