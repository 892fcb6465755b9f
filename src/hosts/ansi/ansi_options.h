// The options of the .ans files: the caller's screen they are made for (as
// the door's caller has it) and the names their SAUCE record gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/ansi/sauce.h"
#include "hosts/cells/block_screen.h"
#include "hosts/run/cli_app.h"

namespace hosts {

// An ANSImation is paced for this many bits a second unless told otherwise,
// as ANSI viewers commonly emulate.
inline constexpr uint32_t kDefaultAnsiBaud = 38400;

// The caller's screen.
struct BbsScreenOptions {
  int columns = 80, rows = 25;
  bool ice_colours = false;  // bright backgrounds (blink as intensity)
  // As a VGA shows 80 x 25, unless the half-cells are square.
  PictureFit fit = PictureFit::kVgaTextScreen;
};

// As given, in UTF-8; checked when given.
struct SauceOptions {
  std::string title, author, group;
};

// --columns, --rows, --square-cells and --ice-colors, in the help group
// `group`.
void AddBbsScreenOptions(CLI::App& app, BbsScreenOptions& options, const std::string& group);

// --baud: the caller's speed; none when not given, 0 for no budget.
void AddBaudOption(CLI::App& app, std::optional<uint32_t>& baud, const std::string& group);

// --title, --author and --group, in the help group `group`; each refused
// in one line when SAUCE cannot hold it.
void AddSauceOptions(CLI::App& app, SauceOptions& options, const std::string& group);

// The first of the screen and SAUCE options set other than by default, as
// the command line names it ("--ice-colors"); "" when there is none. For
// refusing them where no .ans is written.
std::string AnsiOptionGiven(const BbsScreenOptions& screen, const SauceOptions& names);

// The record for a file made for `screen`, dated today.
SauceRecord SauceFor(const SauceOptions& names, const BbsScreenOptions& screen);

}  // namespace hosts
