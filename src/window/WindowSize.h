// The size a window really has on the screen, where SDL's own idea of it can be wrong.
#pragma once

#include <SDL.h>

namespace ironmaw {

// The window's size in pixels as the X server has it, where the window is on one: SDL takes a
// full-screen request as carried out at once, but without a window manager nobody carries it
// out and the window keeps its size. False elsewhere (Wayland, no X library), where SDL's size
// is the window's.
bool ServerWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace ironmaw
