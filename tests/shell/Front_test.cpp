// The front executable (src/shell/main/front.cpp): the help and the version without the
// program's library, the library found beside the front's own file, and one line and status 2
// when it is missing or broken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/Version.h"
#include "support/PtyTerminal.h"

namespace ironmaw {
namespace {

namespace fs = std::filesystem;
using testing::PlainRun;
using testing::RunWithoutTerminal;

// Standard error of a run with LD_DEBUG=files: the files the dynamic loader loaded, and the
// program's own lines.
struct Loaded {
  std::vector<std::string> files;
  std::string err;
};

Loaded SplitLoaderLines(const std::string& err) {
  static const std::regex loaderLine(R"(^\s*\d+:\s.*)");
  static const std::regex fileLine(R"(^\s*\d+:\s+file=(\S+) .*)");
  Loaded loaded;
  std::istringstream lines(err);
  std::string line;
  std::smatch match;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, match, fileLine)) {
      if (std::find(loaded.files.begin(), loaded.files.end(), match[1]) == loaded.files.end()) {
        loaded.files.push_back(match[1]);
      }
    } else if (!std::regex_match(line, loaderLine)) {
      loaded.err += line + "\n";
    }
  }
  return loaded;
}

bool LoadedLibrary(const Loaded& loaded, const std::string& path) {
  return std::find(loaded.files.begin(), loaded.files.end(), path) != loaded.files.end();
}

const std::string kLibrary = fs::path(IRONMAW_BINARY).parent_path() / "libironmaw.so";

// A folder of the test's own, removed at the end.
class Folder {
 public:
  Folder() {
    std::string name = ::testing::TempDir() + "ironmaw-front-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  ~Folder() { fs::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

TEST(Front, AnswersTheHelpAndTheVersionWithoutTheProgramsLibrary) {
  // The first option decides, as in the program's own reading of the command line.
  const std::vector<std::vector<std::string>> cases = {
      {"--version"}, {"-V"},   {"--vers"}, {"-V", "--no-such-option"}, {"--help"},
      {"-h"},        {"--he"}, {"-hV"},    {"--help", "an-operand"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const std::string what = arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : "");
    const PlainRun front = RunWithoutTerminal(arguments, {.environment = {"LD_DEBUG=files"}});
    // After --window the front leaves the command line to the program, which reads on to the
    // same option: the program's own answer, and the library seen loaded.
    std::vector<std::string> later = {"--window"};
    later.insert(later.end(), arguments.begin(), arguments.end());
    const PlainRun program = RunWithoutTerminal(later, {.environment = {"LD_DEBUG=files"}});
    const Loaded byFront = SplitLoaderLines(front.err);
    const Loaded byProgram = SplitLoaderLines(program.err);

    EXPECT_EQ(front.status, 0) << what;
    EXPECT_EQ(program.status, 0) << what;
    EXPECT_FALSE(front.out.empty()) << what;
    EXPECT_EQ(front.out, program.out) << what;
    EXPECT_EQ(byFront.err, "") << what;
    EXPECT_EQ(byProgram.err, "") << what;
    EXPECT_FALSE(LoadedLibrary(byFront, kLibrary)) << what;
    EXPECT_TRUE(LoadedLibrary(byProgram, kLibrary)) << what;
#if IRONMAW_FRONT_WITHOUT_CXX_RUNTIME
    // The front links the C library alone.
    EXPECT_EQ(byFront.files, std::vector<std::string>{"libc.so.6"}) << what;
#endif
  }
  EXPECT_EQ(RunWithoutTerminal({"--version"}).out,
            std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n");
}

TEST(Front, FindsTheLibraryBesideItsOwnFileWhateverNamesIt) {
  // Called through a symbolic link from a folder that holds a library of the same name, as
  // the current folder and on LD_LIBRARY_PATH: the library beside the real file is loaded.
  Folder folder;
  fs::create_symlink(IRONMAW_BINARY, folder.Path() / "ironmaw");
  std::ofstream(folder.Path() / "libironmaw.so") << "not a library";
  const PlainRun run = RunWithoutTerminal(
      {"--window", "--version"},
      {.program = folder.Path() / "ironmaw",
       .environment = {"LD_DEBUG=files", "LD_LIBRARY_PATH=" + folder.Path().string()},
       .folder = folder.Path()});
  const Loaded loaded = SplitLoaderLines(run.err);
  EXPECT_EQ(run.status, 0) << loaded.err;
  EXPECT_EQ(run.out, std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n");
  EXPECT_TRUE(LoadedLibrary(loaded, kLibrary));
}

// The first scope the C++ runtime's symbols are looked up in (LD_DEBUG=scopes): its first
// object's file name.
std::string FirstScopeOfTheCxxRuntime(const std::string& err) {
  static const std::regex object(R"(^\s*\d+:\s+object=\S*/libstdc\+\+\.so\S* .*)");
  static const std::regex scope(R"(^\s*\d+:\s+scope 0: (\S+).*)");
  std::istringstream lines(err);
  std::string line;
  std::smatch match;
  while (std::getline(lines, line)) {
    if (!std::regex_match(line, object)) continue;
    if (std::getline(lines, line) && std::regex_match(line, match, scope)) {
      return fs::path(match[1].str()).filename();
    }
  }
  return "";
}

TEST(Front, BindsTheLibraryAmongItsOwnFirstOnlyWhereNothingIsPreloaded) {
  const std::vector<std::string> arguments = {"--window", "--version"};
  const PlainRun alone = RunWithoutTerminal(arguments, {.environment = {"LD_DEBUG=scopes"}});
  EXPECT_EQ(alone.status, 0);
#if IRONMAW_FRONT_WITHOUT_CXX_RUNTIME
  EXPECT_EQ(FirstScopeOfTheCxxRuntime(alone.err), "libironmaw.so") << alone.err;
  // A preloaded library may stand in for the C library's functions: the usual order, the
  // front's scope first.
  const PlainRun preloaded = RunWithoutTerminal(
      arguments,
      {.environment = {"LD_DEBUG=scopes", std::string("LD_PRELOAD=") + IRONMAW_NOT_THE_PROGRAM}});
  EXPECT_EQ(preloaded.status, 0);
  EXPECT_EQ(FirstScopeOfTheCxxRuntime(preloaded.err), "ironmaw") << preloaded.err;
#else
  // The sanitizers' run time, loaded with the front, stands in for the C library's functions.
  EXPECT_EQ(FirstScopeOfTheCxxRuntime(alone.err), "ironmaw") << alone.err;
#endif
}

TEST(Front, AMissingOrBrokenLibraryIsOneLineAndStatusTwo) {
  struct Case {
    std::string what;
    std::string library;  // what stands where the library belongs: a file to copy, bytes
    bool copy = false;
    std::string line;  // the start of the one line
  };
  Folder folder;
  const fs::path front = folder.Path() / "ironmaw";
  const std::string path = (folder.Path() / "libironmaw.so").string();
  fs::copy_file(IRONMAW_BINARY, front);
  const std::vector<Case> cases = {
      {"no library", "", false, "ironmaw: cannot load the program's library: " + path + ": "},
      {"not a library",
       "\x7f"
       "ELF and then nothing",
       false, "ironmaw: cannot load the program's library: " + path + ": "},
      {"another library", IRONMAW_NOT_THE_PROGRAM, true,
       "ironmaw: " + path + " is not this program's library (it has no ironmaw_main)"},
  };
  for (const Case& c : cases) {
    fs::remove(path);
    if (c.copy) {
      fs::copy_file(c.library, path);
    } else if (!c.library.empty()) {
      std::ofstream(path) << c.library;
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--export-map", "-"}}) {
      const PlainRun run = RunWithoutTerminal(arguments, {.program = front});
      EXPECT_EQ(run.status, 2) << c.what;
      EXPECT_EQ(run.out, "") << c.what;
      EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << c.what << ": " << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": " << run.err;
    }
    // What the front answers itself still works.
    const PlainRun version = RunWithoutTerminal({"--version"}, {.program = front});
    EXPECT_EQ(version.status, 0) << c.what;
    EXPECT_EQ(version.out, std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n")
        << c.what;
  }
}

}  // namespace
}  // namespace ironmaw
