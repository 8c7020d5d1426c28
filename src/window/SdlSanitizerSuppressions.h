// What AddressSanitizer is to leave alone in SDL, for a build with it. The run time asks the
// executable for its suppressions (__asan_default_suppressions) when the process starts: the
// program's front executable (shell/main/front.cpp) answers with these, and so does the window
// (Window.cpp) for a test program that opens it in its own process. Headers only: the front
// is built without the C++ standard library.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define IRONMAW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IRONMAW_ADDRESS_SANITIZER 1
#endif
#endif

// SDL 2.26's X11 driver, where the window has no input context, converts the text of a key
// that X already gave as UTF-8 once more as if it were Latin-1, and copies the unterminated
// result with SDL_strlcpy, whose strlen reads past its end (libsdl-org/SDL issue 7766): any
// non-ASCII key typed into the window. The program's own code is not involved, and it reads
// no such text anyway. The library's frames have no names (the distribution strips them), so
// the suppression names the library: it covers only what AddressSanitizer's interceptors find
// while SDL is on the stack, never a fault found in the program's own instrumented code.
inline constexpr char kSdlSanitizerSuppressions[] = "interceptor_via_lib:libSDL2-2.0.so.0\n";
