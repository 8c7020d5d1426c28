#include "shell/Options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/Program.h"

namespace ironmaw {
namespace {

ProgramOptions Mistake(std::string what) {
  ProgramOptions options;
  options.action = ProgramOptions::Action::kError;
  options.error = "ironmaw: " + std::move(what) + "; see 'ironmaw --help'";
  return options;
}

}  // namespace

ProgramOptions ParseOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The value of an option given as --name=value or as --name value.
    auto value = [&](std::string_view name, std::string& into) {
      const std::string prefix = std::string(name) + "=";
      if (argument.rfind(prefix, 0) == 0) {
        into = argument.substr(prefix.size());
        return true;
      }
      if (argument == name && i + 1 < arguments.size()) {
        into = arguments[++i];
        return true;
      }
      return false;
    };
    std::string text;
    if (argument == "--help" || argument == "-h") {
      options.action = ProgramOptions::Action::kHelp;
      return options;
    }
    if (argument == "--version") {
      options.action = ProgramOptions::Action::kVersion;
      return options;
    }
    if (argument == "--window") {
      options.window = true;
      continue;
    }
    if (argument == "--graphics" || argument.rfind("--graphics=", 0) == 0) {
      if (!value("--graphics", text)) return Mistake("--graphics needs a value");
      const auto* choice = std::find_if(kGraphicsChoices.begin(), kGraphicsChoices.end(),
                                        [&](const auto& named) { return named.first == text; });
      if (choice == kGraphicsChoices.end()) {
        return Mistake("--graphics takes auto, kitty, sixel, braille or ascii, not '" + text + "'");
      }
      options.terminal.graphics = choice->second;
      continue;
    }
    if (argument == "--export-map" || argument.rfind("--export-map=", 0) == 0) {
      if (!value("--export-map", text) || text.empty()) {
        return Mistake("--export-map needs the name of a PNG file");
      }
      options.action = ProgramOptions::Action::kExportMap;
      options.exportPath = text;
      continue;
    }
    if (!argument.empty() && argument[0] == '-')
      return Mistake("unknown option '" + argument + "'");
    return Mistake("unexpected argument '" + argument + "'");
  }
  return options;
}

std::string HelpText() {
  return "Usage: ironmaw [--window] [--graphics=MODE] [--export-map FILE.png]\n"
         "The game master's companion for the adventure module \"Raiders of the Ironmaw "
         "Clan\".\n"
         "Run it with no arguments in a terminal of at least 80x25: F1-F6 choose a screen,\n"
         "Esc leaves the program.\n"
         "\n"
         "  --graphics=MODE        how the dungeon map is shown: auto (the default: the best\n"
         "                         the terminal can do), kitty, sixel, braille or ascii\n"
         "  --window               run in a desktop window of its own instead of the terminal\n"
         "  --export-map FILE.png  write the dungeon map to a PNG file and exit\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n";
}

std::string VersionText() {
  return std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n";
}

}  // namespace ironmaw
