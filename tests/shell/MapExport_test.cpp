/*
 * Exports the dungeon map to a PNG file in a fresh folder for each test and looks at what lands on
 * disk. One test decodes the picture and compares it pixel by pixel with the map drawn on a
 * console; the others export over an old file and provoke failures. Names() lists the folder after
 * the export, so a leftover temporary file shows up as an extra name.
 */
#include "shell/MapExport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "map/DungeonMap.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

namespace fs = std::filesystem;

// A fresh, empty folder, removed afterwards.
class MapExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ironmaw-export-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // A set, because the order in which a directory is listed is unspecified. Subfolders are named
  // but not entered.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  fs::path folder_;
};

// The grey values of a PNG file, row by row, or an empty vector when it cannot be read.
std::vector<std::uint8_t> ReadGrey(const fs::path& path, png_uint_32& width, png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // The format has to be set between the two read calls: it asks for one byte per pixel, and
  // PNG_IMAGE_SIZE works out the buffer from it.
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 packs the rows without gaps, so pixel (x, y) lies at y * width + x.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

TEST_F(MapExportTest, WritesTheMapScreenWithEveryRowTwice) {
  const fs::path path = folder_ / "map.png";
  std::string error;
  ASSERT_TRUE(ExportMapPng(path.string(), error)) << error;
  EXPECT_EQ(Names(), std::set<std::string>{"map.png"});

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const std::vector<std::uint8_t> grey = ReadGrey(path, width, height);
  ASSERT_FALSE(grey.empty());
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 400u);

  testing::ScriptedDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const Picture& picture = console.GetScreen().picture;
  int mismatches = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      // File rows 0 and 1 both show picture row 0, and rows 398 and 399 both show row 199.
      const int expected = picture.Get(x, y / 2) ? 255 : 0;
      mismatches += grey[y * 640 + x] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(MapExportTest, ReplacesAnExistingFileWhole) {
  const fs::path path = folder_ / "map.png";
  std::ofstream(path) << std::string(100000, 'x');
  std::string error;
  ASSERT_TRUE(ExportMapPng(path.string(), error)) << error;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  EXPECT_FALSE(ReadGrey(path, width, height).empty());
  // A PNG reader stops at the end of the image and would not notice old bytes after it; the file
  // size does.
  EXPECT_LT(fs::file_size(path), 100000u);
  EXPECT_EQ(Names(), std::set<std::string>{"map.png"});
}

TEST_F(MapExportTest, FailureGivesOneLineAndLeavesNoFile) {
  struct Failure {
    fs::path path;
    std::string reason;
  };
  fs::create_directory(folder_ / "taken.png");
  const std::vector<Failure> failures = {
      {folder_ / "missing" / "map.png", "No such file or directory"},
      {folder_ / "taken.png", "Is a directory"},
      {"", "no file name given"},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.path.string());
    std::string error;
    EXPECT_FALSE(ExportMapPng(failure.path.string(), error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The empty path matches trivially here, so that case rests on the reason below.
    EXPECT_NE(error.find(failure.path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(failure.reason), std::string::npos) << error;
    // Nothing is left behind, not even the temporary file.
    EXPECT_EQ(Names(), std::set<std::string>{"taken.png"});
    EXPECT_TRUE(fs::is_empty(folder_ / "taken.png"));
  }
}

}  // namespace
}  // namespace ironmaw
