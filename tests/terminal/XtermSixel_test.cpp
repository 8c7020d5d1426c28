// The sixel map in a real xterm (VT340 mode) on a virtual X display, by screenshot: the prompt
// row must look exactly as the terminal draws the prompt's text alone, with nothing of the
// picture over it, under it or below it. Needs xterm, Xvfb, xwininfo, ImageMagick's import and
// xdotool (tools/xterm-shot.sh); skipped with a message naming them where they are missing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "support/Pictures.h"
#include "support/Programs.h"

namespace ironmaw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTools[] = {"xterm", "Xvfb", "xwininfo", "import", "xdotool"};
constexpr int kBorder = 2;  // xterm's inner border, in pixels, on every side

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// A screenshot read back: RGB samples, three a pixel.
struct Shot {
  std::string error;  // empty when the shot was taken and read
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  bool White(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return rgb[at] > 200 && rgb[at + 1] > 200 && rgb[at + 2] > 200;
  }
};

// Runs `command` in an xterm of `geometry` with the DejaVu Sans Mono font at `fontSize`,
// waits `seconds`, types `keys` (xdotool names), and takes the screenshot.
Shot TakeShot(const std::string& command, const std::string& geometry, int fontSize, double seconds,
              const std::string& keys, const fs::path& out) {
  const fs::path script = fs::path(IRONMAW_SOURCE_DIR) / "tools/xterm-shot.sh";
  std::string line = Quoted(script.string()) + " -g " + geometry + " -s " +
                     std::to_string(seconds) + " -x -fa -x " + Quoted("DejaVu Sans Mono") +
                     " -x -fs -x " + std::to_string(fontSize);
  if (!keys.empty()) line.append(" -k ").append(Quoted(keys));
  line.append(" ").append(Quoted(command)).append(" ").append(Quoted(out.string())).append(" 2>&1");
  Shot shot;
  shot.path = out.string();
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) {
    shot.error = "cannot run " + script.string();
    return shot;
  }
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  const int status = pclose(pipe);
  if (status != 0) {
    shot.error = "xterm-shot.sh failed (" + std::to_string(status) + "): " + said;
    return shot;
  }
  std::ifstream file(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  const testing::DecodedPng png = testing::DecodePng(bytes, true);
  if (!png.ok) {
    shot.error = "cannot read " + out.string() + ": " + png.message;
    return shot;
  }
  shot.width = static_cast<int>(png.width);
  shot.height = static_cast<int>(png.height);
  shot.rgb = png.samples;
  return shot;
}

// At 80x25 the grid fills the terminal and the prompt is on its bottom row; at 80x26 a free
// row lies below it. Font sizes 10, 12 and 14 give cells of 8x17, 10x20 and 12x24 pixels,
// whose heights are no multiple of six (the sixel band) and of eight (the picture's cell).
TEST(XtermSixel, PromptRowShowsOnlyTheTerminalsText) {
  for (const char* tool : kTools) {
    if (!testing::OnPath(tool)) {
      GTEST_SKIP() << tool << " is not installed; this test needs xterm, Xvfb, xwininfo, "
                   << "ImageMagick and xdotool (apt-get install xterm xvfb x11-utils imagemagick "
                   << "xdotool fonts-dejavu-core)";
    }
  }
  std::string folder = (fs::temp_directory_path() / "ironmaw-xterm-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // The prompt alone, where the map puts it and in the colours the device gives it (bright
  // white on black), the cursor hidden as the program hides it.
  const std::string reference =
      "printf '\\033[?25l\\033[40m\\033[2J\\033[25;30H\\033[97;40mPress <SPACEBAR> to continue.'; "
      "exec sleep 60";
  // The map as sixel, opened with F1 once the five-second title is over.
  const std::string map = std::string(IRONMAW_BINARY) + " --graphics=sixel";

  struct Case {
    int rows;
    int fontSize;
  };
  const std::vector<Case> cases = {{25, 10}, {25, 12}, {25, 14}, {26, 10}, {26, 12}, {26, 14}};
  // Every xterm runs on a display of its own: all the shots are taken at once.
  std::vector<std::future<Shot>> maps, references;
  for (const Case& c : cases) {
    const std::string geometry = "80x" + std::to_string(c.rows);
    const std::string name = geometry + "-" + std::to_string(c.fontSize);
    maps.push_back(std::async(std::launch::async, TakeShot, map, geometry, c.fontSize, 7.0, "F1",
                              fs::path(folder) / ("map-" + name + ".png")));
    references.push_back(std::async(std::launch::async, TakeShot, reference, geometry, c.fontSize,
                                    1.5, "", fs::path(folder) / ("reference-" + name + ".png")));
  }
  bool failed = false;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("80x" + std::to_string(c.rows) + ", font size " + std::to_string(c.fontSize));
    Shot shot = maps[i].get();
    const Shot clean = references[i].get();
    ASSERT_EQ(shot.error, "");
    ASSERT_EQ(clean.error, "");
    ASSERT_EQ(shot.width, clean.width);
    ASSERT_EQ(shot.height, clean.height);
    const int cellWidth = (shot.width - 2 * kBorder) / 80;
    const int cellHeight = (shot.height - 2 * kBorder) / c.rows;
    ASSERT_EQ(shot.width, 2 * kBorder + 80 * cellWidth);
    ASSERT_EQ(shot.height, 2 * kBorder + c.rows * cellHeight);

    // The picture is there: the corridor wall at pixel row 140, from x 200 to 300, is one
    // unbroken white line in some screen row near 140 / 8 cells down (braille would break it).
    const auto showsPicture = [&](const Shot& taken) {
      const int lineY = kBorder + 140 * cellHeight / 8;
      for (int y = lineY - 2; y <= lineY + 2; ++y) {
        bool unbroken = true;
        for (int x = kBorder + 200 * cellWidth / 8; x < kBorder + 300 * cellWidth / 8; ++x) {
          unbroken = unbroken && taken.White(x, y);
        }
        if (unbroken) return true;
      }
      return false;
    };
    bool line = showsPicture(shot);
    if (!line) {
      // A slow (sanitizer) build may not have drawn the map yet: once more, waiting longer.
      shot = TakeShot(map, "80x" + std::to_string(c.rows), c.fontSize, 12.0, "F1", shot.path);
      ASSERT_EQ(shot.error, "");
      ASSERT_EQ(shot.width, clean.width);
      ASSERT_EQ(shot.height, clean.height);
      line = showsPicture(shot);
    }
    EXPECT_TRUE(line) << "no sixel picture in " << shot.path;

    // From the top of row 25 to the bottom of the window, every pixel as in the clean shot.
    int differing = 0;
    for (int y = kBorder + 24 * cellHeight; y < shot.height; ++y) {
      for (int x = 0; x < shot.width * 3; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * shot.width * 3 + x;
        differing += shot.rgb[at] != clean.rgb[at];
      }
    }
    EXPECT_EQ(differing, 0) << "the prompt row of " << shot.path << " differs from " << clean.path;
    failed = failed || differing != 0 || !line;
  }
  if (!failed) fs::remove_all(folder);
}

}  // namespace
}  // namespace ironmaw
