// Nothing a user names as an input is waited on: a FIFO with no writer, or a
// device, is refused at once in one line, like a folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "hosts/content/credits_input.h"
#include "hosts/content/message_input.h"
#include "hosts/content/picture_input.h"
#include "hosts/run/printable_text.h"
#include "support/temporary_folder.h"

namespace {

using testing_support::TemporaryFolderTest;

struct Input {
  const char* name;
  // Loads `path` as that input: false with the error line.
  std::function<bool(const std::string& path, std::string& error)> load;
  const char* before_reason;  // between the path and the reason
};

const Input kInputs[] = {
    {"Picture",
     [](const std::string& path, std::string& error) {
       std::vector<std::uint8_t> pcx;
       std::string notice;
       return hosts::LoadPicture(path, pcx, error, notice);
     },
     ": "},
    {"MessageFile",
     [](const std::string& path, std::string& error) {
       std::vector<uint8_t> message;
       return hosts::LoadMessageFile(path, message, error);
     },
     ": cannot read it: "},
    {"Credits",
     [](const std::string& path, std::string& error) {
       hosts::CreditTexts lines;
       return hosts::LoadCreditsFile(path, lines, error);
     },
     ": cannot read it: "},
};

void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

class InputKindTest : public TemporaryFolderTest, public ::testing::WithParamInterface<Input> {
 protected:
  // The load's error, or a failure when it had to be freed from waiting.
  std::string ErrorFor(const std::string& path) {
    std::promise<std::string> done;
    std::future<std::string> error = done.get_future();
    std::thread loading([&] {
      std::string why;
      done.set_value(GetParam().load(path, why) ? "accepted" : why);
    });
    if (error.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "still waiting on " << path << " after 5 s";
      // A writer that comes and goes lets a blocked open and read end.
      const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    loading.join();
    return error.get();
  }
};

TEST_P(InputKindTest, AFifoWithNoWriterIsRefusedNotWaitedOn) {
  const std::string fifo = In("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ErrorFor(fifo), fifo + GetParam().before_reason + "a FIFO, not a regular file");
}

TEST_P(InputKindTest, ADeviceOrAFolderIsRefused) {
  EXPECT_EQ(ErrorFor("/dev/null"),
            std::string("/dev/null") + GetParam().before_reason + "a character device, not a regular file");
  EXPECT_EQ(ErrorFor(dir_.string()), dir_.string() + GetParam().before_reason + "a folder, not a regular file");
}

TEST_P(InputKindTest, ASymlinkToARegularFileIsRead) {
  const std::string target = In("target"), link = In("link");
  std::ofstream(target) << "x";
  std::filesystem::create_symlink(target, link);
  const std::string error = ErrorFor(link);
  // Read, so refused, if at all, for what it holds rather than what it is.
  EXPECT_EQ(error.find("regular file"), std::string::npos) << error;
}

// A name with a line end and a terminal's colour code in it is echoed on one
// line, neither moving the cursor nor colouring the screen.
TEST_P(InputKindTest, ANameWithControlCharactersIsEchoedOnOneLine) {
  const std::string name = In("board\n\x1B[31mred");
  const std::string error = ErrorFor(name);
  EXPECT_EQ(error.find_first_of("\n\x1B"), std::string::npos) << error;
  EXPECT_EQ(error, hosts::PrintablePath(name) + GetParam().before_reason + "No such file or directory");
}

INSTANTIATE_TEST_SUITE_P(Each, InputKindTest, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
