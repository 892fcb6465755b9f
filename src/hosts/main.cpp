// The intro command: the list of its hosts, each a row declared in a folder
// of its own under src/hosts/, in the order of the help; the default hosts
// are tried in this order. Adding a host is its folder and one line here.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/command/intro_command.h"
#include "hosts/door/door_host.h"
#include "hosts/headless/headless_host.h"
#include "hosts/make/make_command.h"
#include "hosts/os/files.h"
#include "hosts/record/record_host.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/window/window_host.h"

namespace {

constexpr hosts::HostEntry kHosts[] = {
    hosts::WindowHost, hosts::TerminalHost, hosts::DoorHost, hosts::HeadlessHost, hosts::RecordHost,
};

const hosts::SubCommand kCommands[] = {
    {hosts::kMakeCommand,
     [](const std::vector<std::string>& args) { return hosts::RunMake(args, std::cout, std::cerr); }, hosts::kMakeNote},
};

}  // namespace

int main(int argc, char** argv) {
  os::StandardStreamsAsBytes();
  return hosts::RunIntroCommand(kHosts, kCommands, std::vector<std::string>(argv + 1, argv + argc));
}
