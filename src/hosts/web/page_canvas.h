// The page's picture in device pixels: the shown display scaled as the
// window host scales it (whole factors, then filtered) into the largest 4:3
// rectangle of the page, or drawn with the CRT look, drawn again only where
// its pixels changed.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/display/crt_look.h"
#include "hosts/display/display_layout.h"
#include "hosts/display/image.h"
#include "hosts/display/sharp_scaler.h"

namespace hosts {

class PageCanvas {
 public:
  void SetLook(Look look) {
    look_ = look;
    if (look != Look::kSharp) crt_.SetLook(look);
  }
  // The page's size in device pixels; the next Draw draws everything.
  void SetOutput(Size output);
  // Draws `picture` when it `changed` or the output did. Returns the
  // rectangles of the canvas that were drawn (empty: nothing to show).
  const std::vector<Rect>& Draw(const IndexedImage& picture, bool changed);
  // Where the canvas goes in the page, and whether that changed in the
  // last Draw (the page must then resize the canvas).
  const Rect& Target() const { return target_; }
  bool Moved() const { return moved_; }
  // Target().width x Target().height pixels, RGBA in memory order.
  const uint32_t* Pixels() const { return pixels_.data(); }

 private:
  Size output_;
  bool output_changed_ = true;
  Rect target_;
  bool moved_ = false;
  Look look_ = Look::kSharp;
  SharpScaler scaler_;
  CrtRenderer crt_{CrtRenderer::PixelOrder::kRgbaBytes};
  std::vector<uint32_t> pixels_;
  std::vector<Rect> drawn_;
};

}  // namespace hosts
