#include "hosts/record/frame_rate_converter.h"

#include <algorithm>

#include "hosts/display/refresh_picker.h"

namespace hosts {

namespace {
constexpr int kWhole = 256;  // a blended frame's weights add up to this
}  // namespace

FrameRateConverter::FrameRateConverter(int fps, int64_t ticks_per_second, bool blend, Sink sink)
    : fps_(fps), ticks_per_second_(ticks_per_second), blend_(blend), sink_(std::move(sink)) {}

std::string FrameRateConverter::ExactUpTo(int64_t until) {
  // Strictly before: a frame due exactly at `until` waits, so that the refresh starting there can
  // be shown.
  while (FrameInstant(frame_) < until) {
    shown_ = RefreshOnScreen({starts_, first_held_}, FrameInstant(frame_), shown_);
    if (!shown_) return "no refresh at the first frame";
    std::string error = sink_(pictures_[*shown_ - first_held_]);
    if (!error.empty()) return error;
    ++frame_;
  }
  return "";
}

std::string FrameRateConverter::Blend(const std::vector<uint8_t>& rgb, int64_t from, int64_t to) {
  if (mix_.size() != rgb.size()) mix_.assign(rgb.size(), 0);
  while (FrameInstant(frame_) < to) {
    const int64_t frame_end = FrameInstant(frame_ + 1);
    // The last part of a frame takes what its weights lack, so that
    // rounding never dims it.
    const int64_t covered = std::min(to, frame_end) - std::max(from, FrameInstant(frame_));
    const int weight = to >= frame_end
                           ? kWhole - mixed_weight_
                           : std::min<int>(kWhole - mixed_weight_,
                                           int((covered * kWhole + ticks_per_second_ / 2) / ticks_per_second_));
    for (size_t i = 0; i < rgb.size(); ++i) mix_[i] += uint32_t(weight) * rgb[i];
    mixed_weight_ += weight;
    if (to < frame_end) break;
    std::vector<uint8_t> frame(mix_.size());
    for (size_t i = 0; i < mix_.size(); ++i) frame[i] = uint8_t((mix_[i] + kWhole / 2) / kWhole);
    std::fill(mix_.begin(), mix_.end(), 0u);
    mixed_weight_ = 0;
    std::string error = sink_(frame);
    if (!error.empty()) return error;
    ++frame_;
  }
  return "";
}

std::string FrameRateConverter::Add(std::vector<uint8_t> rgb, int64_t period) {
  const int64_t start = end_;
  end_ = start + period * fps_;
  if (blend_) return Blend(rgb, start, end_);
  // The frames before this refresh began show what was on screen then.
  std::string error = ExactUpTo(start);
  if (!error.empty()) return error;
  // The older picture goes only after the frames before `start` are written, as they may show it.
  // first_held_ moves along so that refresh numbers still index pictures_.
  if (pictures_.size() == 2) {
    pictures_.erase(pictures_.begin());
    starts_.erase(starts_.begin());
    ++first_held_;
  }
  pictures_.push_back(std::move(rgb));
  starts_.push_back(start);
  return "";
}

std::string FrameRateConverter::Finish() {
  if (blend_) {
    if (mixed_weight_ == 0) return "";
    // The last frame is only partly covered: it is mixed from what it saw.
    std::vector<uint8_t> frame(mix_.size());
    // Dividing by the weight gathered, not by 256, keeps the brightness: 200 at weight 128 sums to
    // 25600 and comes out as 200 again.
    for (size_t i = 0; i < mix_.size(); ++i)
      frame[i] = uint8_t(std::min<uint32_t>(255, (mix_[i] + mixed_weight_ / 2) / mixed_weight_));
    mixed_weight_ = 0;
    std::string error = sink_(frame);
    if (error.empty()) ++frame_;
    return error;
  }
  return ExactUpTo(end_);
}

}  // namespace hosts
