/*
 * Carries out the program's port, mode, delay, key, heap, output and exit calls on an emulated PC
 * whose time moves only through the clock. A status read that finds retrace newly begun opens a
 * frame, and the next call that runs Settle closes it, counts it and tells the observer. Waits go
 * through AdvanceTo, so the observer also hears of retraces that start during a delay.
 */
#include "platform/pc/machine.h"

#include "platform/pc/default_palettes.h"
#include "platform/platform.h"

namespace pc {

namespace {
constexpr uint16_t kDacReadIndex = platform::kDacReadIndexPort;
constexpr uint16_t kDacWriteIndex = platform::kDacWriteIndexPort;
constexpr uint16_t kDacData = platform::kDacDataPort;
constexpr uint16_t kInputStatus1 = platform::kInputStatus1Port;
constexpr uint8_t kRetraceBit = platform::kVerticalRetraceBit;
}  // namespace

// The mode comes from config_, since the parameter has already been moved from. Start lines are
// cut at 80 columns, and once the cursor is on row 24 further lines overwrite that row.
Machine::Machine(MachineConfig config, std::unique_ptr<Clock> clock)
    : config_(std::move(config)), clock_(std::move(clock)), mode_(config_.start_mode) {
  const bool text = IsTextMode(mode_);
  retrace_ = RetraceSchedule(text ? kTextTiming : kGraphicsTiming, clock_->Now());
  dac_.Load(text ? TextModeDefaultColours() : GraphicsModeDefaultColours());
  text_.Clear(config_.start_attribute);
  for (const std::string& line : config_.start_lines) {
    for (size_t i = 0; i < line.size() && i < size_t(kTextColumns); ++i)
      text_.At(text_.cursor_row, int(i)).character = uint8_t(line[i]);
    if (text_.cursor_row < kTextRows - 1) ++text_.cursor_row;
  }
}

void Machine::Settle() {
  if (!frame_open_) return;
  // Cleared before the observer runs, so a callback that settles again returns at once instead of
  // counting the frame twice.
  frame_open_ = false;
  ++frames_completed_;
  if (observer_) observer_->OnFrameCompleted(*this, frames_completed_);
}

void Machine::AdvanceTo(Picoseconds t) {
  // Steps from one retrace start to the next up to and including t, with the clock already at each
  // start when the observer is called.
  for (Picoseconds next = retrace_.NextRetraceStart(clock_->Now()); next <= t; next = retrace_.NextRetraceStart(next)) {
    clock_->WaitUntil(next);
    if (observer_) observer_->OnRetraceStart(*this, next);
  }
  clock_->WaitUntil(t);
}

void Machine::SetVideoMode(uint8_t mode) {
  // Must come first, so the observer sees the finished frame with its old mode, memory and
  // colours.
  Settle();
  mode_ = mode;
  if (IsTextMode(mode)) {
    text_.Clear(0x07);
    dac_.Load(TextModeDefaultColours());
    retrace_ = RetraceSchedule(kTextTiming, clock_->Now());
  } else {
    video_memory_.fill(0);
    dac_.Load(GraphicsModeDefaultColours());
    retrace_ = RetraceSchedule(kGraphicsTiming, clock_->Now());
  }
}

void Machine::LogDac(uint16_t port, uint8_t value, bool write) {
  if (config_.log_dac_ports) dac_log_.push_back(PortAccess{port, value, write});
}

void Machine::OutPort(uint16_t port, uint8_t value) {
  Settle();
  switch (port) {
    case kDacWriteIndex: dac_.WriteIndexForWrite(value); break;
    case kDacReadIndex: dac_.WriteIndexForRead(value); break;
    case kDacData: dac_.WriteData(value); break;
    default: return;  // nothing else is modelled
  }
  LogDac(port, value, true);
}

// A program only reads the status register to wait for the retrace bit to
// change, so a read that would repeat the previous read's value waits for
// the change instead of spinning: the clock jumps (or sleeps) to the edge.
uint8_t Machine::InPort(uint16_t port) {
  if (port == kInputStatus1) {
    Settle();  // a new wait begins: the frame before it is done
    Picoseconds now = clock_->Now();
    bool in_retrace = retrace_.InRetrace(now);
    if (in_retrace == last_status_read_in_retrace_) {
      // After power-on the flag is true, so a first read outside retrace returns 0 at once; a
      // second one there jumps to the retrace start and returns the bit.
      now = retrace_.NextEdge(now);
      AdvanceTo(now);
      in_retrace = retrace_.InRetrace(now);
    }
    if (in_retrace && !last_status_read_in_retrace_) {
      ++retrace_waits_;
      frame_open_ = true;
    }
    last_status_read_in_retrace_ = in_retrace;
    return in_retrace ? kRetraceBit : 0;
  }
  Settle();
  if (port == kDacData) {
    const uint8_t value = dac_.ReadData();
    LogDac(port, value, false);
    return value;
  }
  return 0xFF;  // an open bus
}

uint8_t* Machine::AllocateFrame() {
  Settle();
  // The machine owns a single zeroed block and never frees it early, so a second request gets
  // nullptr.
  if (!config_.heap_can_supply_frame || heap_block_) return nullptr;
  heap_block_ = std::make_unique<FrameBytes>();
  return heap_block_->data();
}

void Machine::Delay(uint16_t ms) {
  Settle();
  // Widened before multiplying: even 5 ms is 5,000,000,000 ps, too much for 32 bits.
  AdvanceTo(clock_->Now() + Picoseconds(ms) * kPicosecondsPerMillisecond);
}

bool Machine::KeyAvailable() {
  Settle();
  return keyboard_.KeyWaiting();
}

void Machine::WriteStandardOutput(const char* text, size_t length) {
  Settle();
  standard_output_.append(text, length);
}

void Machine::NoteEnd(uint8_t exit_code) {
  Settle();
  ended_ = true;
  exit_code_ = exit_code;
}

}  // namespace pc
