// The telnet protocol as far as a door on a board's telnet socket needs it:
// the caller's keys taken out from among telnet commands, and the 0xFF
// that the door sends doubled.
#pragma once

#include <string>
#include <string_view>

namespace hosts {

// Asks a telnet client for character mode: the door echoes (WILL ECHO)
// and suppresses go-ahead (WILL SGA), so keys come as they are typed.
inline constexpr std::string_view kTelnetCharacterMode = "\xFF\xFB\x01\xFF\xFB\x03";

// Keeps its place across reads, as a command can be split between them.
class TelnetReader {
 public:
  // The key bytes among `bytes`: commands (IAC and its option, or a
  // subnegotiation up to IAC SE) dropped, IAC IAC a 0xFF, and the NUL or LF
  // after a CR dropped.
  std::string Keys(std::string_view bytes);

 private:
  enum class State { kData, kCr, kCommand, kOption, kSubnegotiation, kSubnegotiationCommand };
  State state_ = State::kData;
};

// `bytes` with each 0xFF doubled.
std::string EscapeTelnet(std::string_view bytes);

}  // namespace hosts
