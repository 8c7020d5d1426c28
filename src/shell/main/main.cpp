// ironmaw: the game master's companion for "Raiders of the Ironmaw Clan".
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "console/Console.h"
#include "map/MapExport.h"
#include "shell/Options.h"
#include "shell/Program.h"
#include "terminal/Terminal.h"
#ifdef IRONMAW_WINDOW
#include "window/Window.h"
#endif

namespace {

// Exit statuses besides the program's own 0.
constexpr int kFailed = 1;     // the map could not be written, the terminal went away
constexpr int kUsage = 2;      // a bad command line, or no usable terminal
constexpr int kInternal = 70;  // a fault in the program itself

int Run(const ironmaw::TerminalOptions& terminalOptions) {
  try {
    auto device = ironmaw::OpenTerminal(terminalOptions);
    ironmaw::Console console(*device);
    return ironmaw::RunProgram(console);
  } catch (const ironmaw::TerminalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kUsage;
  } catch (const ironmaw::TerminalClosed& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kFailed;
  } catch (const std::exception& error) {
    // The device is gone by now, so the terminal has been restored.
    std::fprintf(stderr, "ironmaw: internal error: %s\n", error.what());
    return kInternal;
  }
}

// The program in a desktop window. Closing the window ends it at once, with status 0.
int RunInWindow() {
#ifdef IRONMAW_WINDOW
  try {
    auto device = ironmaw::OpenWindow();
    ironmaw::Console console(*device);
    try {
      return ironmaw::RunProgram(console);
    } catch (const ironmaw::WindowClosed&) {
      return 0;
    }
  } catch (const ironmaw::WindowError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ironmaw: internal error: %s\n", error.what());
    return kInternal;
  }
#else
  std::fprintf(stderr,
               "ironmaw: this build has no window (built without SDL2); run it in a terminal\n");
  return kUsage;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ironmaw::ProgramOptions options = ironmaw::ParseOptions(arguments);
  switch (options.action) {
    case ironmaw::ProgramOptions::Action::kHelp:
      std::fputs(ironmaw::HelpText().c_str(), stdout);
      return 0;
    case ironmaw::ProgramOptions::Action::kVersion:
      std::fputs(ironmaw::VersionText().c_str(), stdout);
      return 0;
    case ironmaw::ProgramOptions::Action::kError:
      std::fprintf(stderr, "%s\n", options.error.c_str());
      return kUsage;
    case ironmaw::ProgramOptions::Action::kExportMap: {
      std::string error;
      if (!ironmaw::ExportMapPng(options.exportPath, error)) {
        std::fprintf(stderr, "ironmaw: %s\n", error.c_str());
        return kFailed;
      }
      return 0;
    }
    case ironmaw::ProgramOptions::Action::kRun:
      break;
  }
  if (options.window) return RunInWindow();
  return Run(options.terminal);
}
