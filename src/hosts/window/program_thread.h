// The intro on a software PC that keeps wall-clock time, on a thread of its
// own. At every retrace start the machine thread takes in the keys typed
// since the last one and posts the picture the monitor shows. After the
// program the monitor still refreshes the text screen: a new picture
// whenever the cursor or the character blink changes phase.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "hosts/window/frame_mailbox.h"
#include "hosts/window/keyboard_inbox.h"
#include "platform/pc/machine.h"

namespace hosts {

class ProgramThread {
 public:
  // `on_news` runs on the machine thread after each posted picture and once
  // more when the program has ended; it must only wake the other side.
  explicit ProgramThread(std::function<void()> on_news);
  ~ProgramThread();  // waits for the program to end, then stops the refreshes
  ProgramThread(const ProgramThread&) = delete;
  ProgramThread& operator=(const ProgramThread&) = delete;

  // The machine is built here, on the new thread, so that its clock starts
  // when the program does.
  void Start();

  KeyboardInbox& Keyboard() { return keyboard_; }
  FrameMailbox& Pictures() { return pictures_; }

  bool Ended() const { return ended_.load(std::memory_order_acquire); }
  // Once Ended(): the machine as the program left it.
  uint8_t ExitCode() const { return machine_->ExitCode(); }
  const pc::Machine& FinalMachine() const { return *machine_; }

 private:
  class Observer;
  void Run();
  void KeepRefreshing();

  std::function<void()> on_news_;
  KeyboardInbox keyboard_;
  FrameMailbox pictures_;
  std::unique_ptr<pc::Machine> machine_;
  std::atomic<bool> ended_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace hosts
