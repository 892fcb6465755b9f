/*
 * Runs the intro with the scheduled key and Ctrl-Break fed in by an observer wrapped around the
 * caller's own. Presses for frame 0 are made before the program starts; later ones come from the
 * frame callback, once the caller's observer has returned.
 */
#include "hosts/run/run_intro.h"

#include "intro/intro_sequence.h"
#include "platform/pc/program_runner.h"

namespace hosts {

namespace {
class ScheduledInput final : public pc::MachineObserver {
 public:
  ScheduledInput(const RunDescription& run, pc::MachineObserver* observer) : run_(run), observer_(observer) {}

  void PressFor(pc::Machine& machine, uint32_t frame) {
    // An empty optional equals no frame number, so an unscheduled key is not pressed even for
    // frame 0.
    if (run_.key_after == frame) machine.Keyboard().Press(kScheduledKey);
    if (run_.break_after == frame) machine.Keyboard().CtrlBreak();
  }

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override {
    if (observer_) observer_->OnFrameCompleted(machine, frame);
    PressFor(machine, frame);
  }
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override {
    if (observer_) observer_->OnRetraceStart(machine, when);
  }

 private:
  const RunDescription& run_;
  pc::MachineObserver* observer_;
};
}  // namespace

pc::MachineConfig MachineConfigFor(const RunDescription& run) {
  pc::MachineConfig config;
  config.start_attribute = run.start_attribute;
  config.heap_can_supply_frame = !run.no_heap;
  return config;
}

uint8_t RunIntroOn(pc::Machine& machine, const RunDescription& run, pc::MachineObserver* observer) {
  ScheduledInput input(run, observer);
  machine.SetObserver(&input);
  input.PressFor(machine, 0);
  const uint8_t exit_code = pc::RunProgram(machine, intro::RunIntro);
  // `input` lives in this call's stack frame, so the machine must drop its pointer before the
  // return.
  machine.SetObserver(nullptr);
  return exit_code;
}

}  // namespace hosts
