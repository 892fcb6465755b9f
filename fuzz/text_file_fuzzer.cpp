// libFuzzer target for the text readers through their file entry points, as
// a user's --message-file and --credits: each input is written to a file in
// memory and read by name. Either the reader refuses in one line naming the
// file, or what it gives is within its limits; and what an editor adds (a
// byte-order mark before, an empty line after) changes nothing, and the
// credit lines shown again as UTF-8 read back as the same codes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/content.h"
#include "hosts/content/credits_input.h"
#include "hosts/content/message_input.h"
#include "hosts/content/text_file.h"
#include "hosts/display/cp437.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A file holding `bytes`, named as any other; closed with the object.
class MemoryFile {
 public:
  explicit MemoryFile(const std::string& bytes) : fd_(memfd_create("fuzz", MFD_CLOEXEC)) {
    Require(fd_ >= 0);
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      Require(n > 0);
      done += size_t(n);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { close(fd_); }
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

bool OneLineNaming(const std::string& error, const std::string& path) {
  return error.compare(0, path.size() + 2, path + ": ") == 0 && error.find('\n') == std::string::npos;
}

struct Credits {
  bool ok;
  hosts::CreditTexts lines;
};

Credits ReadCredits(const std::string& bytes) {
  const MemoryFile file(bytes);
  Credits read{};
  std::string error;
  read.ok = hosts::LoadCreditsFile(file.path(), read.lines, error);
  if (read.ok) {
    for (const std::string& line : read.lines) Require(line.size() <= assets::kCreditColumns);
  } else {
    Require(OneLineNaming(error, file.path()));
  }
  return read;
}

struct Message {
  bool ok;
  std::vector<uint8_t> text;
};

Message ReadMessage(const std::string& bytes) {
  const MemoryFile file(bytes);
  Message read{};
  std::string error;
  read.ok = hosts::LoadMessageFile(file.path(), read.text, error);
  if (read.ok) {
    Require(!read.text.empty() && read.text.size() <= assets::kLongestMessage);
    for (uint8_t c : read.text) Require(c >= 32 && c <= 126);
  } else {
    Require(OneLineNaming(error, file.path()));
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string mark = "\xEF\xBB\xBF";
  const Message message = ReadMessage(bytes);
  const Credits credits = ReadCredits(bytes);

  // What an editor adds, where the file still fits and means the same
  // without it: one mark (a second would be a character), one more line
  // end (after a lone carriage return it would make a line end of it).
  const bool room = size + mark.size() + 2 <= hosts::kLargestTextFile;
  if (room && bytes.compare(0, mark.size(), mark) != 0) {
    const Message marked_message = ReadMessage(mark + bytes);
    Require(marked_message.ok == message.ok && marked_message.text == message.text);
    const Credits marked = ReadCredits(mark + bytes);
    Require(marked.ok == credits.ok && marked.lines == credits.lines);
  }
  if (room && (bytes.empty() || bytes.back() != '\r')) {
    const Credits longer = ReadCredits(bytes + (bytes.empty() || bytes.back() == '\n' ? "\n" : "\n\n"));
    Require(longer.ok == credits.ok && longer.lines == credits.lines);
  }
  // The lines as the screen shows them, typed again, are the same codes.
  if (credits.ok) {
    std::string shown;
    for (const std::string& line : credits.lines) {
      for (const char code : line) shown += hosts::Utf8(hosts::Cp437Character(uint8_t(code)));
      shown += "\n";
    }
    const Credits again = ReadCredits(shown);
    Require(again.ok && again.lines == credits.lines);
  }
  return 0;
}
