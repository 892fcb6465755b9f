#include "hosts/door/door_connection.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/exit_status.h"

namespace hosts {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// Within a budget, a slice is at most this long.
constexpr size_t kLargestSlice = 512;
// The budget saves up at most this much for a burst.
constexpr double kBurstSeconds = 0.1;
constexpr size_t kSmallestBurst = 64;
// Within a budget, bytes go in slices of about this long, not one by one.
constexpr double kSliceSeconds = 0.02;
// How often the kernel's queue is looked at while it holds back output.
constexpr std::chrono::milliseconds kLook{10};
}  // namespace

DoorConnection::DoorConnection(DoorHandle input, DoorHandle output, bool telnet, uint32_t baud,
                               std::chrono::milliseconds stall_limit, std::ostream& log)
    : io_(input, output),
      telnet_(telnet),
      bytes_per_second_(baud / 10.0),  // 8 data bits, a start and a stop bit
      stall_limit_(stall_limit),
      log_(log),
      refilled_(Clock::now()),
      progressed_(Clock::now()) {}

DoorConnection::~DoorConnection() { Restore(); }

void DoorConnection::Open() {
  if (opened_) return;
  io_.Open();
  signals_.Hold();
  opened_ = true;
}

void DoorConnection::Restore() {
  if (!opened_) return;
  opened_ = false;
  io_.Restore();
  signals_.Release();
}

void DoorConnection::Queued(std::string_view bytes, bool whole) {
  if (bytes.empty()) return;
  if (Unsent() == 0) {
    queued_.clear(), units_.clear(), sent_ = 0;
    if (last_pending_ == 0) progressed_ = Clock::now();
  }
  units_.push_back(Unit{queued_.size(), whole});
  queued_ += bytes;
}

void DoorConnection::Send(std::string_view bytes) { Queued(telnet_ ? EscapeTelnet(bytes) : std::string(bytes), false); }

void DoorConnection::SendCommand(std::string_view command) { Queued(command, true); }

void DoorConnection::Look(size_t pending, Clock::time_point now) {
  window_.Observe(pending, now, io_.RoundTrip());
  Watch(pending, now);
}

size_t DoorConnection::Pending() { return io_.Pending(); }

bool DoorConnection::Idle() {
  if (Unsent() != 0) return false;
  const size_t pending = Pending();
  const auto now = Clock::now();
  Look(pending, now);
  return window_.Room(pending) > 0;
}

size_t DoorConnection::Budget(double seconds) const {
  const size_t link = window_.Window();
  if (bytes_per_second_ <= 0) return link;
  return std::min(link, std::max<size_t>(1, size_t(bytes_per_second_ * seconds)));
}

void DoorConnection::DropUnsent() {
  if (Unsent() == 0) return;
  // The unit that was being sent; the ones after it go whole.
  auto unit =
      std::upper_bound(units_.begin(), units_.end(), sent_, [](size_t at, const Unit& u) { return at < u.start; }) - 1;
  const size_t end = unit + 1 == units_.end() ? queued_.size() : (unit + 1)->start;
  size_t cut = unit->start;
  if (unit->whole && sent_ > unit->start) {
    cut = end;
  } else {
    // Forward from the unit's start, a sequence or doubled 0xFF at a time.
    while (cut < sent_) {
      if (queued_[cut] == '\x1b' && cut + 1 < end && queued_[cut + 1] == '[') {
        cut += 2;
        while (cut < end && !(queued_[cut] >= '@' && queued_[cut] <= '~')) ++cut;
        ++cut;
      } else {
        cut += telnet_ && uint8_t(queued_[cut]) == 0xFF ? 2 : 1;
      }
    }
    cut = std::min(cut, end);
  }
  queued_.resize(cut);
  units_.erase(
      std::upper_bound(units_.begin(), units_.end(), cut, [](size_t at, const Unit& u) { return at <= u.start; }),
      units_.end());
}

void DoorConnection::Refill() {
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - refilled_).count();
  refilled_ = now;
  const double most = std::max(double(kSmallestBurst), bytes_per_second_ * kBurstSeconds);
  tokens_ = std::min(most, tokens_ + seconds * bytes_per_second_);
}

void DoorConnection::Lost(const std::string& why) {
  Restore();
  log_ << "intro: the caller's connection was lost (" << why << "); ending the door\n";
  log_.flush();
  // Runs no destructors and flushes no streams, hence the explicit Restore and flush before it.
  std::_Exit(exit_status::kConnectionLost);
}

void DoorConnection::Watch(size_t pending, Clock::time_point now) {
  if (Unsent() == 0 && pending == 0) {
    progressed_ = now;
  } else if (pending < last_pending_) {
    progressed_ = now;
  } else if (now - progressed_ >= stall_limit_) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(stall_limit_).count();
    Lost("the caller has taken nothing for " + std::to_string(seconds) + " s");
  }
  last_pending_ = pending;
}

void DoorConnection::SendSome(size_t most) {
  const size_t length = std::min({Unsent(), most, io_.LargestWrite()});
  if (length == 0) return;
  std::string error;
  const long n = io_.Write(queued_.data() + sent_, length, error);
  if (n < 0) Lost(error);
  if (n == 0) return;
  const auto now = Clock::now();
  sent_ += size_t(n);
  window_.Wrote(size_t(n), now);
  progressed_ = now;
  if (bytes_per_second_ > 0) tokens_ -= double(n);
}

void DoorConnection::TakeInput(std::string& keys) {
  std::string bytes, error;
  switch (io_.TakeInput(bytes, error)) {
    case DoorIo::Read::kSome: keys += telnet_ ? telnet_reader_.Keys(bytes) : bytes; return;
    case DoorIo::Read::kNone: return;
    // The caller has said all they will (a half-close, the end of a pipe);
    // whether they still read shows when the door writes.
    case DoorIo::Read::kEnded: input_ended_ = true; return;
    case DoorIo::Read::kFailed: Lost(error);
  }
}

std::string DoorConnection::WaitUntil(Clock::time_point deadline) {
  std::string keys;
  for (bool first = true;; first = false) {
    if (DoorSignals::Waiting()) return keys;
    const auto now = Clock::now();
    // At least one look, so that a deadline already past still sends and reads.
    if (!keys.empty() || (!first && now >= deadline)) return keys;
    Refill();
    const size_t pending = Pending();
    Look(pending, now);
    const size_t room = window_.Room(pending);
    const double slice = std::min(double(std::min(Unsent(), room)),
                                  std::clamp(bytes_per_second_ * kSliceSeconds, 1.0, double(kLargestSlice)));
    const bool may_send = Unsent() > 0 && room > 0 && (bytes_per_second_ <= 0 || tokens_ >= slice);
    auto left = std::chrono::duration_cast<nanoseconds>(deadline - now);
    // Held back by the kernel's queue: until the next look at it. By the
    // budget: until it allows the next slice.
    if (Unsent() > 0 && room == 0) left = std::min<nanoseconds>(left, kLook);
    if (Unsent() > 0 && room > 0 && !may_send)
      left = std::min(left, nanoseconds(int64_t((slice - tokens_) / bytes_per_second_ * 1e9) + 1));
    DoorIo::Ready ready;
    std::string error;
    if (!io_.Wait(!input_ended_, may_send, left, ready, error)) Lost(error);
    if (ready.input) TakeInput(keys);
    if (ready.room) SendSome(bytes_per_second_ > 0 ? std::min(room, size_t(tokens_)) : room);
    if (ready.closed) Lost("the output was closed");
  }
}

void DoorConnection::Drain(Clock::time_point until, bool until_read) {
  for (;;) {
    if (DoorSignals::Waiting()) return;
    const auto now = Clock::now();
    if (now >= until) return;
    const size_t pending = Pending();
    Look(pending, now);
    if (Unsent() == 0 && (until_read ? pending == 0 : io_.Handed())) return;
    const auto timeout = std::min(std::chrono::duration_cast<nanoseconds>(until - now),
                                  Unsent() ? nanoseconds(stall_limit_) : nanoseconds(kLook));
    DoorIo::Ready ready;
    std::string error;
    if (!io_.Wait(false, Unsent() > 0, timeout, ready, error)) Lost(error);
    if (ready.room) SendSome(SIZE_MAX);
    if (ready.closed) Lost("the output was closed");
  }
}

}  // namespace hosts
