#include "hosts/window/presentation_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace hosts {
namespace {

// The scaling names the GL renderer, which can be long; the line keeps it
// whole and its figures after it.
TEST(PresentationStatsTest, ALongRendererNameKeepsTheWholeLine) {
  PresentationStats stats(std::chrono::steady_clock::now());
  stats.BeginPicture();
  stats.EndPicture();
  const std::string scaling = "gpu (OpenGL renderer " + std::string(400, 'R') + ")";
  const std::string line = stats.Summary(scaling, 3);
  EXPECT_EQ(line.rfind("window: scaling " + scaling + "; first picture presented ", 0), 0u) << line;
  EXPECT_NE(line.find("; 1 of 3 pictures presented; per picture "), std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 12), " ms CPU mean") << line;
}

}  // namespace
}  // namespace hosts
