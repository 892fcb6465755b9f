// A recording to an .ans: the ANSImation, written without the recorder's
// module, since it needs none of the encoders.
#pragma once

#include <iosfwd>
#include <optional>

#include "hosts/record/record_options.h"

namespace hosts {

// When `options` name an .ans, records it and returns the exit status
// (options only the pictures' formats take refused in one line, status
// 2); otherwise nothing, after refusing the ANSI-BBS options, which only an
// .ans takes.
std::optional<int> RecordAnsiIfAsked(const RecordOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hosts
