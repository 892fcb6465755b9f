/*
 * Turns a count of finished frames and a caller's clock into progress text, either as a bar
 * rewritten over itself or as separate lines. Update stores the count and uses the time since the
 * last drawing to decide whether to draw; Finish draws regardless of that limit. The clock is
 * first read in the constructor, so elapsed time runs from there.
 */
#include "hosts/record/progress_meter.h"

#include <chrono>
#include <cmath>
#include <ostream>

namespace hosts {

namespace {
constexpr int kBarWidth = 30;
constexpr double kRedrawInterval = 0.1;
constexpr double kLineInterval = 5;

// Rounds before splitting, so 59.6 s becomes 1:00 and not 0:60. Minutes run on past an hour: 3725
// s is 62:05.
std::string MinutesAndSeconds(double seconds) {
  const long whole = std::lround(seconds);
  const long s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// "512/1084 frames  0:04 elapsed  ~0:05 left"
std::string ProgressFigures(uint32_t done, uint32_t total, double elapsed_seconds) {
  const std::string line = std::to_string(done) + "/" + std::to_string(total) + " frames  " +
                           MinutesAndSeconds(elapsed_seconds) + " elapsed  ";
  if (done == 0) return line + "~?:?? left";
  // With 512 of 1084 done in 4.4 s: 4.4 * 572 / 512 = 4.9, shown as 0:05. The subtraction is
  // unsigned, so done must not exceed total.
  return line + "~" + MinutesAndSeconds(elapsed_seconds * (total - done) / done) + " left";
}
}  // namespace

std::string ProgressLine(uint32_t done, uint32_t total, double elapsed_seconds) {
  // 512 of 1084 fills 512 * 30 / 1084 = 14 cells. The product is 64-bit because 30 times a large
  // count overflows 32 bits; a total of zero shows a full bar instead of dividing by it.
  const int filled = total == 0 ? kBarWidth : int(int64_t(done) * kBarWidth / total);
  return "[" + std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '.') + "]  " +
         ProgressFigures(done, total, elapsed_seconds);
}

// start_ calls the member clock_, since the parameter has been moved from; clock_ must therefore
// stay declared before start_.
ProgressMeter::ProgressMeter(std::ostream& out, uint32_t total, SecondsClock clock, Style style)
    : out_(out), total_(total), clock_(std::move(clock)), style_(style), start_(clock_()) {}

void ProgressMeter::Update(uint32_t done) {
  done_ = done;
  const double now = clock_();
  // A negative last_draw_ means nothing has been drawn, so the first call skips both limits.
  if (last_draw_ >= 0) {
    if (style_ == Style::kLines && now - last_draw_ < kLineInterval) return;
    if (style_ == Style::kBar && done < total_ && now - last_draw_ < kRedrawInterval) return;
  }
  last_draw_ = now;
  Draw();
}

void ProgressMeter::Draw() {
  const double elapsed = clock_() - start_;
  if (style_ == Style::kBar) {
    out_ << "\r" << ProgressLine(done_, total_, elapsed) << std::flush;
  } else {
    out_ << "recording: " << ProgressFigures(done_, total_, elapsed) << "\n" << std::flush;
  }
}

void ProgressMeter::Finish() {
  Draw();
  if (style_ == Style::kBar) out_ << "\n" << std::flush;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace hosts
