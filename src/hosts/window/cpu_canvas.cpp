/*
 * Draws the picture with the CPU straight into the SDL window's surface, then tells SDL which
 * rectangles to copy to the screen. Show keeps a copy of the picture, so Redraw needs nothing from
 * the caller; both end in Draw, which computes the layout and uses the sharp scaler or, for the
 * other looks, DrawCrt. Earlier drawing is built upon until a new surface or Redraw makes the
 * renderer in use start over.
 */
#include "hosts/window/cpu_canvas.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace hosts {

CpuCanvas::CpuCanvas(SDL_Window* window, bool integer_scale, Look look)
    : window_(window), integer_scale_(integer_scale), look_(look) {
  if (look != Look::kSharp) crt_.SetLook(look);
  // The window's pixels themselves, not a texture of SDL's renderer that
  // would scale in software again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void CpuCanvas::Show(const IndexedImage& picture) {
  picture_ = picture;
  Draw();
}

void CpuCanvas::Redraw() {
  scaler_.Invalidate();
  // Only a flag, because DrawCrt must also clear the surface, which it has in hand only while
  // drawing.
  crt_whole_ = true;
  Draw();
}

void CpuCanvas::Draw() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || picture_.pixels.empty()) return;
  // SDL makes a new surface after a resize, and nothing drawn earlier is in it.
  const bool new_surface = surface != surface_;
  if (new_surface) scaler_.Invalidate();
  surface_ = surface;
  PixelLut lut;
  for (int i = 0; i < 256; ++i) {
    const Rgb8& c = picture_.palette[i];
    // Mapping through the surface's format here lets the scaler write finished pixels without
    // knowing the channel order.
    lut[i] = SDL_MapRGB(surface->format, c[0], c[1], c[2]);
  }
  const Size output{surface->w, surface->h};
  const Size source{picture_.width, picture_.height};
  const Layout layout =
      integer_scale_ ? IntegerLayout(output, source) : SmoothLayout(output, source, {INT_MAX, INT_MAX});
  if (look_ != Look::kSharp) {
    DrawCrt(surface, layout, new_surface);
    return;
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const std::vector<RowSpan> spans = scaler_.Draw(picture_, lut, SDL_MapRGB(surface->format, 0, 0, 0), layout,
                                                  static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, output);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (spans.empty()) return;
  // Only the columns drawn: the display then copies less too.
  std::vector<SDL_Rect> rects;
  for (const Rect& r : scaler_.DrawnRects()) rects.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

}  // namespace hosts

namespace hosts {

void CpuCanvas::DrawCrt(SDL_Surface* surface, const Layout& layout, bool new_surface) {
  const SDL_PixelFormat* f = surface->format;
  // The look draws 0x00RRGGBB, which is what X's 24-bit visuals use.
  if (f->Rmask != 0xFF0000 || f->Gmask != 0xFF00 || f->Bmask != 0xFF) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  uint32_t* pixels = static_cast<uint32_t*>(surface->pixels);
  // SDL gives the pitch in bytes, the renderer counts pixels: 2560 bytes are 640 pixels.
  const int pitch = surface->pitch / 4;
  const bool whole = new_surface || crt_whole_;
  crt_whole_ = false;
  // The renderer gets only the target rectangle, so the bars around it are blackened here. That
  // touches the whole surface, which is why the whole window is then updated, even if the renderer
  // reports nothing drawn.
  if (whole) {
    for (int y = 0; y < surface->h; ++y)
      std::fill(pixels + size_t(y) * pitch, pixels + size_t(y) * pitch + surface->w, 0u);
    crt_.Invalidate();
  }
  const bool drawn = crt_.Draw(picture_, layout.target, pixels, pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (drawn) {
    // Only what was drawn: the display then copies less too.
    const Rect& area = crt_.DrawnArea();
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

}  // namespace hosts
