// How the page runs the intro, from its URL fragment: in real time by
// default; with a key, a Ctrl-Break or a hold scheduled, deterministically
// on the virtual clock, as fast as it can.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hosts {

struct RunOptions {
  // After which completed frame the key (space) or the Ctrl-Break comes;
  // a key after frame 0 is waiting from the start.
  std::optional<uint32_t> key_after;
  std::optional<uint32_t> break_after;
  // The run stops after this frame and keeps showing it.
  std::optional<uint32_t> hold_at;
  bool Deterministic() const { return key_after || break_after || hold_at; }
};

// `fragment` without or with its '#': "key-after=100&hold-at=40". Unknown
// names and malformed numbers are reported in `error` and otherwise ignored.
RunOptions ParseFragment(std::string_view fragment, std::string* error);

}  // namespace hosts
