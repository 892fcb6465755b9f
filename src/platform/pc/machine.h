// The software PC: VGA (DAC, retrace, graphics and text memory), BIOS
// keyboard buffer, heap, console library state and DOS standard output,
// on a virtual or a real clock. Hosts drive it and watch it through a
// MachineObserver.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/clock.h"
#include "platform/pc/dac.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/text_screen.h"
#include "platform/pc/vga_timing.h"

namespace pc {

inline constexpr int kFrameBytes = 64000;
using FrameBytes = std::array<uint8_t, kFrameBytes>;

class Machine;

// BIOS modes 0-3 and 7 are text modes.
inline bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }

class MachineObserver {
 public:
  virtual ~MachineObserver() = default;
  // The program has finished the n-th frame (n from 1): its retrace wait has
  // returned and it has done all it does before its next port access, key
  // test, mode set, delay, console call or exit.
  virtual void OnFrameCompleted(Machine&, uint32_t /*frame*/) {}
  // A vertical retrace starts: what the monitor shows is complete.
  virtual void OnRetraceStart(Machine&, Picoseconds /*when*/) {}
};

struct MachineConfig {
  uint8_t start_mode = 0x03;
  // Attribute of the prompt screen, and so of the cell under the cursor.
  uint8_t start_attribute = 0x07;
  std::vector<std::string> start_lines = {"C:\\>INTRO"};
  bool heap_can_supply_frame = true;
  bool log_dac_ports = false;
};

struct Console {
  int window_left = 0, window_top = 0;  // 0-based, inclusive
  int window_right = kTextColumns - 1, window_bottom = kTextRows - 1;
  uint8_t normal_attribute = 0x07;
  uint8_t current_attribute = 0x07;
  bool break_checking = false;
};

class Machine {
 public:
  explicit Machine(MachineConfig config = {}, std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());

  // --- What the program reaches through the platform interface.
  void SetVideoMode(uint8_t mode);
  void OutPort(uint16_t port, uint8_t value);
  uint8_t InPort(uint16_t port);
  uint8_t* AllocateFrame();  // nullptr when the heap cannot supply it
  void Delay(uint16_t ms);
  bool KeyAvailable();
  void WriteStandardOutput(const char* text, size_t length);
  void NoteEnd(uint8_t exit_code);
  Console& ConsoleState() { return console_; }
  TextScreen& Text() { return text_; }
  void Settle();  // closes a finished frame; see MachineObserver

  // --- What hosts and tests see and do.
  void SetObserver(MachineObserver* observer) { observer_ = observer; }
  Clock& TheClock() { return *clock_; }
  KeyboardBuffer& Keyboard() { return keyboard_; }
  uint8_t Mode() const { return mode_; }
  bool InTextMode() const { return IsTextMode(mode_); }
  FrameBytes& VideoMemory() { return video_memory_; }
  const FrameBytes& VideoMemory() const { return video_memory_; }
  const TextScreen& Text() const { return text_; }
  const Dac& TheDac() const { return dac_; }
  Dac& TheDac() { return dac_; }
  const RetraceSchedule& Retrace() const { return retrace_; }
  const std::vector<PortAccess>& DacPortLog() const { return dac_log_; }
  void ClearDacPortLog() { dac_log_.clear(); }
  void SetDacPortLogging(bool on) { config_.log_dac_ports = on; }
  const std::string& StandardOutput() const { return standard_output_; }
  uint32_t FramesCompleted() const { return frames_completed_; }
  uint32_t RetraceWaitsReturned() const { return retrace_waits_; }
  bool Ended() const { return ended_; }
  uint8_t ExitCode() const { return exit_code_; }
  const uint8_t* BackBufferBlock() const { return heap_block_ ? heap_block_->data() : nullptr; }

 private:
  void AdvanceTo(Picoseconds t);
  void LogDac(uint16_t port, uint8_t value, bool write);

  MachineConfig config_;
  std::unique_ptr<Clock> clock_;
  MachineObserver* observer_ = nullptr;
  uint8_t mode_;
  RetraceSchedule retrace_;
  Dac dac_;
  FrameBytes video_memory_{};
  TextScreen text_;
  KeyboardBuffer keyboard_;
  Console console_;
  std::unique_ptr<FrameBytes> heap_block_;
  std::vector<PortAccess> dac_log_;
  std::string standard_output_;
  bool last_status_read_in_retrace_ = true;
  bool frame_open_ = false;
  uint32_t frames_completed_ = 0;
  uint32_t retrace_waits_ = 0;
  bool ended_ = false;
  uint8_t exit_code_ = 0;
};

}  // namespace pc
