/*
 * Filters telnet commands out of what the caller sends and doubles 0xFF in what the door sends.
 * Keys runs a state machine one byte at a time, and its state lives in the reader, so one
 * TelnetReader must see a connection's input in order.
 */
#include "hosts/door/telnet.h"

#include <cstdint>

namespace hosts {

namespace {
constexpr uint8_t kIac = 0xFF, kSe = 0xF0, kSb = 0xFA, kWill = 0xFB, kDont = 0xFE;
}  // namespace

std::string TelnetReader::Keys(std::string_view bytes) {
  std::string keys;
  for (const char c : bytes) {
    const uint8_t byte = uint8_t(c);
    switch (state_) {
      case State::kCr:
        state_ = State::kData;
        if (byte == 0 || byte == '\n') break;
        // Any other byte after a CR is ordinary data, so CR CR yields two keys and an IAC here
        // still starts a command.
        [[fallthrough]];
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          keys += c;
          if (byte == '\r') state_ = State::kCr;
        }
        break;
      case State::kCommand:
        if (byte == kIac) {
          keys += c;
          state_ = State::kData;
        } else if (byte == kSb) {
          state_ = State::kSubnegotiation;
        } else if (byte >= kWill && byte <= kDont) {
          state_ = State::kOption;
        } else {
          state_ = State::kData;  // NOP, GA, AYT and the like: nothing to answer for a door
        }
        break;
      // The option byte is dropped whatever its value, even 0xFF.
      case State::kOption: state_ = State::kData; break;
      case State::kSubnegotiation:
        if (byte == kIac) state_ = State::kSubnegotiationCommand;
        break;
      // Only SE ends a subnegotiation; after an escaped IAC IAC the skipping goes on.
      case State::kSubnegotiationCommand: state_ = byte == kSe ? State::kData : State::kSubnegotiation; break;
    }
  }
  return keys;
}

std::string EscapeTelnet(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    out += c;
    if (uint8_t(c) == kIac) out += c;
  }
  return out;
}

}  // namespace hosts
