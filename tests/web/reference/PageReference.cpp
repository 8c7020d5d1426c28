// What the page must show, from the native program: runs the program on a scripted device with
// the page's test clock, types the given keys, and writes the screen it then waits on (or the
// title, as the title's pause shows it) as the model's pixels and as the page's text.
//
//   page_reference CLOCK OUTPUT [--title] KEY...
//
// CLOCK is the time of day of the program's first reading (the page's ?clock=), OUTPUT a path
// prefix: OUTPUT.rgb gets the 640x200 pixels, three bytes each, OUTPUT.txt the screen's text.
// A KEY is F1-F10, Esc, Enter, Space, Backspace, or one character.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/Console.h"
#include "display/ModelPixels.h"
#include "shell/Program.h"
#include "support/Keys.h"
#include "support/ScriptedDevice.h"
#include "web/PageText.h"

namespace {

using namespace ironmaw;

KeyString KeyNamed(const std::string& name) {
  if (name == "Esc") return testing::kEsc;
  if (name == "Enter") return testing::kEnterKey;
  if (name == "Space") return testing::kSpaceKey;
  if (name == "Backspace") return testing::kBackspaceKey;
  if (name.size() >= 2 && name[0] == 'F') return testing::FunctionKey(std::atoi(name.c_str() + 1));
  return name;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: page_reference CLOCK OUTPUT [--title] KEY...\n");
    return 2;
  }
  testing::ScriptedDevice device(std::atof(argv[1]));
  const std::string output = argv[2];
  bool title = false;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--title") {
      title = true;
    } else {
      device.Type(KeyNamed(argv[i]));
    }
  }
  Console console(device);
  try {
    RunProgram(console);
  } catch (const testing::ScriptExhausted&) {
    // The program waits for a key the script does not have: that is the screen wanted.
  }
  const Screen& screen = title ? device.SleepFrames().front() : device.Shown();
  const ModelImage pixels = RenderModelPixels(screen, BlinkPhase::kShown);
  std::string rgb;
  for (std::uint32_t pixel : pixels) {
    rgb.push_back(static_cast<char>(pixel >> 16));
    rgb.push_back(static_cast<char>(pixel >> 8));
    rgb.push_back(static_cast<char>(pixel));
  }
  if (!Write(output + ".rgb", rgb) || !Write(output + ".txt", ScreenText(screen))) {
    std::fprintf(stderr, "page_reference: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
