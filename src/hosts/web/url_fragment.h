// How the page runs the intro, from its URL fragment: in real time by
// default; with a key, a Ctrl-Break or a hold scheduled, deterministically
// on the virtual clock, as fast as it can.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/display/crt_look.h"
#include "hosts/display/refresh_picker.h"
#include "hosts/run/run_description.h"

namespace hosts {

struct PageRun {
  // key-after=N and break-after=N, as the virtual-clock hosts take them.
  RunDescription run;
  // hold-at=N: the run stops after frame N and keeps showing it.
  std::optional<uint32_t> hold_at;
  // present=auto|host-rate|dos-rate and look=sharp|crt|crt-grille.
  PresentMode present = PresentMode::kAuto;
  Look look = Look::kSharp;
  bool Deterministic() const { return run.key_after || run.break_after || hold_at; }
};

// The deterministic run goes flat out, some 100,000 frames a second; its
// frame numbers stay within an hour of the intro's time, which it reaches
// in seconds, so that no fragment keeps the page busy for hours.
inline constexpr uint32_t kLastPageFrame = 70 * 3600;

// `fragment` without or with its '#': "key-after=100&hold-at=40&look=crt". Unknown
// names, malformed numbers, numbers past kLastPageFrame and hold-at=0 (frames
// count from 1) are reported in `error` and otherwise ignored.
PageRun ParseFragment(std::string_view fragment, std::string* error);

}  // namespace hosts
