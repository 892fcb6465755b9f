// A reader that goes away, told as a failed write (EPIPE) and never as a
// signal that ends the process: POSIX's SIGPIPE held off; Windows has none.
#pragma once

#include <memory>

namespace os {

// While it lives, SIGPIPE is blocked in this thread and the threads it
// starts; one raised meanwhile is taken back at its end.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked();
  ~PipeSignalBlocked();
  PipeSignalBlocked(const PipeSignalBlocked&) = delete;
  PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

 private:
  struct Masks;
  std::unique_ptr<Masks> masks_;
};

}  // namespace os
