// ironmaw's front: the executable a user runs. It answers --help and --version itself and
// hands every other command line to the program's main in its private library (main.cpp),
// which it loads with dlopen. Most of a C++ program's start is the dynamic loader relocating
// the shared C++ runtime; the front is built without the C++ standard library (no
// exceptions, no RTTI) and links the C library alone, so that the answers that need nothing
// of the program do not pay for it.
#include <dlfcn.h>
#include <getopt.h>
#include <gnu/lib-names.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "display/SystemIo.h"
#include "shell/OptionTable.h"
#include "shell/Version.h"
#include "shell/main/Entry.h"
#include "window/SdlSanitizerSuppressions.h"

// The library's path from the folder this executable is in, set by the build: beside the
// program in the build folder, or where the install puts it (lib/<triplet>/ironmaw/ from bin/).
#ifndef IRONMAW_LIBRARY
#error "IRONMAW_LIBRARY must name the program's library, relative to the executable's folder"
#endif

#ifdef IRONMAW_ADDRESS_SANITIZER
// AddressSanitizer asks the executable, not a library it loads later, what to leave alone: the
// window's SDL (window/SdlSanitizerSuppressions.h).
extern "C" const char* __asan_default_suppressions() {
  return kSdlSanitizerSuppressions;
}
#endif

namespace {

using ironmaw::kExitFailed;
using ironmaw::kExitUsage;

// The help or version text on standard output, as the program's main writes it; a failure to
// write it is an error like any other.
int PrintText(const char* text, std::size_t length, const char* what) {
  if (const int error = ironmaw::WriteAll(STDOUT_FILENO, text, length); error != 0) {
    dprintf(STDERR_FILENO, "ironmaw: cannot write the %s: %s\n", what, std::strerror(error));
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
    dprintf(STDERR_FILENO, "ironmaw: cannot tell where this program is (/proc/self/exe): %s\n",
            length < 0 ? std::strerror(errno) : "no usable path");
    return false;
  }
  path[length] = '\0';
  char* folderEnd = std::strrchr(path, '/');
  constexpr char kLibrary[] = IRONMAW_LIBRARY;
  if (folderEnd == nullptr ||
      static_cast<std::size_t>(folderEnd + 1 - path) + sizeof kLibrary > sizeof path) {
    dprintf(STDERR_FILENO, "ironmaw: cannot tell where this program is (/proc/self/exe): %s\n",
            "no usable path");
    return false;
  }
  std::memcpy(folderEnd + 1, kLibrary, sizeof kLibrary);
  return true;
}

// Whether the process holds nothing but this executable, the C library, the dynamic loader
// and the kernel's vDSO: no library preloaded (LD_PRELOAD, /etc/ld.so.preload, a tool such
// as valgrind), no audit module, no sanitizer's run time.
struct Loaded {
  ElfW(Addr) libc = 0;
  ElfW(Addr) loader = 0;
  std::uintptr_t vdso = 0;
  bool first = true;
  bool others = false;
};

int Look(dl_phdr_info* info, std::size_t, void* data) {
  Loaded& loaded = *static_cast<Loaded*>(data);
  if (loaded.first) {  // this executable, always reported first
    loaded.first = false;
    return 0;
  }
  const auto headers = reinterpret_cast<std::uintptr_t>(info->dlpi_phdr);
  if (info->dlpi_addr == loaded.libc || info->dlpi_addr == loaded.loader ||
      (loaded.vdso != 0 && headers - loaded.vdso < 4096)) {
    return 0;
  }
  loaded.others = true;
  return 1;
}

bool NothingElseLoaded() {
  // The C library's map, found by its name among the objects already loaded.
  void* libc = dlopen(LIBC_SO, RTLD_LAZY | RTLD_NOLOAD);
  if (libc == nullptr) return false;
  link_map* map = nullptr;
  const bool found = dlinfo(libc, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr;
  Loaded loaded;
  if (found) loaded.libc = map->l_addr;
  dlclose(libc);
  if (!found) return false;
  loaded.loader = getauxval(AT_BASE);
  loaded.vdso = getauxval(AT_SYSINFO_EHDR);
  dl_iterate_phdr(Look, &loaded);
  return !loaded.others;
}

}  // namespace

int main(int argc, char** argv) {
  // The first option decides, as in the program's own reading of the command line (Options.h,
  // from the same table): when it asks for the help or the version, that is the answer. The
  // options' leading ':' keeps getopt from printing messages of its own.
  if (argc > 1) {
    const int first =
        getopt_long(argc, argv, ironmaw::kShortOptions, ironmaw::kLongOptions, nullptr);
    if (first == 'h') return PrintText(ironmaw::kHelpText, sizeof ironmaw::kHelpText - 1, "help");
    if (first == 'V') return PrintVersion();
  }
  char path[PATH_MAX];
  if (!LibraryPath(path)) return kExitUsage;
  // RTLD_LAZY: each library binds as its own flags say, as at a program's start. The program's
  // library was linked to bind at once (-z now, its relocations then made read-only); RTLD_NOW
  // would also bind every call slot of the C++ runtime, most of which the program never calls
  // (about 1,100 more look-ups).
  //
  // RTLD_DEEPBIND where nothing else is loaded: the library and the C++ runtime then look up
  // their symbols among themselves (and the C library after them) first, rather than first in
  // this executable, the C library and the loader, which for the runtime's look-ups of its own
  // symbols is three searches in vain each time (0.4 M instructions). They find the same
  // symbols either way: this executable defines none and, linked with -z nocopyreloc, holds
  // no copy of the C library's data. A preloaded library, though, may mean to stand in for
  // the C library's functions (a memory allocator, a tool's probes): then the usual order.
  const int deepBind = NothingElseLoaded() ? RTLD_DEEPBIND : 0;
  void* library = dlopen(path, RTLD_LAZY | RTLD_LOCAL | deepBind);
  if (library == nullptr) {
    dprintf(STDERR_FILENO, "ironmaw: cannot load the program's library: %s\n", dlerror());
    return kExitUsage;
  }
  auto* entry = reinterpret_cast<decltype(&ironmaw_main)>(dlsym(library, IRONMAW_ENTRY));
  if (entry == nullptr) {
    dprintf(STDERR_FILENO, "ironmaw: %s is not this program's library (it has no %s)\n", path,
            IRONMAW_ENTRY);
    return kExitUsage;
  }
  return entry(argc, argv);
}
