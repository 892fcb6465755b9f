/*
 * Runs the intro on a PC machine in a thread of its own: at each retrace start the observer
 * delivers waiting keys to the machine, posts the captured display and calls on_news_, which
 * therefore runs on this thread.
 */
#include "hosts/sdl/program_thread.h"

#include "hosts/common/display_capture.h"
#include "hosts/common/run_intro.h"

namespace hosts {

class ProgramThread::Observer final : public pc::MachineObserver {
 public:
  explicit Observer(ProgramThread& owner) : owner_(owner) {}

  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds) override {
    owner_.keyboard_.DeliverTo(machine.Keyboard());
    owner_.pictures_.Post(CaptureDisplay(machine));
    owner_.on_news_();
  }

 private:
  ProgramThread& owner_;
};

ProgramThread::ProgramThread(std::function<void()> on_news) : on_news_(std::move(on_news)) {}

ProgramThread::~ProgramThread() {
  // Destroying a std::thread that is still joinable ends the process, so this waits for the
  // program to finish.
  if (thread_.joinable()) thread_.join();
}

void ProgramThread::Start() { thread_ = std::thread([this] { Run(); }); }

void ProgramThread::Run() {
  machine_ = std::make_unique<pc::Machine>(pc::MachineConfig{}, std::make_unique<pc::RealClock>());
  Observer observer(*this);
  RunIntroOn(*machine_, RunDescription{}, &observer);
  // No retrace follows the closing screen's last line: post it here.
  pictures_.Post(CaptureDisplay(*machine_));
  // Stored after the last post and before the last callback, so whoever that callback wakes finds
  // both the final picture and the end.
  ended_.store(true, std::memory_order_release);
  on_news_();
}

}  // namespace hosts
