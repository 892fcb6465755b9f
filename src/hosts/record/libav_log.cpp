/*
 * Captures libav's log in one string shared by the whole process: KeepErrors overwrites it with
 * each error line, and LibavFailure takes it out to complete a message.
 * RouteLibavLogToErrorCapture has to run before the calls whose errors are wanted.
 */
#include "hosts/record/libav_log.h"

#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace hosts {

namespace {
std::mutex last_error_mutex;
std::string last_error;

void KeepErrors(void* context, int level, const char* format, va_list arguments) {
  // Higher levels are less severe, so warnings and progress stop here.
  if (level > AV_LOG_ERROR) return;
  char line[512];
  int print_prefix = 1;
  av_log_format_line(context, level, format, arguments, line, sizeof line, &print_prefix);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return;
  // libav may log from its worker threads, hence the lock.
  const std::lock_guard lock(last_error_mutex);
  last_error = text;
}
}  // namespace

void RouteLibavLogToErrorCapture() { av_log_set_callback(KeepErrors); }

std::string TakeLibavError() {
  const std::lock_guard lock(last_error_mutex);
  std::string text;
  // Swapping empties the store, so a detail is not reported again with a later, unrelated failure.
  text.swap(last_error);
  return text;
}

std::string LibavFailure(const std::string& what, int code) {
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, reason, sizeof reason);
  std::string message = what + ": " + reason;
  const std::string detail = TakeLibavError();
  if (!detail.empty()) message += " (" + detail + ")";
  return message;
}

}  // namespace hosts
