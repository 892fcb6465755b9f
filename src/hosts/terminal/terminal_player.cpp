#include "hosts/terminal/terminal_player.h"

#include <algorithm>

#include "hosts/common/display_capture.h"
#include "hosts/terminal/key_decoder.h"
#include "hosts/terminal/sixel_encoder.h"

namespace hosts {

namespace {
constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
constexpr int kSixelWidth = 320, kSixelHeight = 200;

bool SamePicture(const IndexedImage& a, const IndexedImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels && a.palette == b.palette;
}

// The first and last rows where two pictures of one size differ.
std::pair<int, int> ChangedRows(const IndexedImage& a, const IndexedImage& b) {
  const size_t width = size_t(a.width);
  auto same = [&](int y) {
    return std::equal(a.pixels.begin() + long(y * width), a.pixels.begin() + long((y + 1) * width),
                      b.pixels.begin() + long(y * width));
  };
  int first = 0, last = a.height - 1;
  while (first < last && same(first)) ++first;
  while (last > first && same(last)) --last;
  return {first, last};
}

IndexedImage Rows(const IndexedImage& image, int first, int last) {
  IndexedImage part = image;
  part.height = last - first + 1;
  part.pixels.assign(image.pixels.begin() + long(first * image.width),
                     image.pixels.begin() + long((last + 1) * image.width));
  return part;
}
}  // namespace

TerminalPlayer::TerminalPlayer(const TerminalOptions& options, TerminalSession& session, bool sixel,
                               ColourDepth depth)
    : options_(options),
      session_(session),
      sixel_(sixel),
      schedule_(options.pictures_per_second),
      blocks_(depth),
      painter_(depth, blocks_.Blank()) {
  Relayout();
}

void TerminalPlayer::Relayout() {
  size_ = session_.Size();
  blocks_.Resize(size_.columns, size_.rows);
  painter_.Invalidate();
  sixel_shown_ = false;
}

void TerminalPlayer::Take(const TerminalEvents& events) {
  if (events.resized) {
    Relayout();
    if (machine_) Present(*machine_);
  }
  if (!machine_) return;
  for (const TerminalKey& key : DecodeKeys(events.input)) {
    if (key.ctrl_break) {
      machine_->Keyboard().CtrlBreak();
    } else {
      machine_->Keyboard().Press(key.bios_key);
    }
  }
  if (events.interrupt) machine_->Keyboard().CtrlBreak();
}

void TerminalPlayer::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  do {
    Take(session_.WaitUntil(deadline));
  } while (std::chrono::steady_clock::now() < deadline);
}

void TerminalPlayer::OnFrameCompleted(pc::Machine& machine, uint32_t frame) {
  if (options_.pause_after != frame) return;
  Present(machine);
  for (;;) {
    const TerminalEvents events = session_.WaitUntil(std::chrono::steady_clock::time_point::max());
    Take(events);
    if (!events.input.empty() || events.interrupt) return;
  }
}

void TerminalPlayer::OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) {
  const bool virtual_clock = OnVirtualClock(options_);
  // On the virtual clock nothing waits: look for keys and signals here.
  if (virtual_clock) Take(session_.WaitUntil(std::chrono::steady_clock::now()));
  if (schedule_.Due(when, virtual_clock ? when : machine.TheClock().Now())) Present(machine);
}

void TerminalPlayer::PresentSixel(const pc::Machine& machine, std::string& out) {
  IndexedImage picture = CaptureGraphics(machine);
  if (sixel_shown_ && SamePicture(picture, last_sixel_)) return;
  if (!sixel_shown_) {
    // A black screen for the image to go on.
    grid_.Reset(size_.columns, size_.rows, blocks_.Blank());
    painter_.Invalidate();
    painter_.Paint(grid_, out);
    painter_.Invalidate();
  }
  // Centred where the terminal tells its size in pixels.
  int row = 0, column = 0, cell_height = 0;
  if (size_.pixel_width > 0 && size_.pixel_height > 0) {
    const int cell_width = std::max(1, size_.pixel_width / size_.columns);
    cell_height = std::max(1, size_.pixel_height / size_.rows);
    column = std::max(0, (size_.pixel_width - kSixelWidth) / 2 / cell_width);
    row = std::max(0, (size_.pixel_height - kSixelHeight) / 2 / cell_height);
  }
  // An image can only start at a cell: with the cell height known and the
  // palette as before, the rows from the cell row of the first change down
  // to the last change go over the old ones; else the whole picture.
  if (sixel_shown_ && cell_height > 0 && picture.palette == last_sixel_.palette) {
    auto [first, last] = ChangedRows(picture, last_sixel_);
    first -= first % cell_height;
    out += "\x1b[" + std::to_string(row + 1 + first / cell_height) + ';' + std::to_string(column + 1) + 'H';
    AppendSixel(Rows(picture, first, last), out);
  } else {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
    AppendSixel(picture, out);
  }
  last_sixel_ = std::move(picture);
  sixel_shown_ = true;
}

void TerminalPlayer::Present(const pc::Machine& machine) {
  frame_.assign(kBeginUpdate);
  if (machine.InTextMode()) {
    sixel_shown_ = false;
    blocks_.DrawText(machine.Text(), machine.TheDac().Colours(), grid_);
    painter_.Paint(grid_, frame_);
  } else if (sixel_) {
    PresentSixel(machine, frame_);
  } else {
    blocks_.DrawPicture(CaptureGraphics(machine), grid_);
    painter_.Paint(grid_, frame_);
  }
  if (frame_.size() == kBeginUpdate.size()) return;  // nothing changed
  frame_ += kEndUpdate;
  session_.Write(frame_);
}

}  // namespace hosts
