/*
 * Finds out through RandR whether the display under the window can vary its refresh, and asks for
 * that with a window property. DetectVariableRefresh takes the X display and window from SDL;
 * AskRandR then goes from the window to its CRTC, to that CRTC's outputs and to their vrr_capable
 * property. A step that fails ends the search with an unknown answer that carries its reason.
 */
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

#include "hosts/window/variable_refresh.h"

namespace hosts {

namespace {
// The free function is part of the type, so these pointers are built straight from what RandR
// returns, null included, and early returns release it.
template <typename T, void (*Free)(T*)>
struct Freed {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using Resources = std::unique_ptr<XRRScreenResources, Freed<XRRScreenResources, XRRFreeScreenResources>>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, Freed<XRRCrtcInfo, XRRFreeCrtcInfo>>;
using OutputInfo = std::unique_ptr<XRROutputInfo, Freed<XRROutputInfo, XRRFreeOutputInfo>>;

VariableRefresh Unknown(std::string why) { return {std::nullopt, std::move(why)}; }

// The output property's value; nullopt when the output has none (drivers
// without variable refresh, Xvfb) or one of an unexpected kind.
std::optional<long> IntegerProperty(Display* display, RROutput output, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // The length 1 counts 32-bit units, so up to four 8-bit items could come back; the items == 1
  // test rejects those. A property the output lacks still gives Success, but with type None, and
  // ends as nullopt.
  if (XRRGetOutputProperty(display, output, property, 0, 1, False, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) != Success)
    return std::nullopt;
  std::optional<long> value;
  if (data && items == 1 && (type == XA_INTEGER || type == XA_CARDINAL)) {
    // Xlib hands 32-bit items over as longs.
    if (format == 32) value = *reinterpret_cast<long*>(data);
    if (format == 16) value = *reinterpret_cast<short*>(data);
    if (format == 8) value = *reinterpret_cast<char*>(data);
  }
  if (data) XFree(data);
  return value;
}

// The CRTC whose picture holds the window's centre; else the one showing
// the primary output; else None.
RRCrtc CrtcUnder(Display* display, Window window, const XWindowAttributes& attributes, XRRScreenResources* resources) {
  const Window root = attributes.root;
  int x = 0, y = 0;
  Window child = None;
  // CRTC positions are in root window coordinates, so the centre is translated to those first.
  if (XTranslateCoordinates(display, window, root, attributes.width / 2, attributes.height / 2, &x, &y, &child)) {
    for (int i = 0; i < resources->ncrtc; ++i) {
      const CrtcInfo crtc(XRRGetCrtcInfo(display, resources, resources->crtcs[i]));
      // The right and bottom edges are exclusive: with two 1920-wide CRTCs side by side, x = 1920
      // belongs to the second alone. A CRTC without a mode is switched off.
      if (crtc && crtc->mode != None && x >= crtc->x && y >= crtc->y && x < crtc->x + int(crtc->width) &&
          y < crtc->y + int(crtc->height))
        return resources->crtcs[i];
    }
  }
  const RROutput primary = XRRGetOutputPrimary(display, root);
  if (primary == None) return None;
  const OutputInfo output(XRRGetOutputInfo(display, resources, primary));
  return output ? output->crtc : None;
}

VariableRefresh AskRandR(Display* display, Window window) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  // 1.3 gives 103 and passes, 1.2 gives 102 and does not. The current-resources and primary-output
  // calls below need 1.3.
  if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor) ||
      major * 100 + minor < 103)
    return Unknown("no RandR 1.3 on the X server");
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return Unknown("the window is gone");
  // The Current variant returns what the server already knows, without the slow probing of
  // connectors.
  const Resources resources(XRRGetScreenResourcesCurrent(display, attributes.root));
  if (!resources) return Unknown("RandR lists no outputs");
  const RRCrtc under = CrtcUnder(display, window, attributes, resources.get());
  // None becomes a null pointer here, so the next test covers both no CRTC and a failed query.
  const CrtcInfo crtc(under == None ? nullptr : XRRGetCrtcInfo(display, resources.get(), under));
  if (!crtc || crtc->noutput == 0) return Unknown("the window is on no RandR output");
  // An atom nobody interned is a property no output has.
  const Atom property = XInternAtom(display, "vrr_capable", True);
  std::string names;
  for (int i = 0; i < crtc->noutput; ++i) {
    const OutputInfo output(XRRGetOutputInfo(display, resources.get(), crtc->outputs[i]));
    const std::string name = output ? std::string(output->name, size_t(output->nameLen)) : "an output";
    const std::optional<long> value =
        property == None ? std::nullopt : IntegerProperty(display, crtc->outputs[i], property);
    // The first output that is not a yes decides. With DP-1 at 1 and a second output publishing
    // nothing, the answer is unknown, even if a third says 0.
    if (!value) return Unknown("RandR has no vrr_capable on " + name);
    if (*value == 0) return {false, "RandR vrr_capable 0 on " + name};
    names += (names.empty() ? "" : ", ") + name;
  }
  return {true, "RandR vrr_capable on " + names};
}

bool X11Window(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL checks this version before filling in the rest, so it must be set first.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

VariableRefresh DetectVariableRefresh(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Window(window, info)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return Unknown(std::string("the ") + (driver ? driver : "video") + " video driver does not tell");
  }
  return AskRandR(info.info.x11.display, info.info.x11.window);
}

void AskForVariableRefresh(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Window(window, info)) return;
  Display* display = info.info.x11.display;
  // Format 32 data is passed to Xlib as longs, even where a long has 64 bits.
  const long one = 1;
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_VARIABLE_REFRESH", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&one), 1);
  // Without the flush the request could sit in Xlib's buffer until some later call sends it.
  XFlush(display);
}

}  // namespace hosts
