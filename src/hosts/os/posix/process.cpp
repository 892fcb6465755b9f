/*
 * Answers from the kernel's process table.
 */
#include "hosts/os/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace os {

long ProcessId() { return long(::getpid()); }

// Signal 0 only probes; EPERM still means it exists.
bool ProcessExists(long id) { return ::kill(pid_t(id), 0) == 0 || errno != ESRCH; }

}  // namespace os
