// The desktop window: shows the monitor's picture at 4:3, letterboxed and
// sharp at any size, and toggles desktop fullscreen.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "hosts/display/image.h"
#include "hosts/window/picture_canvas.h"
#include "hosts/window/variable_refresh.h"
#include "hosts/window/window_options.h"

namespace hosts {

inline constexpr const char* kWindowTitle = "Vorlynx BBS intro";

class WindowPresenter {
 public:
  // Starts SDL's video and opens the window; nullptr, with the reason in
  // `error`, when no window can be had.
  static std::unique_ptr<WindowPresenter> Open(const WindowOptions& options, std::string& error);
  ~WindowPresenter();  // closes the window and SDL, unless the window is gone
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  void Show(const IndexedImage& picture) { canvas_->Show(picture); }
  // The last picture again, after the window changed size or was exposed.
  void Redraw() { canvas_->Redraw(); }
  void ToggleFullscreen();
  // Takes in the window system's notices; after one saying the window was
  // destroyed by someone else (on X11: xdotool windowclose), WindowGone() is true.
  void Notice(const SDL_Event& event);
  bool WindowGone() const;
  std::string ScalingName() const { return canvas_->Name(); }
  // The refresh rate of the display the window is on; 0 when unknown.
  int DisplayHz() const;
  // Whether that display can refresh at a variable rate, and the window's
  // request that it do so for this window.
  VariableRefresh DisplayVariableRefresh() const { return DetectVariableRefresh(window_); }
  void AskForVariableRefresh() { hosts::AskForVariableRefresh(window_); }
  void WaitForVsync(bool wait) { canvas_->WaitForVsync(wait); }

 private:
  WindowPresenter(SDL_Window* window, std::unique_ptr<PictureCanvas> canvas);

  SDL_Window* window_;
  std::unique_ptr<PictureCanvas> canvas_;
};

}  // namespace hosts
