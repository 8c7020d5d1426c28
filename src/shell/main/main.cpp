// ironmaw: the game master's companion for "Raiders of the Ironmaw Clan". The program's main,
// in its private library: the front executable (front.cpp) calls it for everything but the
// help and the version.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "display/SystemIo.h"
#include "document/MapExport.h"
#include "document/ModuleDocument.h"
#include "shell/Options.h"
#include "shell/OutputFile.h"
#include "shell/Program.h"
#include "shell/main/Entry.h"
#include "terminal/Terminal.h"
#ifdef IRONMAW_WINDOW
#include "window/Window.h"
#endif

namespace {

using ironmaw::kExitFailed;
using ironmaw::kExitInternal;
using ironmaw::kExitUsage;

// Five seconds, unless a test has asked for less (see kTestPauseVariable).
float TitlePause() {
  return ironmaw::PauseFromEnvironment(std::getenv(ironmaw::kTestPauseVariable));
}

int Run(const ironmaw::TerminalOptions& terminalOptions) {
  try {
    auto device = ironmaw::OpenTerminal(terminalOptions);
    ironmaw::Console console(*device);
    return ironmaw::RunProgram(console, TitlePause());
  } catch (const ironmaw::TerminalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kExitUsage;
  } catch (const ironmaw::TerminalClosed& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kExitFailed;
  } catch (const std::exception& error) {
    // The device is gone by now, so the terminal has been restored.
    std::fprintf(stderr, "ironmaw: internal error: %s\n", error.what());
    return kExitInternal;
  }
}

// The program in a desktop window. Closing the window ends it at once, with status 0.
int RunInWindow([[maybe_unused]] ironmaw::ScaleMode scale) {
#ifdef IRONMAW_WINDOW
  try {
    auto device = ironmaw::OpenWindow({scale});
    ironmaw::Console console(*device);
    try {
      return ironmaw::RunProgram(console, TitlePause());
    } catch (const ironmaw::WindowClosed&) {
      return 0;
    }
  } catch (const ironmaw::WindowError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kExitUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ironmaw: internal error: %s\n", error.what());
    return kExitInternal;
  }
#else
  std::fprintf(stderr,
               "ironmaw: this build has no window (built without SDL2); run it in a terminal\n");
  return kExitUsage;
#endif
}

// The help or version text on standard output; a failure to write it (a full disk, a pipe
// whose reader has gone while SIGPIPE is ignored) is an error like any other.
int PrintText(const std::string& text, const char* what) {
  if (const int error = ironmaw::WriteAll(STDOUT_FILENO, text); error != 0) {
    std::fprintf(stderr, "ironmaw: cannot write the %s: %s\n", what, std::strerror(error));
    return kExitFailed;
  }
  return 0;
}

// Writes an export's bytes through WriteOutputFile; `what` names them in messages.
int Export(const std::string& path, const std::string& bytes, const char* what) {
  const ironmaw::WriteResult result = ironmaw::WriteOutputFile(path, bytes);
  const std::string where = path == "-" ? "standard output" : ironmaw::PrintablePath(path);
  switch (result.outcome) {
    case ironmaw::WriteResult::Outcome::kWritten:
      return 0;
    case ironmaw::WriteResult::Outcome::kTerminal:
      std::fprintf(stderr, "ironmaw: will not write the %s to %s: %s (redirect it to a file)\n",
                   what, where.c_str(), result.reason.c_str());
      return kExitUsage;
    case ironmaw::WriteResult::Outcome::kFailed:
      break;
  }
  std::fprintf(stderr, "ironmaw: cannot write the %s to %s: %s\n", what, where.c_str(),
               result.reason.c_str());
  return kExitFailed;
}

}  // namespace

int ironmaw_main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ironmaw::ProgramOptions options = ironmaw::ParseOptions(arguments);
  switch (options.action) {
    case ironmaw::ProgramOptions::Action::kHelp:
      return PrintText(ironmaw::HelpText(), "help");
    case ironmaw::ProgramOptions::Action::kVersion:
      return PrintText(ironmaw::VersionText(), "version");
    case ironmaw::ProgramOptions::Action::kError:
      std::fprintf(stderr, "%s\n", options.error.c_str());
      return kExitUsage;
    case ironmaw::ProgramOptions::Action::kExportMap:
    case ironmaw::ProgramOptions::Action::kExportModule:
      try {
        if (options.action == ironmaw::ProgramOptions::Action::kExportModule) {
          return Export(options.exportPath, ironmaw::ModuleDocumentHtml(ironmaw::TitleBox),
                        "module");
        }
        std::string png;
        std::string error;
        if (!ironmaw::MapPng(png, error)) {
          std::fprintf(stderr, "ironmaw: cannot draw the map: %s\n", error.c_str());
          return kExitFailed;
        }
        return Export(options.exportPath, png, "map");
      } catch (const std::exception& error) {
        std::fprintf(stderr, "ironmaw: internal error: %s\n", error.what());
        return kExitInternal;
      }
    case ironmaw::ProgramOptions::Action::kRun:
      break;
  }
  if (options.window) return RunInWindow(options.scale);
  return Run(options.terminal);
}
