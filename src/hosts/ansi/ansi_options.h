// The options of the .ans files: the caller's screen they are made for (as
// the door's caller has it) and the names their SAUCE record gives.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "hosts/ansi/sauce.h"

namespace hosts {

// An ANSImation is paced for this many bits a second unless told otherwise,
// as ANSI viewers commonly emulate.
inline constexpr uint32_t kDefaultAnsiBaud = 38400;

struct BbsScreenOptions {
  int columns = 80, rows = 25;
  bool ice_colours = false;      // bright backgrounds (blink as intensity)
  std::optional<uint32_t> baud;  // none: each use's own default; 0: no budget
};

// As given, in UTF-8; checked when given.
struct SauceOptions {
  std::string title, author, group;
};

// --columns, --rows, --ice-colors and --baud, in the help group `group`.
void AddBbsScreenOptions(CLI::App& app, BbsScreenOptions& options, const std::string& group);

// --title, --author and --group, in the help group `group`; each refused
// in one line when SAUCE cannot hold it.
void AddSauceOptions(CLI::App& app, SauceOptions& options, const std::string& group);

// The record for a file made for `screen`, dated today.
SauceRecord SauceFor(const SauceOptions& names, const BbsScreenOptions& screen);

}  // namespace hosts
