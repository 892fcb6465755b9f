// Drawing on the CPU straight into the window's own pixels, sending the
// display only the rows that changed. No vsync: each picture is shown as
// it arrives. The CRT look is drawn here too, the only place it is drawn
// in the window.
#pragma once

#include <SDL.h>

#include "hosts/display/crt_look.h"
#include "hosts/display/sharp_scaler.h"
#include "hosts/window/picture_canvas.h"

namespace hosts {

class CpuCanvas final : public PictureCanvas {
 public:
  CpuCanvas(SDL_Window* window, bool integer_scale, Look look);

  void Show(const IndexedImage& picture) override;
  void Redraw() override;
  std::string Name() const override {
    return look_ == Look::kSharp ? "cpu" : std::string("cpu (") + LookName(look_) + " look)";
  }

 private:
  void Draw();
  void DrawCrt(SDL_Surface* surface, const Layout& layout, bool new_surface);

  SDL_Window* window_;
  bool integer_scale_;
  Look look_;
  SharpScaler scaler_;
  CrtRenderer crt_;
  bool crt_whole_ = true;           // the bars too, on the next draw
  SDL_Surface* surface_ = nullptr;  // the last one drawn into
  IndexedImage picture_;
};

}  // namespace hosts
