// The window host's answer to X errors and to a lost X connection. Xlib's
// default handlers end the process with status 1 on either, which would
// hide the intro's exit code.
#pragma once

namespace hosts {

// Installs the handlers. Call before SDL_Init: SDL puts a handler of its
// own in front that passes errors on to the one it found, and puts that
// one back when it shuts down. Also ignores SIGPIPE, so that writing to a
// server that has gone away fails and reaches the handler instead of
// ending the process.
void OwnXErrors();
// Puts back what OwnXErrors replaced, when no window is had after all.
void DisownXErrors();

// The application window: an error about it, while it is not being
// closed by us, means someone else destroyed it.
void WatchXWindow(unsigned long window);
bool XWindowGone();

// From here on the window is being destroyed by us. SDL may still have a
// wake-up message on its way to it over its second connection; the
// BadWindow that comes back is expected.
void ExpectXWindowGone();

}  // namespace hosts
