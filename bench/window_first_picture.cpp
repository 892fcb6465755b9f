// How long a window takes to show its first picture: from the fork before
// exec to the first non-black pixel on a private Xvfb's screen, found by
// reading the whole screen through shared memory as fast as the server
// answers. The programs named are run in turn (run 1 of each, then run 2 of
// each, ...), so that a busy machine weighs on all of them alike, with a
// minimal SDL window of this program's own as the floor. Then exec to exit
// of each program's --version and of /bin/true: what loading costs.
//
//   window_first_picture RUNS PROGRAM... [-- ARGS]
//
// ARGS go to every PROGRAM (not to the floor). The floor, run as
// `window_first_picture --floor`, prints when it reached each step of its
// start to stderr, which the tool shows for its first run.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr double kRunTimeoutSeconds = 10;  // one run's bound; the tool gives up after it

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "window_first_picture: %s\n", why.c_str());
  std::exit(1);
}

// The floor: an SDL window drawn through its window surface, one grey picture.
// Prints each step's time since the exec, taken from FIRST_PICTURE_START.
int Floor() {
  const char* start_text = std::getenv("FIRST_PICTURE_START");
  const double start = start_text ? std::atof(start_text) : Now();
  std::vector<std::pair<const char*, double>> steps = {{"main", Now()}};
  // The window's own CPU path: SDL's X11 shared-memory surface, no renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  steps.push_back({"SDL_Init", Now()});
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 720, 0);
  if (!window) return 1;
  steps.push_back({"window", Now()});
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return 1;
  steps.push_back({"surface", Now()});
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 170, 170, 170));
  SDL_UpdateWindowSurface(window);
  steps.push_back({"present", Now()});
  std::string line = "floor's steps after exec:";
  for (const auto& [name, at] : steps)
    line += " " + std::string(name) + " " + std::to_string(int((at - start) * 1000 + 0.5)) + " ms";
  std::fprintf(stderr, "%s\n", line.c_str());
  for (;;) {
    SDL_Event event;
    while (SDL_WaitEvent(&event))
      if (event.type == SDL_QUIT) return 0;
  }
}

pid_t Spawn(const std::vector<std::string>& command, const std::string& display, double start, bool keep_stderr) {
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("FIRST_PICTURE_START", std::to_string(start).c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    if (!keep_stderr) dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Xvfb on a display it picks itself, black, reached only through its socket.
struct Server {
  pid_t pid = -1;
  std::string display;
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

void StartServer(Server& server) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) Fail("pipe failed");
  server.pid = fork();
  if (server.pid == 0) {
    close(pipe_fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(pipe_fds[1]);
    const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  pollfd wait_for{pipe_fds[0], POLLIN, 0};
  char number[32] = {};
  if (poll(&wait_for, 1, 10000) != 1 || read(pipe_fds[0], number, sizeof number - 1) <= 0)
    Fail("Xvfb did not start within 10 s");
  close(pipe_fds[0]);
  server.display = ":" + std::string(number, strcspn(number, "\n"));
}

// The whole screen, read through shared memory.
struct ScreenReader {
  Display* display = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};

  explicit ScreenReader(const std::string& name) {
    display = XOpenDisplay(name.c_str());
    if (!display) Fail("cannot open " + name);
    if (!XShmQueryExtension(display)) Fail("the server has no MIT-SHM");
    const int screen = DefaultScreen(display);
    image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, nullptr,
                            &shm, kScreenWidth, kScreenHeight);
    shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(display, &shm);
    XSync(display, False);
    shmctl(shm.shmid, IPC_RMID, nullptr);  // freed once both have let go
  }
  ~ScreenReader() {
    XShmDetach(display, &shm);
    XDestroyImage(image);
    shmdt(shm.shmaddr);
    XCloseDisplay(display);
  }

  // Whether any pixel is not black; `seen` the first such, 0xRRGGBB.
  bool ShowsAnything(uint32_t* seen = nullptr) {
    XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes);
    const auto* words = reinterpret_cast<const uint32_t*>(image->data);
    const size_t count = size_t(image->bytes_per_line) / 4 * image->height;
    for (size_t i = 0; i < count; ++i)
      if (words[i] & 0xffffff) {
        if (seen) *seen = words[i] & 0xffffff;
        return true;
      }
    return false;
  }
};

// Milliseconds from the fork to the first non-black pixel.
double FirstPicture(ScreenReader& screen, const Server& server, const std::vector<std::string>& command,
                    bool show_stderr, bool show_pixel) {
  const double deadline = Now() + kRunTimeoutSeconds;
  while (screen.ShowsAnything())
    if (Now() > deadline) Fail("the screen did not go black again after the last run");
  const double start = Now();
  const pid_t pid = Spawn(command, server.display, start, show_stderr);
  double shown = 0;
  while (!shown) {
    uint32_t seen = 0;
    if (screen.ShowsAnything(&seen)) {
      shown = Now();
      if (show_pixel) std::fprintf(stderr, "%s: first pixel #%06x\n", command[0].c_str(), seen);
    }
    int status;
    if (!shown && waitpid(pid, &status, WNOHANG) == pid) Fail(command[0] + " ended before showing anything");
    if (!shown && Now() > start + kRunTimeoutSeconds) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      Fail(command[0] + " showed nothing within 10 s");
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return (shown - start) * 1000;
}

double ExecToExit(const std::vector<std::string>& command, const std::string& display) {
  const double start = Now();
  const pid_t pid = Spawn(command, display, start, false);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(command[0] + " --version failed");
  return (Now() - start) * 1000;
}

std::string Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
  char text[96];
  std::snprintf(text, sizeof text, "median %5.1f ms (%.1f-%.1f) of %zu", median, ms.front(), ms.back(), ms.size());
  return text;
}

double LoadAverage() {
  double load = -1;
  if (FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(file, "%lf", &load) != 1) load = -1;
    std::fclose(file);
  }
  return load;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--floor") return Floor();
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_first_picture RUNS PROGRAM... [-- ARGS]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  if (runs < 1) Fail("RUNS must be 1 or more");
  std::vector<std::string> programs, args;
  bool in_args = false;
  for (int i = 2; i < argc; ++i) {
    if (!in_args && std::string(argv[i]) == "--") {
      in_args = true;
    } else {
      (in_args ? args : programs).push_back(argv[i]);
    }
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) Fail("cannot find this program");
  signal(SIGPIPE, SIG_IGN);
  Server server;
  StartServer(server);
  ScreenReader screen(server.display);

  std::vector<std::vector<std::string>> commands;
  for (const std::string& program : programs) {
    std::vector<std::string> command = {program};
    command.insert(command.end(), args.begin(), args.end());
    commands.push_back(command);
  }
  commands.push_back({self, "--floor"});
  std::vector<std::vector<double>> pictures(commands.size()), exits(programs.size() + 1);
  const double load_before = LoadAverage();
  for (int run = 0; run < runs; ++run) {
    for (size_t i = 0; i < commands.size(); ++i)
      pictures[i].push_back(FirstPicture(screen, server, commands[i], run == 0 && i + 1 == commands.size(), run == 0));
    for (size_t i = 0; i <= programs.size(); ++i)
      exits[i].push_back(ExecToExit(i < programs.size() ? std::vector<std::string>{programs[i], "--version"}
                                                        : std::vector<std::string>{"/bin/true"},
                                    server.display));
  }
  std::printf("exec to first non-black pixel, %dx%d Xvfb, load average %.1f before, %.1f after:\n", kScreenWidth,
              kScreenHeight, load_before, LoadAverage());
  for (size_t i = 0; i < commands.size(); ++i)
    std::printf("  %s  %s\n", Summary(pictures[i]).c_str(),
                i < programs.size() ? commands[i][0].c_str() : "minimal SDL window (window surface)");
  std::printf("exec to exit:\n");
  for (size_t i = 0; i <= programs.size(); ++i)
    std::printf("  %s  %s\n", Summary(exits[i]).c_str(),
                i < programs.size() ? (programs[i] + " --version").c_str() : "/bin/true");
  return 0;
}
