/*
 * Runs DOS commands in a throwaway directory that DOSBox mounts as drive C:. The constructor
 * creates the directory and copies the programs in; Run writes the configuration there and blocks
 * until the emulator ends. Output files and the DOSBox log land in the same directory, so they
 * must be read before the destructor removes it.
 */
#include "dosbox_session.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {
namespace fs = std::filesystem;

constexpr const char* kPrograms[] = {"INTRO.COM", "TESTRUN.COM", "FRAMES.COM", "STEPCOST.COM"};

// A VGA, no sound devices, no XMS/EMS/UMB: the intro sees plain
// conventional memory, and the runner can hold it back.
std::string Configuration(const fs::path& drive, const std::string& command, int cycles) {
  // The autoexec section makes the mounted directory current before the command runs. Without the
  // closing exit, DOSBox would sit at its prompt until the time limit.
  std::ostringstream conf;
  conf << "[sdl]\nfullscreen=false\noutput=surface\n"
       << "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
       << "[render]\nframeskip=0\n"
       << "[cpu]\ncore=normal\ncputype=auto\ncycles=fixed " << cycles << "\n"
       << "[mixer]\nnosound=true\n"
       << "[midi]\nmpu401=none\n"
       << "[sblaster]\nsbtype=none\n"
       << "[gus]\ngus=false\n"
       << "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
       << "[joystick]\njoysticktype=none\n"
       << "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\nserial4=disabled\n"
       << "[dos]\nxms=false\nems=false\numb=false\nkeyboardlayout=none\n"
       << "[autoexec]\nmount c \"" << drive.string() << "\"\nc:\n"
       << command << "\nexit\n";
  return conf.str();
}

// Keeps the shell from splitting a path at spaces; the path itself must not contain a single
// quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }
}  // namespace

DosboxSession::DosboxSession() {
  std::string pattern = (fs::temp_directory_path() / "intro-dos-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the real directory name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  for (const char* program : kPrograms) fs::copy_file(fs::path(INTRO_DOS_PROGRAMS_DIR) / program, dir_ / program);
}

DosboxSession::~DosboxSession() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

bool DosboxSession::Run(const std::string& command, int cycles, int time_limit_seconds) {
  // The temporary stream closes at the end of this statement, so the configuration is written out
  // before DOSBox starts.
  std::ofstream(dir_ / "dosbox.conf") << Configuration(dir_, command, cycles);
  // HOME keeps DOSBox from writing a configuration of its own elsewhere.
  const std::string shell = "cd " + Quoted(dir_) + " && HOME=" + Quoted(dir_) +
                            " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                            std::to_string(time_limit_seconds) + " " INTRO_DOSBOX " -conf dosbox.conf >dosbox.log 2>&1";
  // The result is a wait status, not an exit code. When the limit is hit, timeout exits with 124,
  // so that case also comes out as false.
  const int status = std::system(shell.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DosboxSession::PutFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::optional<std::vector<uint8_t>> DosboxSession::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  // A file that cannot be opened gives nullopt, while an empty one gives an empty vector.
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string DosboxSession::Log() const {
  const auto log = ReadFile("dosbox.log");
  return log ? std::string(log->begin(), log->end()) : std::string("(no DOSBox log)");
}

}  // namespace testing_support
