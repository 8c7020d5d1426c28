#include "shell/Options.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

#include "shell/OptionTable.h"
#include "shell/Program.h"

namespace ironmaw {
namespace {

ProgramOptions Mistake(std::string what) {
  ProgramOptions options;
  options.action = ProgramOptions::Action::kError;
  options.error = "ironmaw: " + std::move(what) + "; see 'ironmaw --help'";
  return options;
}

// The long option that `argument` ("--name" or "--name=value") names in full or in part, for
// the messages getopt_long would otherwise print itself.
std::string LongOptionMistake(std::string_view argument) {
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::string matches;
  int count = 0;
  for (const option& known : kLongOptions) {
    if (known.name == nullptr || std::string_view(known.name).substr(0, name.size()) != name) {
      continue;
    }
    matches += std::string(count++ > 0 ? " or --" : "--") + known.name;
    if (std::string_view(known.name) == name) return "";  // exact: not the problem
  }
  if (count > 1) return "option '" + std::string(argument) + "' could be " + matches;
  return "unknown option '" + std::string(argument) + "'";
}

}  // namespace

ProgramOptions ParseOptions(const std::vector<std::string>& arguments) {
  // getopt_long wants a C argument vector, and may reorder it: give it a copy.
  std::vector<std::string> copies;
  copies.reserve(arguments.size() + 1);
  copies.emplace_back("ironmaw");
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  ProgramOptions options;
  bool graphicsGiven = false;
  int exports = 0;
  bool scaleGiven = false;
  opterr = 0;  // the messages below instead of getopt's own
  optind = 0;  // start afresh (glibc: also forgets any earlier scan)
  for (;;) {
    const int found = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
    if (found == -1) break;
    const std::string given = argv[static_cast<std::size_t>(optind - 1)];
    switch (found) {
      case 'h':
        options.action = ProgramOptions::Action::kHelp;
        return options;
      case 'V':
        options.action = ProgramOptions::Action::kVersion;
        return options;
      case kGraphics: {
        const std::string mode = optarg;
        const auto* choice = std::find_if(kGraphicsChoices.begin(), kGraphicsChoices.end(),
                                          [&](const auto& named) { return named.first == mode; });
        if (choice == kGraphicsChoices.end()) {
          return Mistake("--graphics takes auto, kitty, sixel, braille or ascii, not '" + mode +
                         "'");
        }
        options.terminal.graphics = choice->second;
        graphicsGiven = true;
        break;
      }
      case kExportMapOption:
      case kExportModuleOption:
        if (*optarg == '\0') {
          return Mistake(found == kExportMapOption
                             ? "--export-map needs the name of a PNG file (or - for standard "
                               "output)"
                             : "--export-module needs the name of an HTML file (or - for "
                               "standard output)");
        }
        options.action = found == kExportMapOption ? ProgramOptions::Action::kExportMap
                                                   : ProgramOptions::Action::kExportModule;
        options.exportPath = optarg;
        ++exports;
        break;
      case kWindow:
        options.window = true;
        break;
      case kScale: {
        const std::string_view mode = optarg;
        if (mode != "sharp" && mode != "exact") {
          return Mistake("--scale takes sharp or exact, not '" + std::string(mode) + "'");
        }
        options.scale = mode == "exact" ? ScaleMode::kExact : ScaleMode::kSharp;
        scaleGiven = true;
        break;
      }
      case ':':
        // A missing value; optopt holds the long option's answer.
        if (optopt == kGraphics) return Mistake("--graphics needs a value");
        if (optopt == kScale) return Mistake("--scale needs a value");
        if (optopt == kExportMapOption) {
          return Mistake("--export-map needs the name of a PNG file (or - for standard output)");
        }
        return Mistake(
            "--export-module needs the name of an HTML file (or - for standard "
            "output)");
      default: {
        // '?': unknown or ambiguous, or a value given to an option that takes none. optopt
        // tells them apart: a character for an unknown short option (also inside a group such
        // as -xy, where the argument getopt stands on is not the one at fault), 0 for an
        // unknown long option, the option's own answer for a value it does not take.
        if (optopt > 0 && optopt < 256 && optopt != 'h' && optopt != 'V') {
          return Mistake("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
        }
        if (optopt == 0) {
          const std::string mistake = LongOptionMistake(given);
          if (!mistake.empty()) return Mistake(mistake);
        }
        return Mistake(given.substr(0, given.find('=')) + " takes no value");
      }
    }
  }
  if (optind < argc) {
    return Mistake("unexpected argument '" + copies[static_cast<std::size_t>(optind)] + "'");
  }
  // An export writes one file and ends; the picture form of a terminal means nothing to it.
  if (exports > 1) {
    return Mistake("one export at a time: give --export-map or --export-module once");
  }
  if (exports > 0 && graphicsGiven) {
    return Mistake(
        "--graphics chooses how a terminal shows the map; it does not go with --export-map or "
        "--export-module");
  }
  // The window shows the program itself: it neither writes a file nor takes a terminal's
  // picture form.
  if (options.window && options.action != ProgramOptions::Action::kRun) {
    return Mistake("--window does not go with --export-map or --export-module");
  }
  if (scaleGiven && !options.window) {
    return Mistake("--scale chooses how the window shows the screen; it goes with --window");
  }
  if (options.window && graphicsGiven) {
    return Mistake("--graphics chooses how a terminal shows the map; it does not go with --window");
  }
  return options;
}

std::string HelpText() {
  return kHelpText;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n";
}

}  // namespace ironmaw
