// The intro in real time on its own thread: these runs take the intro's
// own time, about 2.5 s each.
#include "hosts/window/program_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "hosts/display/text_renderer.h"

namespace {

using namespace std::chrono_literals;

class ProgramThreadTest : public ::testing::Test {
 protected:
  // Waits until `done` holds after some news; false after `timeout`.
  template <typename Condition>
  bool WaitFor(Condition done, std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    return woken_.wait_for(lock, timeout, [&] { return done(); });
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  int news_ = 0;
  // Last, so that it stops before what it wakes goes: it brings news until
  // it is destroyed. Wakes the test as the window would be woken.
  hosts::ProgramThread program_{[this] {
    std::lock_guard lock(mutex_);
    ++news_;
    woken_.notify_all();
  }};
};

TEST_F(ProgramThreadTest, PostsPicturesAtRetracesAndTheClosingScreenAtTheEnd) {
  program_.Start();
  // The start-up fade shows the text screen, one picture per retrace.
  ASSERT_TRUE(WaitFor([&] { return news_ >= 3; }, 5s));
  hosts::IndexedImage picture;
  ASSERT_TRUE(program_.Pictures().TakeNewest(picture));
  EXPECT_EQ(picture.width, 720);
  EXPECT_FALSE(program_.Pictures().TakeNewest(picture));  // nothing newer yet

  // Into the animation: the graphics mode, then a key ends it.
  ASSERT_TRUE(WaitFor([&] { return news_ >= 120; }, 10s));
  ASSERT_TRUE(program_.Pictures().TakeNewest(picture));
  EXPECT_EQ(picture.width, 320);
  EXPECT_FALSE(program_.Ended());
  program_.Keyboard().Press(0x3920);
  ASSERT_TRUE(WaitFor([&] { return program_.Ended(); }, 10s));

  EXPECT_EQ(program_.ExitCode(), 0);
  EXPECT_EQ(program_.FinalMachine().Text().RowText(0), "Intro C0Ded By : Ravlok Of Kyr");
  ASSERT_TRUE(program_.Pictures().TakeNewest(picture));
  EXPECT_EQ(picture.width, 720);
  EXPECT_EQ(picture.height, 400);
}

// The underline of the cursor's cell (row 5, column 1) in its last scan line.
bool CursorShown(const hosts::IndexedImage& picture) {
  return picture.pixels[size_t(4 * 16 + hosts::kCursorLastLine) * 720] != 0;
}

TEST_F(ProgramThreadTest, AfterTheEndTheClosingScreenKeepsComingWithTheCursorBlinking) {
  program_.Start();
  ASSERT_TRUE(WaitFor([&] { return news_ >= 120; }, 10s));
  program_.Keyboard().Press(0x3920);
  ASSERT_TRUE(WaitFor([&] { return program_.Ended(); }, 10s));

  int news_seen = 0;
  auto newer = [&] {
    if (news_ == news_seen) return false;
    news_seen = news_;
    return true;
  };
  bool seen_on = false, seen_off = false;
  hosts::IndexedImage picture;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!(seen_on && seen_off)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "on " << seen_on << ", off " << seen_off;
    ASSERT_TRUE(WaitFor(newer, 5s)) << "no new picture after the end";
    if (!program_.Pictures().TakeNewest(picture)) continue;
    ASSERT_EQ(picture.width, 720);
    (CursorShown(picture) ? seen_on : seen_off) = true;
  }
}

TEST_F(ProgramThreadTest, BreakFromAnotherThreadEndsWith255) {
  program_.Start();
  ASSERT_TRUE(WaitFor([&] { return news_ >= 5; }, 5s));
  program_.Keyboard().CtrlBreak();
  ASSERT_TRUE(WaitFor([&] { return program_.Ended(); }, 10s));
  EXPECT_EQ(program_.ExitCode(), 255);
  EXPECT_EQ(program_.FinalMachine().Text().RowText(1), "^C");
}

}  // namespace
