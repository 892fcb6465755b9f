#include "hosts/headless/headless_host.h"

#include <iostream>

#include "hosts/headless/headless_options.h"
#include "hosts/headless/headless_run.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {

constexpr const char* kHeadlessNote = R"(Headless: at the end one line goes to stderr: "frames drawn: N, exit code: C".)";

void Prepare(const Invocation& invocation) {
  HeadlessOptions& options = OptionsOf<HeadlessOptions>();
  options.run = invocation.Run();
  options.screen = invocation.Screen();
  options.sauce = invocation.Sauce();
}

std::optional<int> Run(const Invocation&, std::string&) {
  const HeadlessResult result = RunHeadless(OptionsOf<HeadlessOptions>(), std::cout, std::cerr);
  std::cerr << "frames drawn: " << result.frames_drawn << ", exit code: " << unsigned(result.exit_code) << "\n";
  if (!result.files_ok) return exit_status::kOutputFailed;
  return result.exit_code;
}

}  // namespace

const HostRow& HeadlessHost() {
  static const HostRow row = {
      "headless",
      {{"--headless", "run on a virtual clock, as fast as possible, without a display"}},
      kHeadlessGroup,
      {SharedGroup::kRun, SharedGroup::kBbsScreen, SharedGroup::kSauce},
      ByDefault::kForItsOptions,
      nullptr,
      [](CLI::App& app) {
        AddHeadlessOptions(app, OptionsOf<HeadlessOptions>());
        AddHelpNote(app, Wrapped(kHeadlessNote));
      },
      Prepare,
      Run};
  return row;
}

}  // namespace hosts
