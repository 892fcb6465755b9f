// Which encoder a file gets, by the extension of its name.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosts/record/display_scaler.h"
#include "hosts/record/frame_encoder.h"
#include "hosts/record/record_options.h"

namespace hosts {

enum class OutputFormat { kApng, kGif, kH264Mp4, kVp9Webm, kLosslessH264Mkv };

// .png or .apng, .gif, .mp4, .webm, .mkv, in any letter case.
std::optional<OutputFormat> FormatForPath(const std::string& path);

inline constexpr const char* kKnownExtensions = ".png, .apng, .gif, .mp4, .webm, .mkv or .ans";

// A recording keeps its memory under this many megabytes (peak resident
// size, measured: docs/record.md).
inline constexpr int kRecordingMemoryMegabytes = 1000;

// The largest --scale whose recording stays within that: the video
// encoders hold several frames of their own (about 70 bytes a pixel for
// H.264 and VP9, 45 for lossless H.264), APNG and GIF one or two.
int LargestScale(OutputFormat format);

// False where the file must be gone back over at the end (the APNG frame
// count, the MP4 index), so it cannot go to a FIFO or a device.
bool CanStream(OutputFormat format);

// "H.264", "VP9", ... for messages.
const char* EncodingName(OutputFormat format);

struct OpenedEncoder {
  std::unique_ptr<FrameEncoder> encoder;
  std::string error;  // set when the encoder could not be opened
};

// Whether the format takes a frame rate and a look of the user's: the
// video formats do; APNG and GIF keep the refreshes' own timing and
// colours.
bool TakesVideoFrames(OutputFormat format);

// Opens an encoder that writes `path` (any name: the format is given).
OpenedEncoder OpenEncoder(OutputFormat format, const std::string& path, FrameSize size, const VideoFrames& frames);

}  // namespace hosts
