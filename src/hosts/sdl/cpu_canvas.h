// Drawing on the CPU straight into the window's own pixels, sending the
// display only the rows that changed. No vsync: each picture is shown as
// it arrives.
#pragma once

#include <SDL.h>

#include "hosts/sdl/picture_canvas.h"
#include "hosts/display/sharp_scaler.h"

namespace hosts {

class CpuCanvas final : public PictureCanvas {
 public:
  CpuCanvas(SDL_Window* window, bool integer_scale);

  void Show(const IndexedImage& picture) override;
  void Redraw() override;
  std::string Name() const override { return "cpu"; }

 private:
  void Draw();

  SDL_Window* window_;
  bool integer_scale_;
  SharpScaler scaler_;
  SDL_Surface* surface_ = nullptr;  // the last one drawn into
  IndexedImage picture_;
};

}  // namespace hosts
