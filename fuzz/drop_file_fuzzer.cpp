// libFuzzer target for the drop-file readers, DOOR32.SYS and DOOR.SYS, as a
// board or a stranger may write them: each either gives values within the
// lines' limits or refuses in one printable line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/door/drop_file.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hosts::DropFile file;
  std::string error;
  if (hosts::ParseDropFile(text, hosts::kLargestDescriptor, file, error)) {
    Require(error.empty());
    Require(file.handle <= hosts::kLargestDescriptor);
    Require(file.baud <= 10'000'000);
    Require(file.minutes.has_value() && *file.minutes <= 100'000);
    Require(file.comm_type == hosts::CommType::kLocal || file.comm_type == hosts::CommType::kSerial ||
            file.comm_type == hosts::CommType::kTelnet);
  } else {
    Require(!error.empty());
    // One line, nothing a terminal would act on (names keep their UTF-8).
    for (const char c : error) Require(uint8_t(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
