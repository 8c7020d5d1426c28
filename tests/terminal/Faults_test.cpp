// Faults from outside, in every screen: the real program in a pseudo-terminal is killed
// (SIGTERM), hung up (SIGHUP), interrupted (SIGINT sent, and Ctrl-C typed), or has its terminal
// closed under it. Afterwards
// the terminal's settings are exactly those it had before the program started, the alternate
// screen is left, the cursor is visible, the status is what a shell reports for that way out,
// and no process of the program is left behind.
//
// Each fault is one test; in it, one program per screen is started at once, so the five
// seconds of the title pass for all of them together.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PtyTerminal.h"

namespace ironmaw {
namespace {

using testing::PtyTerminal;
using testing::SameSettings;
using testing::VtScreen;

// The title's five seconds plus room for a slow (sanitizer) build.
constexpr double kWait = 20;

// The keys that reach a screen from the menu, each with a text that shows once it has acted.
struct Step {
  std::string keys;
  std::string shows;
};

struct Place {
  const char* name;
  bool fromMenu;  // false: the fault strikes during the title
  std::vector<Step> steps;
};

const std::string kF1 = "\x1bOP", kF2 = "\x1bOQ", kF3 = "\x1bOR", kF4 = "\x1bOS", kF5 = "\x1b[15~",
                  kF6 = "\x1b[17~", kEsc = "\x1b";

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {"title", false, {}},
      {"menu", true, {}},
      {"map", true, {{kF1, "Press <SPACEBAR> to continue."}}},
      {"background", true, {{kF2, "BACKGROUND"}}},
      {"room number field", true, {{kF3, "Room number:"}}},
      {"room description", true, {{kF3, "Room number:"}, {"1\r", "Room #1:"}}},
      {"saving-throw class choice", true, {{kF4, "SAVING THROWS"}}},
      {"saving-throw level field", true, {{kF4, "SAVING THROWS"}, {"c", "Level:"}}},
      {"to-hit level field", true, {{kF5, "TO HIT ROLLS"}, {"1", "ENTER LEVEL==>"}}},
      {"dice result", true, {{kF6, "RANDOM DICE"}, {"1", "HOW MANY SIDES:"}, {"6\r3\r", "TOTAL:"}}},
      {"confirmation", true, {{kEsc, "Are you sure? Y/N=>?"}}},
      {"farewell", true, {{kEsc, "Are you sure? Y/N=>?"}, {"y", "GOODBYE!"}}},
  };
  return places;
}

enum class Way { kSignal, kCtrlC, kCloseTerminal };

struct Fault {
  const char* name;
  Way way;
  int signal;  // for kSignal
  int status;  // as a shell reports it
};

const Fault kFaults[] = {
    {"SIGTERM", Way::kSignal, SIGTERM, 128 + SIGTERM},
    {"SIGHUP", Way::kSignal, SIGHUP, 128 + SIGHUP},
    {"SIGINT", Way::kSignal, SIGINT, 128 + SIGINT},
    {"CtrlC", Way::kCtrlC, 0, 128 + SIGINT},
    // Closing the terminal hangs it up: the kernel signals the session's leader, here the
    // test's small shell, which (unlike a login shell) passes no SIGHUP on to its job (the
    // SIGHUP case above is that). The program sees the end of its input and ends with 1.
    {"TerminalClosed", Way::kCloseTerminal, 0, 1},
};

bool Gone(pid_t pid) {
  return kill(pid, 0) == -1 && errno == ESRCH;
}

class FaultsTest : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultsTest, InEveryScreenTheTerminalIsLeftAsItWas) {
  const Fault& fault = GetParam();
  // Started last to first: a program started later holds copies of the terminals opened
  // before it, so the terminals are closed in the opposite order, each after the programs
  // that hold it have ended.
  std::vector<std::unique_ptr<PtyTerminal>> programs(Places().size());
  for (std::size_t i = programs.size(); i-- > 0;) {
    programs[i] = std::make_unique<PtyTerminal>(PtyTerminal::Options{});
  }
  for (std::size_t i = 0; i < Places().size(); ++i) {
    const Place& place = Places()[i];
    PtyTerminal& pty = *programs[i];
    SCOPED_TRACE(place.name);
    // The programs that were not read from meanwhile may have passed the title already.
    ASSERT_TRUE(pty.WaitForText(
        place.fromMenu ? "F6.....Random Dice" : "RAIDERS OF THE IRONMAW CLAN", kWait));
    for (const Step& step : place.steps) {
      pty.Send(step.keys);
      ASSERT_TRUE(pty.WaitForText(step.shows, 5)) << "after " << step.keys << ":\n"
                                                  << pty.Screen().Text();
    }
    const termios before = pty.InitialSettings();
    EXPECT_FALSE(SameSettings(pty.Settings(), before)) << "the program's own settings";
    EXPECT_TRUE(pty.Screen().AlternateScreen());

    switch (fault.way) {
      case Way::kSignal:
        pty.Kill(fault.signal);
        break;
      case Way::kCtrlC:
        pty.Send("\x03");
        break;
      case Way::kCloseTerminal:
        pty.HangUp();
        break;
    }
    EXPECT_EQ(pty.WaitForExit(10), fault.status);
    EXPECT_TRUE(Gone(pty.Pid())) << "the program is still running";
    EXPECT_TRUE(Gone(-pty.Pid())) << "a process of the program's group is still running";
    if (fault.way == Way::kCloseTerminal) continue;  // no terminal left to look at

    const termios after = pty.Settings();
    EXPECT_TRUE(SameSettings(after, before));
    EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    EXPECT_FALSE(pty.Screen().AlternateScreen());
    EXPECT_TRUE(pty.Screen().CursorVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(, FaultsTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

// Every signal whose default action ends a process, sent in the menu, the map or an entry
// field: the terminal is restored and the program ends by that same signal. A signal that was
// ignored when the program started stays ignored.
struct SignalCase {
  const char* name;
  int signal;
  const char* place;  // a name from Places()
  bool ignoredAtStart = false;
};

const std::vector<SignalCase>& SignalCases() {
  static const std::vector<SignalCase> cases = {
      {"SIGPIPE", SIGPIPE, "menu"},
      {"SIGUSR1", SIGUSR1, "map"},
      {"SIGUSR2", SIGUSR2, "room number field"},
      {"SIGALRM", SIGALRM, "menu"},
      {"SIGVTALRM", SIGVTALRM, "map"},
      {"SIGPROF", SIGPROF, "room number field"},
      {"SIGIO", SIGIO, "menu"},
      {"SIGPWR", SIGPWR, "map"},
      {"SIGXCPU", SIGXCPU, "room number field"},
      {"SIGXFSZ", SIGXFSZ, "menu"},
      {"SIGSYS", SIGSYS, "map"},
      {"SIGTRAP", SIGTRAP, "room number field"},
      {"SIGSTKFLT", SIGSTKFLT, "menu"},
      {"SIGRTMIN", SIGRTMIN, "map"},
      {"SIGRTMAX", SIGRTMAX, "room number field"},
      {"SIGQUIT", SIGQUIT, "menu"},
      {"SIGSEGV", SIGSEGV, "map"},
      {"SIGBUS", SIGBUS, "room number field"},
      {"SIGFPE", SIGFPE, "menu"},
      {"SIGILL", SIGILL, "map"},
      {"SIGABRT", SIGABRT, "room number field"},
      {"SIGPIPE ignored", SIGPIPE, "map", true},
      {"SIGUSR1 ignored", SIGUSR1, "room number field", true},
      {"SIGALRM ignored", SIGALRM, "menu", true},
  };
  return cases;
}

const Place& PlaceNamed(const std::string& name) {
  for (const Place& place : Places()) {
    if (name == place.name) return place;
  }
  throw std::invalid_argument("no place " + name);
}

void ExpectRestored(const PtyTerminal& pty) {
  EXPECT_TRUE(SameSettings(pty.Settings(), pty.InitialSettings()));
  EXPECT_FALSE(pty.Screen().AlternateScreen());
  EXPECT_TRUE(pty.Screen().CursorVisible());
}

TEST(Faults, EverySignalThatEndsTheProcessRestoresTheTerminal) {
  const std::vector<SignalCase>& cases = SignalCases();
  std::vector<std::unique_ptr<PtyTerminal>> programs(cases.size());
  for (std::size_t i = programs.size(); i-- > 0;) {
    PtyTerminal::Options options;
    options.shortPauses = true;
    if (cases[i].ignoredAtStart) options.ignoredSignals = {cases[i].signal};
    programs[i] = std::make_unique<PtyTerminal>(options);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const SignalCase& c = cases[i];
    const Place& place = PlaceNamed(c.place);
    PtyTerminal& pty = *programs[i];
    SCOPED_TRACE(std::string(c.name) + " in the " + c.place);
    ASSERT_TRUE(pty.WaitForText("F6.....Random Dice", kWait));
    for (const Step& step : place.steps) {
      pty.Send(step.keys);
      ASSERT_TRUE(pty.WaitForText(step.shows, 5)) << pty.Screen().Text();
    }
    ASSERT_TRUE(pty.Screen().AlternateScreen());
    const std::string shown = pty.Screen().Text();
    pty.Kill(c.signal);
    if (c.ignoredAtStart) {
      // Nothing happens: the screen stays as it was and the program goes on.
      EXPECT_EQ(pty.WaitForExit(0.3), -1);
      EXPECT_EQ(pty.Screen().Text(), shown);
      pty.Send("\x03");
      EXPECT_EQ(pty.WaitForExit(10), 128 + SIGINT);
    } else {
      EXPECT_EQ(pty.WaitForExit(10), 128 + c.signal);
    }
    EXPECT_TRUE(Gone(-pty.Pid())) << "a process of the program's group is still running";
    ExpectRestored(pty);
  }
}

// A job-control shell's ways with a job: stopped with Ctrl-Z and continued in the background,
// or started in the background, a program ends at once on SIGTERM and leaves the terminal as
// it was; continued in the foreground, it takes the terminal again and draws its screen.
TEST(Faults, AStoppedOrBackgroundJobEndsAtOnce) {
  PtyTerminal suspended({.shortPauses = true});
  PtyTerminal resumed({.shortPauses = true});
  PtyTerminal::Options background;
  background.background = true;
  PtyTerminal started(background);

  for (PtyTerminal* pty : {&suspended, &resumed}) {
    ASSERT_TRUE(pty->WaitForText("F6.....Random Dice", kWait));
    pty->Send("\x1a");  // Ctrl-Z
    ASSERT_TRUE(pty->WaitFor(
        [&](const VtScreen& vt) { return pty->Stopped() && !vt.AlternateScreen(); }, 5));
    ExpectRestored(*pty);
    ASSERT_TRUE(pty->Background()) << "still stopped after bg";
    pty->WaitForQuiet(0.2);
    // In the background the program leaves the terminal alone.
    ExpectRestored(*pty);
    EXPECT_FALSE(pty->Stopped());
  }

  // bg, then kill %1.
  suspended.Kill(SIGTERM);
  EXPECT_EQ(suspended.WaitForExit(0.1), 128 + SIGTERM);
  ExpectRestored(suspended);

  // fg: the screen comes back (within a second: the shell sends a running job no signal);
  // Ctrl-C then ends it as usual.
  ASSERT_TRUE(resumed.Foreground());
  EXPECT_TRUE(resumed.WaitFor(
      [](const VtScreen& vt) { return vt.AlternateScreen() && vt.Contains("F6.....Random Dice"); },
      5))
      << resumed.Screen().Text();
  resumed.Send("\x03");
  EXPECT_EQ(resumed.WaitForExit(5), 128 + SIGINT);
  ExpectRestored(resumed);

  // Started with "&": the program stops as soon as it would change the terminal's settings;
  // SIGTERM and then SIGCONT (what a shell's "kill %1" sends a stopped job) end it.
  ASSERT_TRUE(started.WaitFor([&](const VtScreen&) { return started.Stopped(); }, 5));
  started.Kill(SIGTERM);
  started.Kill(SIGCONT);
  EXPECT_EQ(started.WaitForExit(0.1), 128 + SIGTERM);
  ExpectRestored(started);
}

}  // namespace
}  // namespace ironmaw
