// The intro command: one command line for every host in `hosts`, in the
// order of the help; the default hosts are tried in that order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "hosts/command/host_row.h"

namespace hosts {

// A command of its own before the options, such as `intro make`.
struct SubCommand {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* note;  // a paragraph of the intro command's help about it
};

int RunIntroCommand(std::span<const HostEntry> hosts, std::span<const SubCommand> commands,
                    const std::vector<std::string>& args);

// The shared groups `row` takes that its prepare function never reads:
// each is a row that accepts options and silently ignores them.
std::vector<SharedGroup> UnusedGroups(const HostRow& row);

// A shared group's help title without its hosts: "Rate option".
const char* SharedGroupName(SharedGroup group);

}  // namespace hosts
