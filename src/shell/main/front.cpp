// ironmaw's front: the executable a user runs. It answers --help and --version itself and
// hands every other command line to the program's main in its private library (main.cpp),
// which it loads with dlopen. Most of a C++ program's start is the dynamic loader relocating
// the shared C++ runtime; the front is built without the C++ standard library (no
// exceptions, no RTTI) and links the C library alone, so that the answers that need nothing
// of the program do not pay for it.
#include <dlfcn.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "display/SystemIo.h"
#include "shell/OptionTable.h"
#include "shell/Version.h"
#include "shell/main/Entry.h"

// The library's path from the folder this executable is in, set by the build: beside the
// program in the build folder, or where the install puts it (lib/<triplet>/ironmaw/ from bin/).
#ifndef IRONMAW_LIBRARY
#error "IRONMAW_LIBRARY must name the program's library, relative to the executable's folder"
#endif

namespace {

using ironmaw::kExitFailed;
using ironmaw::kExitUsage;

// The help or version text on standard output, as the program's main writes it; a failure to
// write it is an error like any other.
int PrintText(const char* text, std::size_t length, const char* what) {
  if (const int error = ironmaw::WriteAll(STDOUT_FILENO, text, length); error != 0) {
    std::fprintf(stderr, "ironmaw: cannot write the %s: %s\n", what, std::strerror(error));
    return kExitFailed;
  }
  return 0;
}

int PrintVersion() {
  char line[64];
  const int length = std::snprintf(
      line, sizeof line, "%.*s %.*s\n", static_cast<int>(ironmaw::kProgramName.size()),
      ironmaw::kProgramName.data(), static_cast<int>(ironmaw::kProgramVersion.size()),
      ironmaw::kProgramVersion.data());
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof line) return kExitFailed;
  return PrintText(line, static_cast<std::size_t>(length), "version");
}

// The library's full path: this executable's folder, from /proc/self/exe (the file the kernel
// started, whatever name the caller gave it, with every symbolic link followed), and
// IRONMAW_LIBRARY after it. Nothing from the environment or the current folder takes part.
bool LibraryPath(char (&path)[PATH_MAX]) {
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path - 1) {
    std::fprintf(stderr, "ironmaw: cannot tell where this program is (/proc/self/exe): %s\n",
                 length < 0 ? std::strerror(errno) : "no usable path");
    return false;
  }
  path[length] = '\0';
  char* folderEnd = std::strrchr(path, '/');
  constexpr char kLibrary[] = IRONMAW_LIBRARY;
  if (folderEnd == nullptr ||
      static_cast<std::size_t>(folderEnd + 1 - path) + sizeof kLibrary > sizeof path) {
    std::fprintf(stderr, "ironmaw: cannot tell where this program is (/proc/self/exe): %s\n",
                 "no usable path");
    return false;
  }
  std::memcpy(folderEnd + 1, kLibrary, sizeof kLibrary);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The first option decides, as in the program's own reading of the command line (Options.h,
  // from the same table): when it asks for the help or the version, that is the answer.
  if (argc > 1) {
    opterr = 0;
    const int first =
        getopt_long(argc, argv, ironmaw::kShortOptions, ironmaw::kLongOptions, nullptr);
    if (first == 'h') return PrintText(ironmaw::kHelpText, sizeof ironmaw::kHelpText - 1, "help");
    if (first == 'V') return PrintVersion();
  }
  char path[PATH_MAX];
  if (!LibraryPath(path)) return kExitUsage;
  // RTLD_LAZY binds each library as its own flags say, as the loader does at a program's start:
  // the program's library was linked to bind at once (-z now, its relocations then made
  // read-only), while RTLD_NOW would also bind every call slot of the C++ runtime, most of
  // which the program never calls (about 1,100 more symbol look-ups).
  void* library = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "ironmaw: cannot load the program's library: %s\n", dlerror());
    return kExitUsage;
  }
  auto* entry = reinterpret_cast<decltype(&ironmaw_main)>(dlsym(library, IRONMAW_ENTRY));
  if (entry == nullptr) {
    std::fprintf(stderr, "ironmaw: %s is not this program's library (it has no %s)\n", path,
                 IRONMAW_ENTRY);
    return kExitUsage;
  }
  return entry(argc, argv);
}
