// The headless renderer's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

struct Shot {
  uint32_t frame;
  std::string path;
};

struct HeadlessOptions {
  // A key becomes available right after this frame; 0: waiting from the
  // start. Unset: ten seconds of animation frames after the fade-in.
  std::optional<uint32_t> key_after;
  std::optional<uint32_t> break_after;
  std::vector<Shot> shots;
  std::string text_shot;
  std::string text_png;
  bool no_heap = false;
  uint8_t start_attribute = 0x07;
};

// 1 + 64 frames of set-up and fade-in, then 701 frames (ten seconds at
// 70.086 Hz) of animation.
inline constexpr uint32_t kDefaultKeyAfter = 1 + 64 + 701;

struct ParseOutcome {
  HeadlessOptions options;
  std::string error;  // one line, naming the bad option; empty when fine
};

// Parses the options that follow the host selection; `args` excludes the
// program name and the host flag.
ParseOutcome ParseHeadlessOptions(const std::vector<std::string>& args);

}  // namespace hosts
