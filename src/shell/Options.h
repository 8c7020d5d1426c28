// The command line: what the program is asked to do.
#pragma once

#include <string>
#include <vector>

#include "terminal/Terminal.h"

namespace ironmaw {

struct ProgramOptions {
  enum class Action {
    kRun,        // no arguments: the program itself
    kHelp,       // --help
    kVersion,    // --version
    kExportMap,  // --export-map FILE.png
    kError,      // a bad command line: `error` says what is wrong, in one line
  };
  Action action = Action::kRun;
  TerminalOptions terminal;
  bool window = false;  // --window: run in a desktop window instead of the terminal
  std::string exportPath;
  std::string error;
};

// Reads the arguments after the program's name, in order; the first of --help, --version or a
// mistake decides.
ProgramOptions ParseOptions(const std::vector<std::string>& arguments);

std::string HelpText();
std::string VersionText();

}  // namespace ironmaw
