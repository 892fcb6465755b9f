/*
 * Runs the intro on a machine thread of its own and hands its pictures to the window thread. Run()
 * builds the machine, runs the program with an Observer attached, posts the closing picture,
 * raises ended_ and then keeps the text screen blinking until stop_ is set. Keys come in through
 * keyboard_, pictures go out through pictures_, and on_news_ follows each post.
 */
#include "hosts/window/program_thread.h"

#include <utility>

#include "hosts/display/display_capture.h"
#include "hosts/display/text_renderer.h"
#include "hosts/run/run_intro.h"

namespace hosts {

class ProgramThread::Observer final : public pc::MachineObserver {
 public:
  explicit Observer(ProgramThread& owner) : owner_(owner) {}

  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override {
    owner_.keyboard_.DeliverTo(machine.Keyboard());
    owner_.pictures_.Post(CaptureDisplay(machine, RefreshNumber(machine.Retrace(), when)));
    owner_.on_news_();
  }

 private:
  ProgramThread& owner_;
};

ProgramThread::ProgramThread(std::function<void()> on_news) : on_news_(std::move(on_news)) {}

// Only KeepRefreshing() reads stop_, so the join first waits out a program that is still running.
// The joinable() test covers an object that was never started.
ProgramThread::~ProgramThread() {
  stop_.store(true, std::memory_order_release);
  if (thread_.joinable()) thread_.join();
}

void ProgramThread::Start() {
  thread_ = std::thread([this] { Run(); });
}

void ProgramThread::Run() {
  machine_ = std::make_unique<pc::Machine>(pc::MachineConfig{}, std::make_unique<pc::RealClock>());
  Observer observer(*this);
  RunIntroOn(*machine_, RunDescription{}, &observer);
  // No retrace follows the closing screen's last line: post it here.
  pictures_.Post(CaptureDisplay(*machine_, RefreshNumber(machine_->Retrace(), machine_->TheClock().Now())));
  // Pairs with the acquire in Ended(): whoever reads true also sees the machine's final state. It
  // is set before on_news_() so that the woken window finds it.
  ended_.store(true, std::memory_order_release);
  on_news_();
  KeepRefreshing();
}

// Reads the machine only, as the window thread may too once Ended().
void ProgramThread::KeepRefreshing() {
  if (!machine_->InTextMode()) return;
  auto phase = [](uint64_t refresh) { return std::make_pair(CursorOn(refresh), CharacterBlinkOn(refresh)); };
  pc::Picoseconds retrace = machine_->TheClock().Now();
  auto shown = phase(RefreshNumber(machine_->Retrace(), retrace));
  while (!stop_.load(std::memory_order_acquire)) {
    retrace = machine_->Retrace().NextRetraceStart(retrace);
    machine_->TheClock().WaitUntil(retrace);
    const uint64_t refresh = RefreshNumber(machine_->Retrace(), retrace);
    // Most refreshes change neither blink, so their picture would equal the last one posted.
    if (phase(refresh) == shown) continue;
    shown = phase(refresh);
    pictures_.Post(RenderTextScreen(*machine_, refresh));
    on_news_();
  }
}

}  // namespace hosts
