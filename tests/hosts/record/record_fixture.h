// A folder of its own for each test, the recorder and the headless host run
// in-process, and what they wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/png_reader.h"
#include "../../support/temporary_folder.h"
#include "hosts/display/image.h"
#include "hosts/headless/headless_run.h"
#include "hosts/record/record_command.h"
#include "recorded_media.h"

namespace testing_support {

namespace fs = std::filesystem;

// The start-up fade waits 64 x 10 ms in text mode, whose retrace starts come
// every 14.268 ms from 14.204 ms on: 44 of them before the graphics mode.
inline constexpr uint32_t kTextRefreshes = 44;
// With a key waiting from the start: 1 + 64 + 1 + 64 frames, each waiting
// for one retrace start of the graphics mode.
inline constexpr uint32_t kShortestRunFrames = 130;
// Graphics refresh k + 1 comes while frame k + 1 waits for it: it shows what
// frame k drew, in the palette that frame k + 1 set before waiting.
inline constexpr uint32_t RefreshShowing(uint32_t frame) { return kTextRefreshes + frame + 1; }

using testing_support::CommandResult;
using testing_support::ReadIndexedPng;

class RecordTest : public testing_support::TemporaryFolderTest {
 protected:
  static CommandResult Record(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = hosts::RunRecordCommand(args, out, err);
    return {status, out.str(), err.str()};
  }

  // The headless host's shot of `frame` in a run with a key after `key_after`.
  hosts::IndexedImage Shot(uint32_t frame, uint32_t key_after) const {
    hosts::HeadlessOptions options;
    options.run.key_after = key_after;
    const std::string path = In("shot-" + std::to_string(frame) + ".png");
    options.shots.push_back({frame, path});
    std::ostringstream ignored;
    hosts::RunHeadless(options, ignored, ignored);
    return ReadIndexedPng(path);
  }

  // Every file in the folder, hidden ones included.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    return names;
  }
};

}  // namespace testing_support
