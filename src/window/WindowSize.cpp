/*
 * Asks the X server for the size of an SDL window. SDL supplies the X display and window id, Xlib
 * then reads the attributes, and a failed step returns false before the caller's width and height
 * are written. Both functions are looked up in libraries already loaded.
 */
#include "window/WindowSize.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include "window/SdlLibrary.h"

namespace ironmaw {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using GetWindowWMInfo = SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*);
using GetWindowAttributes = Status (*)(Display*, Window, XWindowAttributes*);

// A function of a library that is loaded already (SDL, and the X library SDL's X11 driver
// loaded), or null: nothing is loaded here.
template <typename Function>
Function LoadedFunction(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<Function>(dlsym(handle, name));
}
#endif

}  // namespace

bool ServerWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // Looked up once, at the first call: a null found then stays null, so that call must come after
  // SDL has loaded its X11 driver.
  static const auto wmInfo =
      LoadedFunction<GetWindowWMInfo>(kSdlLibraryName, "SDL_GetWindowWMInfo");
  static const auto attributes =
      LoadedFunction<GetWindowAttributes>("libX11.so.6", "XGetWindowAttributes");
  if (wmInfo == nullptr || attributes == nullptr) return false;
  SDL_SysWMinfo info;
  // SDL checks this version to learn the struct's layout, so it must be set before the request.
  SDL_VERSION(&info.version);
  if (wmInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes found{};
  if (attributes(info.info.x11.display, info.info.x11.window, &found) == 0) return false;
  width = found.width;
  height = found.height;
  return width > 0 && height > 0;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace ironmaw
