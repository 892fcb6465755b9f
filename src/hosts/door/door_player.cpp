#include "hosts/door/door_player.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "hosts/cells/ansi_bbs.h"
#include "hosts/cells/key_decoder.h"
#include "hosts/display/display_capture.h"
#include "hosts/door/door_signals.h"
#include "hosts/run/keyboard_layout.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
constexpr int kPicturesPerSecond = 35;
// Before the caller's minutes are up, room for the fade and the closing
// screen across a slow line.
constexpr std::chrono::seconds kFinishReserve{10};
// For the screen put right after a signal to be handed over.
constexpr std::chrono::seconds kLongestFarewell{2};

// A space shows only its background.
bool Blank(const Cell& cell, const Cell& blank) {
  return cell == blank || (cell.glyph == U' ' && cell.background == blank.background);
}
}  // namespace

DoorPlayer::DoorPlayer(const DoorOptions& options, DoorConnection& connection, std::ostream& log)
    : options_(options),
      connection_(connection),
      log_(log),
      blocks_(ColourDepth::k16, options.ice_colours ? ColourDepth::k16 : ColourDepth::k8, true),
      painter_(ColourDepth::k16, blocks_.Blank(), kCodePage437, CellDialect::kAnsiBbs),
      schedule_(kPicturesPerSecond),
      started_(Clock::now()),
      last_key_(started_) {
  blocks_.Resize(options.columns, options.rows, options.fit);
  // On a slow link the lower rows get their turn too, and every byte counts.
  painter_.ResumeWhereCut();
  painter_.SpacesForShortGaps();
}

void DoorPlayer::Type(const std::string& keys) {
  if (!machine_ || keys.empty()) return;
  last_key_ = Clock::now();
  for (const TerminalKey& key : DecodeKeys(keys)) {
    if (key.ctrl_break) {
      machine_->Keyboard().CtrlBreak();
    } else {
      machine_->Keyboard().Press(key.bios_key);
    }
  }
}

DoorPlayer::Clock::time_point DoorPlayer::TimeUp() const {
  if (!options_.minutes) return Clock::time_point::max();
  return std::max(started_, started_ + std::chrono::minutes(*options_.minutes) - kFinishReserve);
}

DoorPlayer::Clock::time_point DoorPlayer::EndOfPlay() const {
  if (!options_.idle_seconds) return TimeUp();
  return std::min(TimeUp(), last_key_ + std::chrono::seconds(options_.idle_seconds));
}

void DoorPlayer::WaitUntil(Clock::time_point deadline) {
  do {
    const Clock::time_point end = ended_ ? Clock::time_point::max() : EndOfPlay();
    Type(connection_.WaitUntil(std::min(deadline, end)));
    EndOnSignal();
    if (!ended_ && machine_ && Clock::now() >= EndOfPlay()) {
      // As a key would: the key waits in the buffer, as a typed one does.
      ended_ = true;
      const bool time_up = Clock::now() >= TimeUp();
      log_ << (time_up ? std::string("intro: the caller's time is up")
                       : "intro: no key for " + std::to_string(options_.idle_seconds) + " s")
           << "; the door ends as a key would\n";
      machine_->Keyboard().Press(BiosKeyForByte(' ').value_or(0x3920));
    }
  } while (Clock::now() < deadline);
}

void DoorPlayer::Draw(const pc::Machine& machine, bool whole) {
  // What is still on its way goes first; this picture is skipped.
  if (!whole && !connection_.Idle()) return;
  if (machine.InTextMode()) {
    blocks_.DrawText(machine.Text(), machine.TheDac().Colours(), grid_);
  } else {
    blocks_.DrawPicture(CaptureGraphics(machine), grid_);
  }
  out_.clear();
  painter_.Paint(grid_, out_, whole ? SIZE_MAX : connection_.Budget(1.0 / kPicturesPerSecond));
  connection_.Send(out_);
}

void DoorPlayer::OnFrameCompleted(pc::Machine& machine, uint32_t frame) {
  if (options_.pause_after != frame) return;
  Draw(machine, true);
  connection_.Drain();
  EndOnSignal();
  std::string keys;
  while (keys.empty()) {
    keys = connection_.WaitUntil(Clock::time_point::max());
    EndOnSignal();
  }
  Type(keys);
}

void DoorPlayer::OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) {
  const bool virtual_clock = Scheduled(options_.run);
  // On the virtual clock nothing waits: keys are looked for here, and every
  // picture due is sent whole before the machine goes on.
  if (virtual_clock) {
    Type(connection_.WaitUntil(Clock::now()));
    EndOnSignal();
  }
  if (!schedule_.Due(when, virtual_clock ? when : machine.TheClock().Now())) return;
  Draw(machine, virtual_clock);
  if (virtual_clock) {
    connection_.Drain();
    EndOnSignal();
  }
}

void DoorPlayer::Finish(const pc::Machine& machine) {
  // Whatever picture was on its way goes: the screen is cleared. The
  // closing screen goes to the top left, as DOS leaves it, for the board
  // to go on under it.
  connection_.DropUnsent();
  painter_.Invalidate();
  out_.clear();
  if (machine.InTextMode()) {
    blocks_.Resize(std::min(options_.columns, pc::kTextColumns), std::min(options_.rows, pc::kTextRows), options_.fit);
    blocks_.DrawText(machine.Text(), machine.TheDac().Colours(), grid_);
    painter_.Paint(grid_, out_);
    const pc::TextScreen& text = machine.Text();
    out_ += "\x1b[" + std::to_string(std::min(options_.rows, text.cursor_row + 1)) + ';' +
            std::to_string(std::min(options_.columns, text.cursor_column + 1)) + 'H';
  }
  out_ += "\x1b[0m\x1b[?25h";
  connection_.Send(out_);
  connection_.Drain();
  EndOnSignal();
}

void DoorPlayer::EndOnSignal() {
  const int signal = connection_.TakeSignal();
  if (!signal) return;
  // The picture on its way goes on: it is within what the link takes in a
  // moment, and the cursor goes under what it has drawn.
  // The cursor on the row under the last one drawn on; where that is the
  // screen's last, a line end there scrolls the caller's screen up to make
  // room, in the colours just reset.
  const CellGrid& shown = painter_.Shown();
  int last = -1;
  for (int row = 0; row < shown.rows; ++row)
    for (int column = 0; column < shown.columns; ++column)
      if (!Blank(shown.At(row, column), painter_.Blank())) last = row;
  const bool scroll = last + 1 >= options_.rows;
  out_ = "\x1b[" + std::to_string(scroll ? options_.rows : last + 2) + ";1H\x1b[0m";
  if (scroll) out_ += "\r\n";
  out_ += "\x1b[?25h";
  connection_.Send(out_);
  connection_.Drain(Clock::now() + kLongestFarewell, false);
  connection_.Restore();
  log_ << "intro: " << SignalName(signal) << " ended the door; the caller's screen was put right\n";
  log_.flush();
  std::_Exit(exit_status::Signalled(signal));
}

}  // namespace hosts
