// What a host is to the intro command: one row, declared in the host's own
// folder, giving its name, its flags, the option groups it takes, when it
// runs without a flag, and the functions that declare its options, hand it
// what the command line says and run it.
#pragma once

#include <bitset>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/ansi/ansi_options.h"
#include "hosts/display/crt_look.h"
#include "hosts/run/command_line.h"
#include "hosts/run/run_description.h"

namespace hosts {

struct LoadedContent;

// The option groups several hosts share; the command declares each once.
enum class SharedGroup { kRun, kPause, kRate, kLook, kBbsScreen, kBaud, kSauce };
inline constexpr size_t kSharedGroups = 7;

// The values of the shared groups, as given.
struct SharedValues {
  RunDescription run;                   // --key-after, --break-after, ...
  std::optional<uint32_t> pause_after;  // --pause-after
  int fps = 0;                          // --fps; 0 when not given
  Look look = Look::kSharp;             // --look
  BbsScreenOptions screen;              // --columns, --rows, --square-cells, --ice-colors
  std::optional<uint32_t> baud;         // --baud
  SauceOptions sauce;                   // --title, --author, --group
};

// What a host is handed. Reading a shared group's value marks it used, so
// that a row taking a group its host never reads is caught (UnusedGroups).
class Invocation {
 public:
  const RunDescription& Run() const { return Use(SharedGroup::kRun).run; }
  const std::optional<uint32_t>& PauseAfter() const { return Use(SharedGroup::kPause).pause_after; }
  int Fps() const { return Use(SharedGroup::kRate).fps; }
  Look ChosenLook() const { return Use(SharedGroup::kLook).look; }
  const BbsScreenOptions& Screen() const { return Use(SharedGroup::kBbsScreen).screen; }
  const std::optional<uint32_t>& Baud() const { return Use(SharedGroup::kBaud).baud; }
  const SauceOptions& Sauce() const { return Use(SharedGroup::kSauce).sauce; }
  bool Used(SharedGroup group) const { return used_[size_t(group)]; }

  // Whether --key-after was given: the real-time hosts press no key of
  // their own otherwise.
  bool KeyScheduleGiven() const;

  SharedValues shared;             // filled by the command line
  std::string flag;                // the host flag given; empty when run by default
  std::string flag_value;          // its own value (--record=FILE); empty without one
  std::vector<GivenOption> given;  // every option given, in order
  std::chrono::steady_clock::time_point started;
  std::string declined;                    // why an earlier default host could not run
  const LoadedContent* content = nullptr;  // what every host shows, read before any runs

 private:
  const SharedValues& Use(SharedGroup group) const {
    used_.set(size_t(group));
    return shared;
  }
  mutable std::bitset<kSharedGroups> used_;
};

struct HostFlag {
  const char* name;
  const char* help;
  // Shown after the flag in the help; a flag with one takes an optional
  // value of its own, as in --record=FILE, so that no spelling of a truth
  // value is taken for one.
  const char* value_text = nullptr;
};

// When a host runs without one of its flags.
enum class ByDefault {
  kNo,
  kInTurn,         // tried in the list's order; may decline
  kForItsOptions,  // when an option the first default host does not take is given
};

struct HostRow {
  const char* name;  // in messages: "the window host does not take ..."
  std::vector<HostFlag> flags;
  const char* group;  // its own options' help group; null when it has none
  std::vector<SharedGroup> shared;
  ByDefault by_default;
  // For the help's description: when it runs by default ("when standard
  // output is a terminal, the intro in that terminal").
  const char* default_rule;
  void (*declare)(CLI::App& app);  // its own options and help notes; may be null
  // Hands the invocation to the host's options: reads every shared group
  // the row takes, and nothing but the invocation and those options.
  void (*prepare)(const Invocation& invocation);
  // Runs the host; its exit status. Run by default, a host that cannot run
  // here returns nothing instead (with `why` when it has a reason to give),
  // and the next default host runs.
  std::optional<int> (*run)(const Invocation& invocation, std::string& why);
};

// A row's function giving the row; the command's list holds these.
using HostEntry = const HostRow& (*)();

// Each host's own options, as the command line fills them.
template <typename Options>
Options& OptionsOf() {
  static Options options;
  return options;
}

}  // namespace hosts
