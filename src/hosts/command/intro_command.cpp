#include "hosts/command/intro_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "hosts/command/exit_statuses.h"
#include "hosts/command/picture_options.h"
#include "hosts/content/content_image.h"
#include "hosts/content/content_options.h"
#include "hosts/run/pause_option.h"
#include "hosts/run/run_options.h"
#include "hosts/run/version.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {

constexpr const char* kHostsGroup = "Hosts";
constexpr const char* kPlays = "Plays the Vorlynx BBS advertisement intro on a software VGA PC.";

constexpr const char* kBbsScreenGroup = "ANSI-BBS screen options";
constexpr const char* kBaudGroup = "Baud option";
constexpr const char* kSauceGroup = "SAUCE options";
const char* const kSharedGroupNames[kSharedGroups] = {kRunGroup,       kPauseGroup, kRateGroup, kLookGroup,
                                                      kBbsScreenGroup, kBaudGroup,  kSauceGroup};

bool TakesShared(const HostRow& row, SharedGroup group) {
  return std::find(row.shared.begin(), row.shared.end(), group) != row.shared.end();
}

// A help group's name without the hosts its title lists.
std::string GroupName(const std::string& title) { return title.substr(0, title.find(" (")); }

// Every host shows the content the content options give.
bool Takes(const HostRow& row, const std::string& title) {
  const std::string group = GroupName(title);
  if (group == kHostsGroup || group == kContentGroup || (row.group && group == row.group)) return true;
  for (size_t i = 0; i < kSharedGroups; ++i)
    if (group == kSharedGroupNames[i] && TakesShared(row, SharedGroup(i))) return true;
  return false;
}

std::vector<const HostRow*> Rows(std::span<const HostEntry> hosts) {
  std::vector<const HostRow*> rows;
  for (HostEntry entry : hosts) rows.push_back(&entry());
  return rows;
}

// "Usage: intro [--window | ... | --headless] [OPTIONS]", then a line
// "   or: intro --record [FILE] [OPTIONS]" for each flag that takes a value.
// Each line fits the help's width: help2man reads a wrapped one as the
// start of the description.
std::string Usage(const std::vector<const HostRow*>& rows) {
  std::string flags, with_values;
  for (const HostRow* row : rows)
    for (const HostFlag& flag : row->flags) {
      if (flag.value_text) {
        with_values += std::string("   or: intro ") + flag.name + " " + flag.value_text + " [OPTIONS]\n";
      } else {
        flags += (flags.empty() ? "" : " | ") + std::string(flag.name);
      }
    }
  return "Usage: intro [" + flags + "] [OPTIONS]\n" + with_values + "\n";
}

// "Without a host option: A; else B; else C. Options of the headless host
// alone choose the headless host.", from the rows in the order they are tried.
std::string Description(const std::vector<const HostRow*>& rows) {
  std::string in_turn, for_options;
  for (const HostRow* row : rows) {
    if (row->by_default == ByDefault::kInTurn)
      in_turn += (in_turn.empty() ? "" : "; else ") + std::string(row->default_rule);
    if (row->by_default == ByDefault::kForItsOptions)
      for_options += std::string(" Options of the ") + row->name + " host alone choose the " + row->name + " host.";
  }
  return std::string(kPlays) + "\n\nWithout a host option: " + in_turn + "." + for_options;
}

// A group's title: its name and the flags of the hosts that take it.
std::string Title(const std::string& group, const std::vector<const HostRow*>& rows) {
  if (group == kHostsGroup || group == kContentGroup) return group;
  std::string flags;
  for (const HostRow* row : rows) {
    if (!Takes(*row, group)) continue;
    for (const HostFlag& flag : row->flags) flags += (flags.empty() ? "" : ", ") + std::string(flag.name);
  }
  return flags.empty() ? group : group + " (" + flags + ")";
}

// The hosts' flags, then each host's options; each shared group after the
// first host that takes it. `flags` receives one entry per flag, in the
// list's order.
void DeclareOptions(CLI::App& app, const std::vector<const HostRow*>& rows, std::span<const SubCommand> commands,
                    std::vector<bool>& flags, std::vector<std::string>& values, SharedValues& shared) {
  PrepareCommandLine(app);
  app.set_version_flag("--version", std::string("intro ") + kVersion, "print the version and exit");
  size_t count = 0;
  for (const HostRow* row : rows) count += row->flags.size();
  flags.assign(count, false);
  values.assign(count, "");
  size_t index = 0;
  for (const HostRow* row : rows)
    for (const HostFlag& flag : row->flags) {
      CLI::Option* option = nullptr;
      if (flag.value_text) {
        option = app.add_option(flag.name, values[index], flag.help)->expected(0, 1)->option_text(flag.value_text);
      } else {
        option = app.add_flag_callback(
            flag.name, [&flags, index] { flags[index] = true; }, flag.help);
      }
      option->group(kHostsGroup);
      ++index;
    }
  AddContentOptions(app, OptionsOf<ContentOptions>());
  std::bitset<kSharedGroups> declared;
  auto declare_shared = [&](const HostRow& row, SharedGroup group) {
    if (declared[size_t(group)] || !TakesShared(row, group)) return;
    declared.set(size_t(group));
    switch (group) {
      case SharedGroup::kRun: AddRunOptions(app, shared.run); break;
      case SharedGroup::kPause: AddPauseOption(app, shared.pause_after); break;
      case SharedGroup::kRate: AddFpsOption(app, shared.fps); break;
      case SharedGroup::kLook: AddLookOption(app, shared.look); break;
      case SharedGroup::kBbsScreen: AddBbsScreenOptions(app, shared.screen, kBbsScreenGroup); break;
      case SharedGroup::kBaud: AddBaudOption(app, shared.baud, kBaudGroup); break;
      case SharedGroup::kSauce: AddSauceOptions(app, shared.sauce, kSauceGroup); break;
    }
  };
  for (const HostRow* row : rows) {
    declare_shared(*row, SharedGroup::kPause);
    if (row->declare) row->declare(app);
    for (SharedGroup group : {SharedGroup::kBbsScreen, SharedGroup::kBaud, SharedGroup::kRun, SharedGroup::kRate,
                              SharedGroup::kLook, SharedGroup::kSauce})
      declare_shared(*row, group);
  }
  for (CLI::Option* option : app.get_options()) option->group(Title(option->get_group(), rows));
  for (const SubCommand& command : commands) AddHelpNote(app, Wrapped(command.note));
  AddHelpNote(app, Wrapped(ExitStatusNote()));
}

// The row the flags ask for and the flag itself; without one, the row run
// for its options when an option the first default host does not take was
// given, else none (the default hosts are tried in turn). Empty `error`
// when fine.
const HostRow* ChooseHost(const std::vector<const HostRow*>& rows, const std::vector<bool>& flags,
                          const std::vector<GivenOption>& given, std::string& flag, std::string& error) {
  const HostRow* chosen = nullptr;
  std::string all;
  size_t index = 0, hosts_given = 0;
  for (const HostRow* row : rows) {
    std::string names;
    for (const HostFlag& option : row->flags) {
      names += (names.empty() ? "" : "/") + std::string(option.name);
      if (!flags[index++]) continue;
      if (chosen == row) error = flag + " and " + option.name + " exclude each other";
      if (chosen != row) ++hosts_given;
      chosen = row;
      flag = option.name;
    }
    all += (all.empty() ? "" : ", ") + names;
  }
  if (hosts_given > 1) {
    const size_t last = all.rfind(", ");
    error = "choose one of " + all.substr(0, last) + " and " + all.substr(last + 2);
  }
  if (chosen) return chosen;
  const HostRow* first_default = nullptr;
  for (const HostRow* row : rows)
    if (row->by_default == ByDefault::kInTurn && !first_default) first_default = row;
  for (const GivenOption& option : given)
    if (!first_default || !Takes(*first_default, option.group))
      for (const HostRow* row : rows)
        if (row->by_default == ByDefault::kForItsOptions) return row;
  return nullptr;
}

// A row that takes a shared group its host ignores accepts options that do
// nothing: a fault of the program, not of the command line.
void CheckRows(const std::vector<const HostRow*>& rows) {
  for (const HostRow* row : rows)
    for (SharedGroup group : UnusedGroups(*row)) {
      std::cerr << "intro: the " << row->name << " host takes the " << SharedGroupName(group)
                << " but never reads it\n";
      std::abort();
    }
}

}  // namespace

const char* SharedGroupName(SharedGroup group) { return kSharedGroupNames[size_t(group)]; }

std::vector<SharedGroup> UnusedGroups(const HostRow& row) {
  Invocation probe;
  row.prepare(probe);
  std::vector<SharedGroup> unused;
  for (SharedGroup group : row.shared)
    if (!probe.Used(group)) unused.push_back(group);
  return unused;
}

bool Invocation::KeyScheduleGiven() const {
  return std::any_of(given.begin(), given.end(),
                     [](const GivenOption& option) { return option.name == "--key-after"; });
}

int RunIntroCommand(std::span<const HostEntry> hosts, std::span<const SubCommand> commands,
                    const std::vector<std::string>& args) {
  if (!args.empty())
    for (const SubCommand& command : commands)
      if (args.front() == command.name) return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
  const std::vector<const HostRow*> rows = Rows(hosts);
  CheckRows(rows);
  Invocation invocation;
  invocation.started = std::chrono::steady_clock::now();
  invocation.shared.run = DefaultRun();
  std::vector<bool> flags;
  std::vector<std::string> values;
  CLI::App app(Usage(rows) + Description(rows), "intro");
  DeclareOptions(app, rows, commands, flags, values, invocation.shared);
  const CommandLineOutcome parsed = ParseCommandLine(app, args);
  if (parsed.kind == CommandLineOutcome::Kind::kBad) return BadCommandLine(parsed.text, std::cerr);
  if (parsed.kind != CommandLineOutcome::Kind::kParsed) {
    std::cout << parsed.text;
    return 0;
  }
  invocation.given = GivenOptions(app);
  size_t index = 0;
  for (const HostRow* row : rows)
    for (const HostFlag& flag : row->flags) {
      if (flag.value_text && app.count(flag.name) > 0) {
        flags[index] = true;
        invocation.flag_value = values[index];
      }
      ++index;
    }
  std::string error;
  const HostRow* chosen = ChooseHost(rows, flags, invocation.given, invocation.flag, error);
  if (!error.empty()) return BadCommandLine(error, std::cerr);
  // The chosen host, or the default hosts in turn; the first one tried
  // must take every option given.
  bool first = true;
  LoadedContent content;
  std::optional<ShownContent> shown;
  for (const HostRow* row : rows) {
    if (chosen ? row != chosen : row->by_default != ByDefault::kInTurn) continue;
    // A word that is not an option is the recording's file; to any other
    // host it is a stray word.
    for (const GivenOption& option : invocation.given)
      if (first && !Takes(*row, option.group))
        return BadCommandLine(
            option.name.rfind('-', 0) == 0 ? NotTakenBy(row->name, option.name) : UnexpectedArgument(option.name),
            std::cerr);
    // Every host shows the same content, read and checked before any starts.
    if (first) {
      std::string notice;
      if (!LoadContent(OptionsOf<ContentOptions>(), content, error, notice)) {
        std::cerr << "intro: " << error << "\n";
        return exit_status::kBadCommandLine;
      }
      if (!notice.empty()) std::cerr << "intro: " << notice << "\n";
      shown.emplace(content);
      invocation.content = &content;
    }
    first = false;
    row->prepare(invocation);
    std::string why;
    const std::optional<int> status = row->run(invocation, why);
    if (status) return *status;
    if (invocation.declined.empty()) invocation.declined = why;
  }
  return exit_status::kBadCommandLine;
}

}  // namespace hosts
