// Drawing with OpenGL: the picture goes to the GPU as a texture of its own
// size and one fragment shader computes every output pixel of the 4:3
// target, in either look: sharp blocks (the whole-factor enlargement
// filtered linearly, as the CPU scaler draws it) or the CRT look's scan
// lines. Presents wait for the display's vsync unless told otherwise.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/display/crt_look.h"
#include "hosts/display/display_layout.h"
#include "hosts/window/gl_functions.h"
#include "hosts/window/picture_canvas.h"

namespace hosts {

class GpuCanvas final : public PictureCanvas {
 public:
  // Sets the context SDL is to make and returns the flag for a window that
  // can have one; call before creating the window.
  static Uint32 PrepareWindow();
  // On a window created with PrepareWindow()'s flag: nullptr, with the
  // reason in `error`, when no OpenGL 2 context or shader can be had.
  static std::unique_ptr<GpuCanvas> Create(SDL_Window* window, bool integer_scale, Look look, std::string& error);
  ~GpuCanvas() override;
  GpuCanvas(const GpuCanvas&) = delete;
  GpuCanvas& operator=(const GpuCanvas&) = delete;

  void Show(const IndexedImage& picture) override;
  void Redraw() override;
  std::string Name() const override;
  void WaitForVsync(bool wait) override { SDL_GL_SetSwapInterval(wait ? 1 : 0); }
  // True when GL is only a software rasteriser, which spends far more CPU
  // on the shaders than the CPU canvas does.
  bool RastersInSoftware() const;

 private:
  GpuCanvas(SDL_Window* window, SDL_GLContext context, bool integer_scale, Look look);
  // The shader program and the quad; empty, or why not.
  std::string Build();
  void Upload(const IndexedImage& picture);
  void DrawAndPresent();

  SDL_Window* window_;
  SDL_GLContext context_;
  GlFunctions gl_;
  bool integer_scale_;
  Look look_;
  std::string renderer_;  // GL's name for itself
  GLuint program_ = 0;
  GLuint quad_ = 0;
  GLuint texture_ = 0;
  GLint source_at_ = -1, target_size_at_ = -1, origin_at_ = -1, prescaled_at_ = -1, per_row_at_ = -1;
  Size source_size_;              // of the texture; 0 before the first picture
  std::vector<uint32_t> pixels_;  // the picture in RGBA bytes
};

}  // namespace hosts
