#include "hosts/ansi/ansimation.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The time between pictures is filled exactly, with sequences a terminal
// takes without showing anything, none longer than a viewer's parser
// holds.
TEST(AppendIdleTest, FillsEveryCountFromSixExactly) {
  const std::regex idle("(\x1b\\[\\?0{0,5}25l)*");
  for (size_t count = 0; count <= 200; ++count) {
    std::string out = "x";
    hosts::AppendIdle(out, count);
    EXPECT_EQ(out.size() - 1, count < 6 ? 0 : count) << count;
    EXPECT_TRUE(std::regex_match(out.substr(1), idle)) << count;
  }
}

}  // namespace
