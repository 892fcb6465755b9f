#include "hosts/window/window_presenter.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "hosts/display/display_layout.h"
#include "hosts/window/cpu_canvas.h"
#include "hosts/window/display_problem.h"
#include "hosts/window/gpu_canvas.h"
#include "hosts/window/window_system.h"

namespace hosts {

namespace {
Size UsableDesktop() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return Size{1280, 960};
  return Size{bounds.w, bounds.h};
}

// SDL falls back on drivers that draw nowhere; only a user who names one
// in SDL_VIDEODRIVER gets it.
bool ShowsOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool nowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  return !nowhere || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// By default the GPU, unless there is no graphics hardware to draw with.
bool TriesGpu(const WindowOptions& options) {
  return options.scaling == Scaling::kGpu || (options.scaling == Scaling::kAuto && MayHaveGraphicsHardware());
}

SDL_Window* NewWindow(const WindowOptions& options, Uint32 extra_flags) {
  const Size size = DefaultWindowSize(UsableDesktop(), options.integer_scale);
  // Hidden until the canvas is chosen: a window that turns out to have no
  // use for OpenGL is replaced, and should never be seen.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extra_flags;
  if (options.start_fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
}

// The GPU canvas on an OpenGL window, where one can be had and is worth
// it; else nothing, no window, and one line on stderr when OpenGL failed.
std::unique_ptr<PictureCanvas> GpuWindow(const WindowOptions& options, SDL_Window*& window) {
  std::string why;
  window = NewWindow(options, GpuCanvas::PrepareWindow());
  std::unique_ptr<GpuCanvas> gpu;
  if (window == nullptr) {
    why = std::string("no OpenGL window: ") + SDL_GetError();
  } else {
    gpu = GpuCanvas::Create(window, options.integer_scale, options.look, why);
  }
  // A software rasteriser spends far more CPU than the CPU canvas.
  if (gpu && (options.scaling == Scaling::kGpu || !gpu->RastersInSoftware())) return gpu;
  gpu.reset();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (!why.empty()) std::cerr << "intro: " << why << "; drawing on the CPU\n";
  return nullptr;
}

// `window` is the one the canvas draws on, or nullptr with SDL's error.
std::unique_ptr<PictureCanvas> ChooseCanvas(const WindowOptions& options, SDL_Window*& window) {
  if (TriesGpu(options)) {
    if (std::unique_ptr<PictureCanvas> gpu = GpuWindow(options, window)) return gpu;
  }
  window = NewWindow(options, 0);
  if (window == nullptr) return nullptr;
  return std::make_unique<CpuCanvas>(window, options.integer_scale, options.look);
}
}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open(const WindowOptions& options, std::string& error) {
  // Ctrl+C and SIGINT are the PC's Ctrl-Break, not a request to quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  PrepareWindowSystem();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string sdl_error = SDL_GetError();
    ReleaseWindowSystem();
    error = DisplayProblem(sdl_error);
    return nullptr;
  }
  if (!ShowsOnADisplay()) {
    error =
        DisplayProblem(std::string("SDL found no display, only its ") + SDL_GetCurrentVideoDriver() + " video driver");
    SDL_Quit();
    ReleaseWindowSystem();
    return nullptr;
  }
  SDL_Window* window = nullptr;
  std::unique_ptr<PictureCanvas> canvas = ChooseCanvas(options, window);
  if (canvas == nullptr) {
    error = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    ReleaseWindowSystem();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  SDL_ShowWindow(window);
  if (options.start_fullscreen) SDL_ShowCursor(SDL_DISABLE);
  return std::unique_ptr<WindowPresenter>(new WindowPresenter(window, std::move(canvas)));
}

WindowPresenter::WindowPresenter(SDL_Window* window, std::unique_ptr<PictureCanvas> canvas)
    : window_(window), canvas_(std::move(canvas)) {
  WatchWindow(window_);
}

WindowPresenter::~WindowPresenter() {
  ExpectWindowGone();
  if (WindowGone()) {
    // SDL would hide the window first and wait for ever for the server to
    // say it was unmapped; the process ends right after this.
    static_cast<void>(canvas_.release());
    return;
  }
  canvas_.reset();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowPresenter::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
}

void WindowPresenter::Notice(const SDL_Event& event) { NoticeWindowSystemEvent(event); }

int WindowPresenter::DisplayHz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool WindowPresenter::WindowGone() const { return WatchedWindowGone(); }

}  // namespace hosts
