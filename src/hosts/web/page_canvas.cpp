/*
 * Keeps a pixel buffer the size of the layout's target rectangle and draws into it only when the
 * picture or the page's size changed. Draw settles the layout, starts the buffer afresh when the
 * output changed, then hands it to the sharp scaler or the CRT renderer. The list it returns is a
 * member that the next Draw clears.
 */
#include "hosts/web/page_canvas.h"

namespace hosts {

namespace {
// The canvas is as large as the browser lets one be.
constexpr Size kMaxPrescaled{16384, 16384};
constexpr uint32_t kOpaque = 0xFF000000u;

PixelLut RgbaLut(const IndexedImage& picture) {
  PixelLut lut{};
  for (int i = 0; i < 256; ++i) {
    const Rgb8& rgb = picture.palette[size_t(i)];
    // Red takes the lowest byte, so little-endian memory holds R, G, B, A: the colour {1, 2, 3}
    // becomes 0xFF030201.
    lut[size_t(i)] = kOpaque | uint32_t(rgb[2]) << 16 | uint32_t(rgb[1]) << 8 | rgb[0];
  }
  return lut;
}
}  // namespace

void PageCanvas::SetOutput(Size output) {
  if (output == output_) return;
  output_ = output;
  output_changed_ = true;
}

const std::vector<Rect>& PageCanvas::Draw(const IndexedImage& picture, bool changed) {
  drawn_.clear();
  moved_ = false;
  // output_changed_ stays set on this return, so a size that arrives before the first picture
  // still gets its full draw.
  if (picture.width == 0 || output_.width <= 0 || output_.height <= 0 || (!changed && !output_changed_)) return drawn_;
  const Layout layout = SmoothLayout(output_, Size{picture.width, picture.height}, kMaxPrescaled);
  if (output_changed_ || !(layout.target == target_)) {
    moved_ = true;
    target_ = layout.target;
    pixels_.assign(size_t(target_.width) * size_t(target_.height), kOpaque);
    // The refilled buffer holds nothing either renderer drew before, so both must forget it.
    scaler_.Invalidate();
    crt_.Invalidate();
  }
  output_changed_ = false;
  if (look_ != Look::kSharp) {
    if (crt_.Draw(picture, Rect{0, 0, target_.width, target_.height}, pixels_.data(), target_.width))
      drawn_.push_back(crt_.DrawnArea());
    return drawn_;
  }
  // The canvas is the target itself: no bars to draw.
  const Layout on_canvas{layout.prescaled, Rect{0, 0, target_.width, target_.height}};
  const std::vector<RowSpan> spans = scaler_.Draw(picture, RgbaLut(picture), kOpaque, on_canvas, pixels_.data(),
                                                  target_.width, Size{target_.width, target_.height});
  if (!spans.empty()) drawn_ = scaler_.DrawnRects();
  return drawn_;
}

}  // namespace hosts
