// Loading SDL2 when the window opens: the library the tests link is the one the device uses,
// and a missing or wrong library is one line that names the package to install.
#include "window/SdlLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "window/Window.h"

namespace ironmaw {
namespace {

TEST(SdlLibrary, FindsTheSdlThatIsAlreadyLoaded) {
  // One SDL in the process: the events the tests push reach the device's queue.
  const SdlLibrary& sdl = Sdl();
  EXPECT_EQ(sdl.Init, &SDL_Init);
  EXPECT_EQ(sdl.WaitEventTimeout, &SDL_WaitEventTimeout);
  EXPECT_EQ(&Sdl(), &sdl);
}

TEST(SdlLibrary, AMissingOrWrongLibraryNamesThePackage) {
  struct Case {
    const char* soname;
    const char* named;  // what the message must name besides the package
  };
  const Case cases[] = {
      {"libironmaw-not-installed.so.0", "libironmaw-not-installed.so.0"},
      // A library that is there but is not SDL: its first missing function is named.
      {"libz.so.1", "SDL_CreateRGBSurfaceWithFormatFrom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soname);
    try {
      LoadSdlLibrary(c.soname);
      ADD_FAILURE() << "loaded";
    } catch (const WindowError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind("ironmaw: cannot open a window: ", 0), 0U) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
      EXPECT_NE(message.find("install the package libsdl2-2.0-0"), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace ironmaw
