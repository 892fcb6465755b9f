#include "hosts/ansi/ansimation.h"

#include <algorithm>
#include <cmath>

#include "hosts/ansi/ansi_screen.h"

namespace hosts {

namespace {
// The door's rate of pictures.
constexpr int kPicturesPerSecond = 35;
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr size_t kShortestIdle = 6;  // ESC [ ? 2 5 l
// Leading zeros make one sequence up to this long.
constexpr size_t kLongestIdle = 11;

// Line ends as a terminal takes them; DOS's own CR LF stays as it is.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += c;
  }
  return out;
}
}  // namespace

void AppendIdle(std::string& out, size_t count) {
  if (count < kShortestIdle) return;
  // Sequences of the shortest length, the remainder spread as leading
  // zeros over the first ones.
  const size_t sequences = count / kShortestIdle;
  size_t extra = count - sequences * kShortestIdle;
  for (size_t i = 0; i < sequences; ++i) {
    const size_t zeros = std::min(extra, kLongestIdle - kShortestIdle);
    extra -= zeros;
    out += "\x1b[?";
    out.append(zeros, '0');
    out += "25l";
  }
}

AnsiMation::AnsiMation(const BbsScreenOptions& screen, uint32_t baud)
    : screen_(screen),
      bytes_per_second_(baud / 10.0),  // 8 data bits, a start and a stop bit
      cells_(screen),
      schedule_(kPicturesPerSecond),
      budget_(baud ? std::max<size_t>(1, size_t(bytes_per_second_ / kPicturesPerSecond)) : SIZE_MAX) {
  cells_.Resize(screen.columns, screen.rows);
  out_ = kHideCursor;
  last_picture_ = out_.size();
}

size_t AnsiMation::Carried(pc::Picoseconds when) const {
  return size_t(std::floor(double(when) * 1e-12 * bytes_per_second_));
}

void AnsiMation::OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) {
  if (schedule_.Due(when, when)) due_ = true;
  if (!due_) return;
  if (bytes_per_second_ > 0) {
    // While a picture is on its way nothing more goes: the first retrace
    // after it has gone sends what is shown then.
    const size_t carried = Carried(when);
    if (out_.size() > carried) return;
    AppendIdle(out_, carried - out_.size());
  }
  last_picture_ = out_.size();
  cells_.Draw(machine, out_, budget_);
  if (out_.size() > last_picture_) ++pictures_;
  due_ = false;
}

std::string AnsiMation::Finish(pc::Machine& machine) {
  if (bytes_per_second_ > 0) {
    // A picture still on its way at the end would be cleared at once; it
    // goes, so that the closing screen comes at the program's end.
    const size_t carried = Carried(machine.TheClock().Now());
    if (out_.size() > carried && out_.size() > last_picture_) {
      out_.resize(last_picture_);
      --pictures_;
    }
    AppendIdle(out_, carried - std::min(carried, out_.size()));
  }
  if (machine.InTextMode()) {
    AppendClosingScreen(out_, machine, screen_);
  } else {
    out_ += "\x1b[0m";
  }
  out_ += kShowCursor;
  out_ += WithCrLf(machine.StandardOutput());
  return std::move(out_);
}

}  // namespace hosts
