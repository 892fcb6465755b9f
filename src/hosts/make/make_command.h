// `intro make --out NAME [content options]`: writes NAME.COM, a DOS program
// like INTRO.COM, NAME.html, the one-file web page, and NAME.ANS, the
// board's ANSI ad, all with the content the options give; all or none.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace hosts {

inline constexpr const char* kMakeCommand = "make";
// The intro command's help about it.
inline constexpr const char* kMakeNote =
    "Your own intro: intro make --out NAME [content options] writes NAME.COM (a DOS program), NAME.html (a web "
    "page) and NAME.ANS (an ANSI ad) with the picture, message and credit lines given; 'intro make --help' tells "
    "more.";

// `args` are those after "make". Exit status: 0, 1 when a file cannot be
// written or this build lacks the DOS program or the page, 2 for a bad
// command line or a refused input.
int RunMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hosts
