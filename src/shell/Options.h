// The command line: what the program is asked to do.
#pragma once

#include <string>
#include <vector>

#include "display/SharpScale.h"
#include "shell/OptionTable.h"
#include "terminal/TerminalOptions.h"

namespace ironmaw {

struct ProgramOptions {
  enum class Action {
    kRun,           // no arguments: the program itself
    kHelp,          // --help
    kVersion,       // --version
    kExportMap,     // --export-map FILE.png
    kExportModule,  // --export-module FILE.html
    kError,         // a bad command line: `error` says what is wrong, in one line
  };
  Action action = Action::kRun;
  TerminalOptions terminal;
  bool window = false;                  // --window: the program in a window of its own
  ScaleMode scale = ScaleMode::kSharp;  // --scale: how the window enlarges the picture
  std::string exportPath;  // the file of --export-map or --export-module; "-" for stdout
  std::string error;
};

// Reads the arguments after the program's name by the usual rules (getopt_long: long options
// may be abbreviated while unambiguous, "--" ends the options, -h and -V are --help and
// --version); the first of --help, --version or a mistake decides. The program takes no
// operands.
ProgramOptions ParseOptions(const std::vector<std::string>& arguments);

std::string HelpText();
std::string VersionText();

}  // namespace ironmaw
