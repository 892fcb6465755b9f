// Windows' device names as an input (a picture, a message, the credits):
// refused at once in one line as a device, in any folder and with any
// extension, never opened and read (CON would wait for the console's
// keys); a folder as well.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "hosts/content/credits_input.h"
#include "hosts/content/message_input.h"
#include "hosts/content/picture_input.h"
#include "support/temporary_folder.h"

namespace {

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

class WindowsInputKindTest : public testing_support::TemporaryFolderTest, public ::testing::WithParamInterface<Input> {
 protected:
  // The load's error, or a failure when it still waits after 5 s (it is
  // then left to end with the test's process).
  std::string ErrorFor(const std::string& path) {
    auto loading = std::make_shared<std::promise<std::string>>();
    std::future<std::string> error = loading->get_future();
    std::thread([loading, path, load = GetParam().load] {
      std::string why;
      loading->set_value(load(path, why) ? "accepted" : why);
    }).detach();
    if (error.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "still waiting on " << path << " after 5 s";
      return "";
    }
    return error.get();
  }
};

TEST_P(WindowsInputKindTest, ADeviceNameOrAFolderIsRefusedAtOnce) {
  const std::string device = std::string(GetParam().before_reason) + "a character device, not a regular file";
  for (const std::string& name :
       {std::string("NUL"), std::string("CON"), std::string("con.txt"), In("COM1.pcx"), In("lpt9")})
    EXPECT_EQ(ErrorFor(name), name + device);
  EXPECT_EQ(ErrorFor(dir_.string()), dir_.string() + GetParam().before_reason + "a folder, not a regular file");
}

INSTANTIATE_TEST_SUITE_P(Each, WindowsInputKindTest, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
