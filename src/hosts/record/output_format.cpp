/*
 * Picks the format from a file name's extension and answers what depends on that format: the scale
 * limit, whether it can stream, its name and whether it takes video frames. OpenEncoder goes by
 * the format alone and returns either an open encoder or an error text.
 */
#include "hosts/record/output_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "hosts/record/apng_encoder.h"
#include "hosts/record/gif_encoder.h"
#include "hosts/record/video_encoder.h"

namespace hosts {

namespace {
// Hands the encoder over only once its Open has returned an empty string. On an error the encoder
// is destroyed here and the caller gets a null pointer with the message.
template <typename Encoder, typename... Setup>
OpenedEncoder Opened(const std::string& path, Setup... setup) {
  auto encoder = std::make_unique<Encoder>();
  std::string error = encoder->Open(path, setup...);
  if (!error.empty()) return {nullptr, error};
  return {std::move(encoder), ""};
}
}  // namespace

std::optional<OutputFormat> FormatForPath(const std::string& path) {
  // Only the last suffix counts, dot included: clip.old.GIF gives .gif, and a name without a dot
  // ends at nullopt.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".png" || extension == ".apng") return OutputFormat::kApng;
  if (extension == ".gif") return OutputFormat::kGif;
  if (extension == ".mp4") return OutputFormat::kH264Mp4;
  if (extension == ".webm") return OutputFormat::kVp9Webm;
  if (extension == ".mkv") return OutputFormat::kLosslessH264Mkv;
  return std::nullopt;
}

int LargestScale(OutputFormat format) {
  switch (format) {
    case OutputFormat::kApng:
    case OutputFormat::kGif: return 20;
    case OutputFormat::kH264Mp4:
    case OutputFormat::kVp9Webm: return 12;
    case OutputFormat::kLosslessH264Mkv: return 16;
  }
  // Reached only by a value outside the enumerators, all of which return above; a new format needs
  // its own case.
  return 1;
}

bool CanStream(OutputFormat format) {
  return format == OutputFormat::kGif || format == OutputFormat::kVp9Webm || format == OutputFormat::kLosslessH264Mkv;
}

const char* EncodingName(OutputFormat format) {
  switch (format) {
    case OutputFormat::kApng: return "APNG";
    case OutputFormat::kGif: return "GIF";
    case OutputFormat::kH264Mp4: return "H.264";
    case OutputFormat::kVp9Webm: return "VP9";
    case OutputFormat::kLosslessH264Mkv: return "lossless H.264";
  }
  return "";
}

bool TakesVideoFrames(OutputFormat format) { return format != OutputFormat::kApng && format != OutputFormat::kGif; }

OpenedEncoder OpenEncoder(OutputFormat format, const std::string& path, FrameSize size, const VideoFrames& frames) {
  switch (format) {
    case OutputFormat::kApng: return Opened<ApngEncoder>(path, size);
    case OutputFormat::kGif: return Opened<GifEncoder>(path, size);
    // The three video formats share VideoEncoder and differ in the codec. The frames argument goes
    // only to them, in step with TakesVideoFrames.
    case OutputFormat::kH264Mp4: return Opened<VideoEncoder>(path, VideoCodec::kH264, size, frames);
    case OutputFormat::kVp9Webm: return Opened<VideoEncoder>(path, VideoCodec::kVp9, size, frames);
    case OutputFormat::kLosslessH264Mkv: return Opened<VideoEncoder>(path, VideoCodec::kLosslessH264, size, frames);
  }
  return {nullptr, "unknown format"};
}

}  // namespace hosts
