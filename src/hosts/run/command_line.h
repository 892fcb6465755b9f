// The command line on CLI11: every host declares its options in an
// Add<Host>Options function; these helpers parse and report uniformly.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "hosts/run/cli_app.h"
#include "hosts/run/printable_text.h"

namespace hosts {

// The help flag, help layout and error handling every parse shares.
void PrepareCommandLine(CLI::App& app);

struct CommandLineOutcome {
  enum class Kind { kParsed, kHelp, kVersion, kBad } kind = Kind::kParsed;
  std::string text;  // the help, the version line, or one error line
};

// Parses `args` (without the program name) into what the options of `app`
// point at. An error line names the option or the argument; any value it
// echoes is cut short and has its control characters escaped. With a
// `host` ("window"), an argument none of the options takes is one "the
// window host does not take".
CommandLineOutcome ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, const std::string& host = "");

// A host's options parsed from its own arguments (ParseHostOptions).
template <typename Options>
struct OptionsParse {
  Options options;
  std::string error;  // one line naming the bad option; empty when fine
  std::string help;   // the help, when it was asked for
};

// Writes the error line as the command shows it; returns exit_status::kBadCommandLine.
int BadCommandLine(const std::string& error, std::ostream& err);

// The error line for an argument `host` does not take.
std::string NotTakenBy(const std::string& host, const std::string& argument);
// The error line for a word no option takes.
std::string UnexpectedArgument(const std::string& word);

// Adds a paragraph to the notes after the options in the help.
void AddHelpNote(CLI::App& app, const std::string& paragraph);
// `text` wrapped at the help's width, its own line ends and each line's
// indentation kept.
std::string Wrapped(const std::string& text);

// An option given on the command line: its name (a positional argument's
// own text) and the help group it was declared in.
struct GivenOption {
  std::string name;
  std::string group;
};
// In command-line order, each once.
std::vector<GivenOption> GivenOptions(const CLI::App& app);

}  // namespace hosts
