// One host's options parsed on their own, as the recorder's own program
// and the tests take them.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "hosts/run/command_line.h"

namespace hosts {

// `declare(app, options)` adds the host's options to `app`; `usage` heads
// the help.
template <typename Options, typename Declare>
OptionsParse<Options> ParseHostOptions(const std::vector<std::string>& args, const std::string& host,
                                       const std::string& usage, Declare declare) {
  OptionsParse<Options> out;
  CLI::App app(usage, "intro");
  PrepareCommandLine(app);
  declare(app, out.options);
  const CommandLineOutcome parsed = ParseCommandLine(app, args, host);
  if (parsed.kind == CommandLineOutcome::Kind::kBad) {
    out.error = parsed.text;
  } else if (parsed.kind != CommandLineOutcome::Kind::kParsed) {
    out.help = parsed.text;
  }
  return out;
}

}  // namespace hosts
