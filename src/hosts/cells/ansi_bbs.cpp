/*
 * Maps terminal colours to ANSI attributes and writes the change between two attributes as one SGR
 * sequence, naming only what differs unless a reset is needed.
 */
#include "hosts/cells/ansi_bbs.h"

#include "hosts/cells/cell_grid.h"

namespace hosts {

namespace {
// Needs `out` to hold the sequence's opening already; the first parameter takes no semicolon.
void Add(std::string& out, int parameter) {
  if (out.back() != '[') out += ';';
  out += std::to_string(parameter);
}
}  // namespace

BbsAttribute BbsColours(uint32_t foreground, uint32_t background) {
  return BbsAttribute{foreground == kDefaultColour ? 7 : int(foreground & 15),
                      background == kDefaultColour ? 0 : int(background & 15)};
}

void AppendBbsColours(std::string& out, const std::optional<BbsAttribute>& from, const BbsAttribute& to) {
  if (from == to) return;
  const bool bold = to.foreground >= 8, blink = to.background >= 8;
  // From 7 on 0 to 15 on 0 gives just ESC[1m; the way back needs the reset, ESC[0;37;40m. An
  // unknown `from` also resets, so it is not read below.
  const bool reset = !from || (from->foreground >= 8 && !bold) || (from->background >= 8 && !blink);
  out += "\x1b[";
  if (reset) out += '0';
  if (bold && (reset || from->foreground < 8)) Add(out, 1);
  if (blink && (reset || from->background < 8)) Add(out, 5);
  if (reset || (from->foreground & 7) != (to.foreground & 7)) Add(out, 30 + (to.foreground & 7));
  if (reset || (from->background & 7) != (to.background & 7)) Add(out, 40 + (to.background & 7));
  out += 'm';
}

}  // namespace hosts
