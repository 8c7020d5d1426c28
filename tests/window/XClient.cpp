/*
 * Wraps one X server connection for window tests, held from construction to destruction. A test
 * first checks Connected(), since the other methods hand display_ straight to Xlib, then gets an
 * id from FindWindow and passes it to the rest. Nothing is cached: each query asks the server
 * again, copies the reply into standard containers and frees Xlib's buffer before returning.
 */
#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ironmaw::testing {

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long XClient::FindWindow(const std::string& prefix) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
    return 0;
  }
  // Only direct children of the root are examined, so a window that a window manager has put
  // inside a frame is not found by its own title. The server lists children bottom to top, so of
  // several matches the lowest in the stack wins.
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && Title(children[i]).rfind(prefix, 0) == 0) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::string XClient::Title(unsigned long window) {
  const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so at most 4096 bytes of title are read. A missing property,
  // or one of another type, gives no items and an empty title.
  if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &items,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<const char*>(data), items);
  }
  if (data != nullptr) XFree(data);
  return title;
}

std::string XClient::Class(unsigned long window) {
  XClassHint hint{};
  std::string name;
  if (XGetClassHint(display_, window, &hint) != 0) {
    const std::string instance = hint.res_name != nullptr ? hint.res_name : "";
    name = hint.res_class != nullptr ? hint.res_class : "";
    // Instance "demo" with class "Demo" gives "Demo,demo"; two equal strings give just one.
    if (instance != name) name += "," + instance;
  }
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return name;
}

std::vector<std::uint32_t> XClient::Icon(unsigned long window, int& width, int& height) {
  const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<std::uint32_t> pixels;
  width = 0;
  height = 0;
  if (XGetWindowProperty(display_, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                         &items, &after, &data) == Success &&
      data != nullptr && format == 32 && items >= 2) {
    // Format 32 comes as longs: width, height, then the pixels.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    width = static_cast<int>(values[0]);
    height = static_cast<int>(values[1]);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A 16x16 icon needs 258 items; further pictures after it are ignored. If the property holds
    // fewer than the size calls for, the result is empty although width and height are set.
    if (items >= 2 + count) {
      for (std::size_t i = 0; i < count; ++i) {
        pixels.push_back(static_cast<std::uint32_t>(values[2 + i]));
      }
    }
  }
  if (data != nullptr) XFree(data);
  return pixels;
}

void XClient::Focus(unsigned long window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  // Waits until the server has handled the focus change, so input sent afterwards finds it in
  // place.
  XSync(display_, False);
}

std::vector<std::uint32_t> XClient::Pixels(unsigned long window, int& width, int& height) {
  XWindowAttributes attributes{};
  std::vector<std::uint32_t> pixels;
  // On this path width and height keep the caller's values, unlike in Icon.
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return pixels;
  width = attributes.width;
  height = attributes.height;
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask drops the top byte, which may hold alpha: 0xFF102030 becomes 0x102030.
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return pixels;
}

void XClient::RequestClose(unsigned long window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window, which decides
  // itself whether to close. XFlush sends it without waiting for that.
  XSendEvent(display_, window, False, NoEventMask, &close);
  XFlush(display_);
}

}  // namespace ironmaw::testing
