// What ffprobe, an independent reader, says about the videos' frames and rate.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "record_fixture.h"

namespace testing_support {
namespace {

// "key=value" lines of ffprobe's default writer.
std::map<std::string, std::string> Probe(const std::string& file) {
  // -count_frames makes ffprobe read the stream through, so nb_read_frames is a count of real
  // frames and not a figure from the header. noprint_wrappers drops the section lines, and the
  // single quotes keep paths with spaces whole.
  const std::string command = std::string("'") + FFPROBE_BINARY +
                              "' -v error -count_frames -select_streams v:0 -show_entries "
                              "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=duration "
                              "-of default=noprint_wrappers=1 '" +
                              file + "'";
  std::map<std::string, std::string> values;
  FILE* pipe = popen(command.c_str(), "r");
  // An empty map makes the first probe.at() in the test throw, which GoogleTest reports as a
  // failure.
  if (!pipe) return values;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t equals = text.find('=');
    // Splits at the first "=", so a value may hold further ones; lines without any are skipped.
    if (equals != std::string::npos) values[text.substr(0, equals)] = text.substr(equals + 1);
  }
  pclose(pipe);
  return values;
}

// Takes a ratio as ffprobe writes rates, such as "30/1", or a plain number.
double Fraction(const std::string& text) {
  const size_t slash = text.find('/');
  return slash == std::string::npos ? std::stod(text)
                                    : std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
}

struct VideoCase {
  const char* extension;
  const char* codec;
  // Matroska keeps times in milliseconds and the frame length in
  // nanoseconds, so only MP4 carries the rate as the exact fraction.
  bool exact_rate;
};

class VideoProbeTest : public RecordTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoProbeTest, OneFramePerRefreshAt70086Hz) {
  const std::string file = In(std::string("v.") + GetParam().extension);
  ASSERT_EQ(Record({file, "--key-after", "0", "--hold", "0.5", "--scale", "1"}).status, 0);
  const auto probe = Probe(file);
  constexpr uint32_t kRefreshes = kTextRefreshes + kShortestRunFrames + 35;  // half a second: 35 held
  constexpr double kRate = 25'175'000.0 / (800 * 449);
  EXPECT_EQ(probe.at("codec_name"), GetParam().codec);
  EXPECT_EQ(probe.at("width"), "320");
  EXPECT_EQ(probe.at("height"), "240");
  EXPECT_EQ(probe.at("nb_read_frames"), std::to_string(kRefreshes));
  if (GetParam().exact_rate) {
    // 25,175,000 / 359,200 with both sides divided by 200.
    EXPECT_EQ(probe.at("r_frame_rate"), "125875/1796");
  }
  // The tolerance is in Hz and covers a rate worked back from a frame length in whole nanoseconds,
  // which is off by only a few millionths.
  EXPECT_NEAR(Fraction(probe.at("r_frame_rate")), kRate, 1e-4);
  // One percent of the expected length is allowed, since containers round their times differently.
  EXPECT_NEAR(std::stod(probe.at("duration")), kRefreshes / kRate, 0.01 * kRefreshes / kRate);
}

// The last argument names each test after its extension; GoogleTest needs these names to be unique
// and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Formats, VideoProbeTest,
                         ::testing::Values(VideoCase{"mp4", "h264", true}, VideoCase{"webm", "vp9", false},
                                           VideoCase{"mkv", "h264", false}),
                         [](const auto& info) { return std::string(info.param.extension); });

}  // namespace
}  // namespace testing_support
