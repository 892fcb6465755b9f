// How far a recording has got: a bar redrawn in place on a terminal, or
// elsewhere (a log, a pipe) a line every few seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace hosts {

// "[#######.......]  512/1084 frames  0:04 elapsed  ~0:05 left"; the
// estimate assumes the remaining frames go as fast as the done ones.
std::string ProgressLine(uint32_t done, uint32_t total, double elapsed_seconds);

class ProgressMeter {
 public:
  using SecondsClock = std::function<double()>;
  enum class Style {
    kBar,    // `out` is a terminal: the bar, redrawn in place
    kLines,  // "recording: " and the line without its bar, one a line
  };
  // Nothing is drawn before the first Update.
  ProgressMeter(std::ostream& out, uint32_t total, SecondsClock clock, Style style = Style::kBar);

  // A bar is redrawn at most ten times a second, and always for the last
  // frame; a line is written for the first Update and then every five
  // seconds.
  void Update(uint32_t done);
  // Draws the final state and ends the line.
  void Finish();

 private:
  void Draw();

  std::ostream& out_;
  uint32_t total_;
  SecondsClock clock_;
  Style style_;
  double start_;
  double last_draw_ = -1;
  uint32_t done_ = 0;
};

// Seconds on the steady clock.
double SteadySeconds();

}  // namespace hosts
