// SDL2, loaded when the window is first opened rather than when the program starts: the
// terminal program never loads it, nor the window system's libraries it brings along (sound,
// X11, Wayland, D-Bus ...), so it starts as fast and stays as small as without a window.
//
// The library's functions are reached through one table of pointers, each typed as SDL's own
// declaration of that function; the headers give the types and constants, the library is not
// linked.
#pragma once

#include <SDL.h>

namespace ironmaw {

// The shared library the package libsdl2-2.0-0 installs.
inline constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";
inline constexpr const char* kSdlPackage = "libsdl2-2.0-0";

// Every SDL function the window device calls.
#define IRONMAW_SDL_FUNCTIONS(X)    \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(CreateRenderer)                 \
  X(CreateTexture)                  \
  X(CreateWindow)                   \
  X(DestroyRenderer)                \
  X(DestroyTexture)                 \
  X(DestroyWindow)                  \
  X(FreeSurface)                    \
  X(GetCurrentVideoDriver)          \
  X(GetDisplayBounds)               \
  X(GetDisplayUsableBounds)         \
  X(GetError)                       \
  X(GetRendererOutputSize)          \
  X(GetWindowFlags)                 \
  X(Init)                           \
  X(LockTexture)                    \
  X(PollEvent)                      \
  X(Quit)                           \
  X(RenderClear)                    \
  X(RenderCopy)                     \
  X(RenderPresent)                  \
  X(SetHint)                        \
  X(SetRenderDrawColor)             \
  X(SetTextureScaleMode)            \
  X(SetWindowFullscreen)            \
  X(SetWindowIcon)                  \
  X(SetWindowMinimumSize)           \
  X(ShowWindow)                     \
  X(StartTextInput)                 \
  X(UnlockTexture)                  \
  X(UpdateTexture)                  \
  X(WaitEvent)                      \
  X(WaitEventTimeout)

// SDL's functions: `sdl.Init(...)` calls SDL_Init.
struct SdlLibrary {
// The argument names the member, so it cannot be put in parentheses.
#define IRONMAW_SDL_POINTER(name) \
  decltype(&::SDL_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  IRONMAW_SDL_FUNCTIONS(IRONMAW_SDL_POINTER)
#undef IRONMAW_SDL_POINTER
};

// Loads the shared library `soname` and looks up every function. Throws WindowError, one line
// that names the package to install, when the library or one of its functions is missing.
// The library stays loaded until the program ends.
SdlLibrary LoadSdlLibrary(const char* soname);

// SDL2 itself, loaded on the first call; a call after a failed one tries again.
const SdlLibrary& Sdl();

}  // namespace ironmaw
