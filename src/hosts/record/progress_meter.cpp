#include "hosts/record/progress_meter.h"

#include <chrono>
#include <cmath>
#include <ostream>

namespace hosts {

namespace {
constexpr int kBarWidth = 30;
constexpr double kRedrawInterval = 0.1;

std::string MinutesAndSeconds(double seconds) {
  const long whole = std::lround(seconds);
  const long s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}
}  // namespace

std::string ProgressLine(uint32_t done, uint32_t total, double elapsed_seconds) {
  const int filled = total == 0 ? kBarWidth : int(int64_t(done) * kBarWidth / total);
  std::string line = "[" + std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '.') + "]  ";
  line += std::to_string(done) + "/" + std::to_string(total) + " frames  " + MinutesAndSeconds(elapsed_seconds) +
          " elapsed  ";
  if (done == 0) return line + "~?:?? left";
  return line + "~" + MinutesAndSeconds(elapsed_seconds * (total - done) / done) + " left";
}

ProgressMeter::ProgressMeter(std::ostream& out, uint32_t total, SecondsClock clock)
    : out_(out), total_(total), clock_(std::move(clock)), start_(clock_()) {}

void ProgressMeter::Update(uint32_t done) {
  done_ = done;
  const double now = clock_();
  if (done < total_ && last_draw_ >= 0 && now - last_draw_ < kRedrawInterval) return;
  last_draw_ = now;
  Draw();
}

void ProgressMeter::Draw() { out_ << "\r" << ProgressLine(done_, total_, clock_() - start_) << std::flush; }

void ProgressMeter::Finish() {
  Draw();
  out_ << "\n" << std::flush;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace hosts
