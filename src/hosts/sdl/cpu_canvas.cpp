/*
 * Scales the picture in software into the window's surface and sends only the rectangles drawn to
 * the display. Show keeps a copy of the picture so that Redraw can draw it again without being
 * given one. What the scaler holds from earlier drawing must be invalidated whenever the surface
 * may no longer show it.
 */
#include "hosts/sdl/cpu_canvas.h"

#include <climits>
#include <vector>

namespace hosts {

CpuCanvas::CpuCanvas(SDL_Window* window, bool integer_scale) : window_(window), integer_scale_(integer_scale) {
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
  Draw();
}

void CpuCanvas::Draw() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // The scaler writes 32-bit pixels, so a surface of another depth is left alone, as is the window
  // before the first picture.
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || picture_.pixels.empty()) return;
  // SDL replaces the surface when the window is resized, and the new one lacks the rows drawn
  // earlier.
  if (surface != surface_) scaler_.Invalidate();
  surface_ = surface;
  PixelLut lut;
  for (int i = 0; i < 256; ++i) {
    const Rgb8& c = picture_.palette[i];
    lut[i] = SDL_MapRGB(surface->format, c[0], c[1], c[2]);
  }
  const Size output{surface->w, surface->h};
  const Size source{picture_.width, picture_.height};
  const Layout layout = integer_scale_ ? IntegerLayout(output, source) : SmoothLayout(output, source, {INT_MAX, INT_MAX});
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const std::vector<RowSpan> spans =
      scaler_.Draw(picture_, lut, SDL_MapRGB(surface->format, 0, 0, 0), layout, static_cast<uint32_t*>(surface->pixels),
                   surface->pitch / 4, output);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (spans.empty()) return;
  // Only the columns drawn: the display then copies less too.
  std::vector<SDL_Rect> rects;
  for (const Rect& r : scaler_.DrawnRects()) rects.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

}  // namespace hosts
