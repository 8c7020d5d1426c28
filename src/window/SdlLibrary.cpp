#include "window/SdlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "window/Window.h"

namespace ironmaw {
namespace {

[[noreturn]] void Missing(const std::string& what) {
  throw WindowError("ironmaw: cannot open a window: " + what +
                    " (the window needs SDL2 2.0: " + "install the package " + kSdlPackage + ")");
}

// dlerror's text, or `fallback` when it has none.
std::string LoaderError(const char* fallback) {
  const char* error = dlerror();
  return error != nullptr ? error : fallback;
}

// Sets `function` to the library's `symbol`; a library without it is not SDL2 and is let go.
template <typename Function>
void LookUp(void* handle, const char* symbol, Function& function) {
  dlerror();
  // The pointer dlsym gives is the function's own; POSIX lets it be converted back.
  function = reinterpret_cast<Function>(dlsym(handle, symbol));
  if (function != nullptr) return;
  const std::string error = LoaderError(symbol);
  dlclose(handle);
  Missing(error);
}

}  // namespace

SdlLibrary LoadSdlLibrary(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) Missing(LoaderError(soname));
  SdlLibrary library;
#define IRONMAW_SDL_LOOK_UP(name) LookUp(handle, "SDL_" #name, library.name);
  IRONMAW_SDL_FUNCTIONS(IRONMAW_SDL_LOOK_UP)
#undef IRONMAW_SDL_LOOK_UP
  return library;
}

const SdlLibrary& Sdl() {
  static const SdlLibrary library = LoadSdlLibrary(kSdlLibraryName);
  return library;
}

}  // namespace ironmaw
