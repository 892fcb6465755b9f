// A file that carries its name only once all of it is on disk: it is
// written under a temporary name in the same folder, checked after flush
// and close, and then renamed. A failure leaves no file behind, neither a
// truncated one under the name nor the temporary one. Through a symbolic
// link the file it leads to is written so, and the link stays; a FIFO, a
// character device or a terminal is written directly (output_target.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

class OutputFile {
 public:
  // Creates the temporary file; Error() tells why it could not be.
  explicit OutputFile(std::string path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once anything has failed; later writes are ignored.
  bool Write(const void* data, size_t size);
  // Writes out, closes and renames; "" or the reason (strerror's words).
  std::string Commit();
  // "" while all is well.
  const std::string& Error() const { return error_; }

 private:
  bool Flush();
  void Fail(int error_number);
  void Discard();

  std::string path_;
  bool stream_ = false;  // written directly, nothing to rename or remove
  std::string temporary_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::string error_;
};

// The name that asks for standard output where a text output is named.
inline constexpr const char* kStandardOutputName = "-";

// The whole of `contents` as the file `path`; "" or the reason.
std::string WriteWholeFile(const std::string& path, std::string_view contents);

}  // namespace hosts
