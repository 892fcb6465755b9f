// The link window on simulated links: a slow one keeps no more than about a
// sixth of a second of itself in the kernel's queue, a fast one soon gets
// the largest window; whether the queue empties byte by byte (TCP) or only
// a whole write at a time (a local socket counts its buffers).
#include "hosts/door/link_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using hosts::LinkWindow;
using Clock = LinkWindow::Clock;
using std::chrono::milliseconds;

struct Link {
  double bytes_per_second;
  bool whole_writes;  // the queue shrinks only when a whole write has been read
};

struct Outcome {
  size_t most_pending_late = 0;  // after the first two seconds
  size_t window = 0;
  size_t sent = 0;
};

// A door with always more to send, looking every 10 ms, for `seconds`.
Outcome Simulate(const Link& link, int seconds) {
  LinkWindow window;
  Outcome outcome;
  struct Write {
    double length, unread;
  };
  std::deque<Write> writes;
  double credit = 0;
  const Clock::time_point start{};
  for (int tick = 0; tick < seconds * 100; ++tick) {
    const Clock::time_point now = start + milliseconds(10 * tick);
    credit += link.bytes_per_second / 100;
    while (!writes.empty() && credit > 0) {
      const double taken = std::min(credit, writes.front().unread);
      writes.front().unread -= taken, credit -= taken;
      if (writes.front().unread <= 0) writes.pop_front();
    }
    if (writes.empty()) credit = 0;  // an idle link saves nothing up
    double pending = 0, counted = 0;
    for (const Write& w : writes) {
      pending += w.unread;
      // A local socket counts a write whole as long as any of it is unread.
      counted += link.whole_writes ? w.length : w.unread;
    }
    window.Observe(size_t(counted + 0.5), now);
    if (tick >= 200) outcome.most_pending_late = std::max(outcome.most_pending_late, size_t(pending + 0.5));
    const size_t room = window.Room(size_t(counted + 0.5));
    if (room > 0) {
      writes.push_back(Write{double(room), double(room)});
      window.Wrote(room, now);
      outcome.sent += room;
    }
  }
  outcome.window = window.Window();
  return outcome;
}

TEST(LinkWindowTest, ASlowLinkHoldsAQuarterOfASecondAndAFastOneTheLargestWindow) {
  for (const bool whole : {false, true}) {
    const Outcome slow = Simulate(Link{240, whole}, 10);
    // 240 bytes a second: a sixth of a second is 40 bytes, the smallest window 32.
    EXPECT_LE(slow.most_pending_late, 2 * 40u) << whole;
    EXPECT_GE(slow.sent, 240u * 10 * 8 / 10) << whole;  // and the link is kept busy

    const Outcome fast = Simulate(Link{1'000'000, whole}, 3);
    EXPECT_EQ(fast.window, LinkWindow::kLargest) << whole;
    EXPECT_GE(fast.sent, 1'000'000u * 2) << whole;
  }
}

TEST(LinkWindowTest, ALinkThatStopsShrinksTheWindowToTheSmallestAtOnce) {
  LinkWindow window;
  Clock::time_point now{};
  window.Wrote(LinkWindow::kFirst, now);
  window.Observe(LinkWindow::kFirst, now + LinkWindow::kMeasure);
  EXPECT_EQ(window.Window(), LinkWindow::kSmallest);
  EXPECT_EQ(window.Room(LinkWindow::kFirst), 0u);
}

}  // namespace
