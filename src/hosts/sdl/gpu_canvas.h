// Drawing through SDL's renderer: the picture is enlarged by whole factors
// into a texture with nearest-neighbour, which is then filtered linearly
// into the 4:3 target; presents wait for the display's vsync.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "hosts/display/display_layout.h"
#include "hosts/sdl/picture_canvas.h"

namespace hosts {

class GpuCanvas final : public PictureCanvas {
 public:
  // nullptr, with SDL's error pending, when the window has no renderer.
  static std::unique_ptr<GpuCanvas> Create(SDL_Window* window, bool integer_scale);
  ~GpuCanvas() override;
  GpuCanvas(const GpuCanvas&) = delete;
  GpuCanvas& operator=(const GpuCanvas&) = delete;

  void Show(const IndexedImage& picture) override;
  void Redraw() override;
  std::string Name() const override;
  void WaitForVsync(bool wait) override { SDL_RenderSetVSync(renderer_, wait ? 1 : 0); }
  // True when the renderer is only a software rasteriser, which spends far
  // more CPU on filtered texture draws than the CPU canvas does.
  bool RastersInSoftware() const;

 private:
  GpuCanvas(SDL_Renderer* renderer, bool integer_scale);
  void Upload(const IndexedImage& picture);
  void DrawAndPresent();
  SDL_Texture* PrescaledTexture(Size size);

  SDL_Renderer* renderer_;
  bool integer_scale_;
  Size max_texture_;
  SDL_Texture* source_ = nullptr;  // the picture as it is, RGB
  Size source_size_;
  SDL_Texture* prescaled_ = nullptr;  // enlarged by whole factors
  Size prescaled_size_;
  std::vector<uint32_t> palette_rgb_ = std::vector<uint32_t>(256);
};

}  // namespace hosts
