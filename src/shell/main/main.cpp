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
  return Run(options.terminal);
}
