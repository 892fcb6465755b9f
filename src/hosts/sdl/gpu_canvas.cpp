/*
 * Shows pictures through SDL's renderer. Show turns palette indexes into ARGB pixels in a
 * streaming texture, then DrawAndPresent scales that texture to the window. Unless the layout's
 * prescaled size equals its target, scaling takes two steps: nearest-neighbour into an
 * intermediate texture, then linear to the target. Redraw repeats the drawing from the texture
 * already uploaded. Both textures are kept until a different size is needed.
 */
#include "hosts/sdl/gpu_canvas.h"

#include <cstring>

namespace hosts {

namespace {
SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.width, r.height}; }

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
}  // namespace

std::unique_ptr<GpuCanvas> GpuCanvas::Create(SDL_Window* window, bool integer_scale) {
  // Vsync paces presentation to the user's display; without it pictures are
  // still presented only as they arrive, 70 times a second.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // The second try gives up vsync but not render targets, which the intermediate texture needs.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return nullptr;
  return std::unique_ptr<GpuCanvas>(new GpuCanvas(renderer, integer_scale));
}

GpuCanvas::GpuCanvas(SDL_Renderer* renderer, bool integer_scale) : renderer_(renderer), integer_scale_(integer_scale) {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  // 0 means no limit.
  max_texture_ = Size{info.max_texture_width ? info.max_texture_width : 16384,
                      info.max_texture_height ? info.max_texture_height : 16384};
}

GpuCanvas::~GpuCanvas() {
  // The textures go first: SDL_DestroyRenderer frees those that remain, and the pointers here
  // would then be dead.
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (source_) SDL_DestroyTexture(source_);
  SDL_DestroyRenderer(renderer_);
}

std::string GpuCanvas::Name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "gpu";
  return std::string("gpu (") + info.name + ")";
}

// Tells whether drawing ends up on the CPU, either in SDL's software renderer or in an OpenGL
// driver known by its name to rasterize in software. A renderer that cannot be queried counts as
// software; an OpenGL one that gives no name does not.
bool GpuCanvas::RastersInSoftware() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
  // Comparing six letters accepts "opengles2" as well as "opengl".
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The GL renderers leave their context current on this thread.
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(name, software)) return true;
  }
  return false;
}

void GpuCanvas::Show(const IndexedImage& picture) {
  Upload(picture);
  DrawAndPresent();
}

void GpuCanvas::Redraw() { DrawAndPresent(); }

void GpuCanvas::Upload(const IndexedImage& picture) {
  const Size size{picture.width, picture.height};
  if (source_ == nullptr || !(size == source_size_)) {
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.width,
                                size.height);
    // DrawAndPresent then shows plain black, and the null pointer makes the next upload try again.
    if (source_ == nullptr) return;
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    source_size_ = size;
  }
  for (int i = 0; i < 256; ++i) {
    const Rgb8& c = picture.palette[i];
    // An opaque ARGB word: red 0x12, green 0x34 and blue 0x56 become 0xFF123456.
    palette_rgb_[i] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < size.height; ++y) {
    const uint8_t* in = &picture.pixels[size_t(y) * size.width];
    // Rows are stepped by the pitch in bytes, which may be more than four times the width.
    uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * pitch);
    for (int x = 0; x < size.width; ++x) out[x] = palette_rgb_[in[x]];
  }
  SDL_UnlockTexture(source_);
}

// Returns the intermediate texture, made anew when the size changes. If that fails the result is
// null: DrawAndPresent then scales the source straight to the window, and the next call tries
// again.
SDL_Texture* GpuCanvas::PrescaledTexture(Size size) {
  if (prescaled_ && size == prescaled_size_) return prescaled_;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width,
                                 size.height);
  if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  prescaled_size_ = size;
  return prescaled_;
}

void GpuCanvas::DrawAndPresent() {
  SDL_SetRenderTarget(renderer_, nullptr);
  // Black fills whatever part of the window the target leaves free, and the whole window before
  // the first upload.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (source_) {
    Size output;
    SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
    const Layout layout =
        integer_scale_ ? IntegerLayout(output, source_size_) : SmoothLayout(output, source_size_, max_texture_);
    const SDL_Rect target = ToSdl(layout.target);
    // Whole blocks already: nearest-neighbour straight to the window.
    SDL_Texture* prescaled =
        layout.prescaled == Size{target.w, target.h} ? nullptr : PrescaledTexture(layout.prescaled);
    if (prescaled) {
      // Each copy scales by the mode of the texture it reads: nearest for the source, linear for
      // the intermediate one. The target must go back to the window before the second copy, or the
      // texture would be drawn into itself.
      SDL_SetRenderTarget(renderer_, prescaled);
      SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, prescaled, nullptr, &target);
    } else {
      SDL_RenderCopy(renderer_, source_, nullptr, &target);
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace hosts
