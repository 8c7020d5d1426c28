#include "terminal/Terminal.h"

#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "console/KeyTable.h"
#include "console/TypeAhead.h"
#include "display/Clock.h"
#include "display/SystemIo.h"
#include "terminal/EventPump.h"
#include "terminal/GraphicsQuery.h"
#include "terminal/KeyDecoder.h"
#include "terminal/PictureEncoding.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalCaps.h"
#include "terminal/TerminalState.h"

namespace ironmaw {
namespace {

// How long the rest of an escape sequence may take to arrive after its Esc before the Esc is
// taken as the Esc key. ESCDELAY (milliseconds) changes it, as it does for curses programs.
constexpr int kDefaultEscapeDelayMs = 40;
constexpr int kMaxEscapeDelayMs = 2000;
// Terminal sizes beyond this are taken as this (they only cost memory).
constexpr int kMaxTerminalSide = 2000;
// How long the terminal may take to answer a query; a terminal that does not answer the
// graphics query at all is taken to have no pictures.
constexpr auto kQueryTimeout = std::chrono::milliseconds(250);
// The kitty keyboard protocol: asked for at start (its flags, then the device attributes, which
// end the wait). Where the terminal answers, its "disambiguate escape codes" mode is turned on,
// so that Esc comes as ESC [ 27 u and needs no wait; the terminal's state pops it on every way
// out.
constexpr std::string_view kKeyboardQuery = "\x1b[?u\x1b[c";
// How long a terminal asked to grow to 80x25 is given to do it.
constexpr auto kGrowWait = std::chrono::milliseconds(300);

// Whether `reply` gives the keyboard protocol's flags (ESC [ ? flags u): the terminal speaks it.
bool IsKeyboardFlags(std::string_view reply) {
  return reply.substr(0, 3) == "\x1b[?" && reply.back() == 'u';
}

int EscapeDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscapeDelayMs;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > kMaxEscapeDelayMs) return kDefaultEscapeDelayMs;
  return static_cast<int>(value);
}

// Checks that the program can run on this terminal at all, before anything is written.
TerminalCaps CheckTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalError(
        "ironmaw: standard input and output must be a terminal (ironmaw is a full-screen "
        "program)");
  }
  std::setlocale(LC_CTYPE, "");
  TerminalCaps caps = LoadTerminalCaps(std::getenv("TERM"), std::getenv("COLORTERM"));
  // NO_COLOR, set and not empty: no colours at all, bright text in bold.
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != '\0') caps.colours = ColourDepth::kNone;
  return caps;
}

bool Utf8Locale() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The cursor and editing keys by their terminfo capabilities.
constexpr std::pair<const char*, NamedKeyPress> kEditingKeyCapabilities[] = {
    {"kcuu1", {NamedKey::kUp}},
    {"kcud1", {NamedKey::kDown}},
    {"kcub1", {NamedKey::kLeft}},
    {"kcuf1", {NamedKey::kRight}},
    {"khome", {NamedKey::kHome}},
    {"kend", {NamedKey::kEnd}},
    {"kpp", {NamedKey::kPageUp}},
    {"knp", {NamedKey::kPageDown}},
    {"kich1", {NamedKey::kInsert}},
    {"kdch1", {NamedKey::kDelete}},
    {"kcbt", {NamedKey::kTab, Modifiers::kShift}},
    {"kent", {NamedKey::kKeypadEnter}},
};

// The key decoder for this terminal: the locale's character encoding, and the terminal's own
// key strings from its description. The modified function keys (kf13 and up) are numbered
// differently from one description to the next, so only their layout is read from them: where
// kf13 is CSI 25~, Shift-F1 is F11 (Linux console, rxvt).
KeyDecoderOptions DecoderOptions(const TerminalCaps& caps, bool utf8) {
  KeyDecoderOptions options;
  options.utf8 = utf8;
  auto sequence = [&](const std::string& name) {
    const auto found = caps.keyStrings.find(name);
    return found != caps.keyStrings.end() ? found->second : std::string();
  };
  options.shiftedFunctionKeysFromF11 = sequence("kf13") == "\x1b[25~";
  auto add = [&](const std::string& name, NamedKeyPress key) {
    std::string bytes = sequence(name);
    if (!bytes.empty()) options.terminalKeys.emplace_back(std::move(bytes), key);
  };
  const int functionKeys = options.shiftedFunctionKeysFromF11 ? 10 : 12;
  for (int n = 1; n <= functionKeys; ++n) add("kf" + std::to_string(n), {FunctionKey(n)});
  for (const auto& [name, key] : kEditingKeyCapabilities) add(name, key);
  return options;
}

// What the device is doing, and so what it does with what arrives. A key, a resize or a
// suspend can arrive in every phase; a reply to a query only while one is out.
//
//   kAskingKeyboard --(the reply ends, or the wait for it)--> kShowing
//   kShowing --(the graphics screen, its form not known)--> kAskingGraphics
//   kAskingGraphics --(the reply ends, or the wait for it)--> kShowing
//   any --(continued in the background, or found there)--> kAway
//   kAway --(in front again: seen at the next byte, or within a second)--> kShowing
//
// Advance() makes every change of phase.
enum class Phase {
  // At start: the keyboard protocol's query is out. Keys and the screen as in kShowing; the
  // terminal's replies are taken as replies until the device attributes end them.
  kAskingKeyboard,
  // The terminal is the program's: keys are read, the screen is drawn, a resize redraws.
  kShowing,
  // The graphics screen waits for the answer to the graphics query, which decides how the
  // picture is shown; keys are read meanwhile, replies taken as replies.
  kAskingGraphics,
  // Stopped and continued in the background, or found there: the terminal belongs to the
  // foreground job. Nothing is written and nothing read; the input is only watched, and at
  // its next byte, and at least once a second, the device looks whether it is in front again.
  // A resize meanwhile is seen on the way back, when everything is drawn anew.
  kAway,
};

// How often a job in the background looks whether it is in front again, when no byte tells it.
constexpr auto kAwayLook = std::chrono::seconds(1);
// The least time between two bells for keys dropped from a full type-ahead buffer.
constexpr auto kBellGap = std::chrono::seconds(1);

class TerminalDevice final : public Device {
 public:
  explicit TerminalDevice(const TerminalOptions& options);
  ~TerminalDevice() override = default;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void Present(const Screen& screen) override;
  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override;
  double TimeOfDay() override;
  void Sleep(double seconds) override;

 private:
  bool Asking() const {
    return phase_ == Phase::kAskingKeyboard || phase_ == Phase::kAskingGraphics;
  }
  // Waits for input, a signal or `deadline` (none: for ever), whichever comes first, and
  // handles what came.
  void Pump(std::optional<Clock::time_point> deadline);
  // When the wait of Pump() ends at the latest: `deadline`, the held bytes' wait, the query's.
  std::optional<Clock::time_point> WakeTime(std::optional<Clock::time_point> deadline) const;
  // Until when held bytes wait for the rest of their sequence: the query's deadline while they
  // may be the start of its answer, otherwise the Esc wait.
  Clock::time_point HeldUntil() const {
    return decoder_.AwaitingReply() ? replyDeadline_ : lastInput_ + escapeDelay_;
  }
  // Decodes what the terminal sent (and held bytes whose wait is over): keys into the queue,
  // replies to the query.
  void TakeInput(const std::string& input);
  // A key found the type-ahead buffer full and was dropped.
  void Dropped();
  // Changes the phase as what has happened calls for: the one place where it changes. `look`
  // says that the device may have been stopped, sent to the background or brought back, and
  // must look where it is.
  void Advance(bool look);
  // Sends a query that the device attributes end; its replies are read as replies until they
  // come or kQueryTimeout has passed.
  void StartQuery(std::string_view query);
  void EndQuery();
  void HandleReply(std::string_view reply);
  // Takes the terminal again after a stop or the background.
  void TakeTerminalBack();
  bool GraphicsWanted() const { return haveScreen_ && screen_.mode == kGraphicsMode && !graphics_; }
  // Whether the terminal is asked how to show the picture (rather than told by the options).
  bool AskForGraphics() const {
    return options_.graphics == GraphicsChoice::kAuto &&
           !InsideMultiplexer(caps_.name, std::getenv("TMUX"), std::getenv("STY"));
  }
  // Settles how the graphics screen is shown, from the options and the answers.
  void SetGraphicsForm();
  void QuerySize();
  // Where the terminal is smaller than the grid, asks it once to grow (not inside tmux or
  // screen, which keep their own size) and waits a little for it.
  void GrowToFit();
  void SetModes(const TerminalModes& modes);
  bool SizeFits() const { return PlaceGrid(rows_, columns_).Fits(); }
  void Redraw();
  CellPixels MeasuredCell() const;
  void Write(std::string_view bytes);
  [[noreturn]] void Closed(const std::string& why);

  TerminalOptions options_;
  TerminalCaps caps_;
  bool utf8_;
  Renderer renderer_;
  KeyDecoder decoder_;
  TerminalState state_;
  EventPump pump_;
  Phase phase_ = Phase::kShowing;
  TypeAhead pending_;
  Clock::time_point lastBell_;
  std::vector<KeyString> decoded_;
  Screen screen_;
  bool haveScreen_ = false;
  int rows_ = kRows;
  int columns_ = kColumns;
  CellPixels windowCell_;  // from the window size in pixels, where the terminal gives one
  Clock::duration escapeDelay_;
  Clock::time_point lastInput_;
  // While a query is out, the start of its answer is awaited until replyDeadline_.
  Clock::time_point replyDeadline_;
  GraphicsAnswers answers_;
  // In kAway: when the device looks next, and whether it found bytes waiting while still in
  // the background (they are then not watched again before that look, which would wake the
  // wait at once for as long as they wait).
  Clock::time_point nextLook_;
  bool awayInputSeen_ = false;
  // The terminal's contents are no longer known (a resize, a query, a return): draw at once.
  bool redrawDue_ = false;
  // The graphics screen.
  std::optional<PictureForm> graphics_;  // none until the graphics screen is first shown
  bool imageShown_ = false;              // a kitty or sixel picture is on the screen
  Picture imagePicture_;                 // the picture it shows
};

TerminalDevice::TerminalDevice(const TerminalOptions& options)
    : options_(options),
      caps_(CheckTerminal()),
      utf8_(Utf8Locale()),
      renderer_(caps_),
      decoder_(DecoderOptions(caps_, utf8_)),
      state_(STDIN_FILENO, STDOUT_FILENO, caps_, TerminalModes{.noWrap = NeedsNoWrap(caps_)}),
      pump_(STDIN_FILENO),
      escapeDelay_(std::chrono::milliseconds(EscapeDelayMs())) {
  renderer_.Invalidate();
  if (const int error = state_.Enter(); error != 0) {
    Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(error));
  }
  // Answered while the program starts, without waiting for it.
  StartQuery(kKeyboardQuery);
  phase_ = Phase::kAskingKeyboard;
  QuerySize();
  GrowToFit();
}

void TerminalDevice::SetModes(const TerminalModes& modes) {
  if (const int error = state_.SetModes(modes); error != 0) {
    Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(error));
  }
}

void TerminalDevice::GrowToFit() {
  if (SizeFits() || InsideMultiplexer(caps_.name, std::getenv("TMUX"), std::getenv("STY"))) {
    return;
  }
  const int foundRows = rows_;
  const int foundColumns = columns_;
  // The size is given back on every way out from the moment the request may have reached the
  // terminal.
  TerminalModes modes = state_.Modes();
  modes.foundRows = foundRows;
  modes.foundColumns = foundColumns;
  SetModes(modes);
  Write(SizeRequest(std::max(rows_, kRows), std::max(columns_, kColumns)));
  const Clock::time_point deadline = Clock::now() + kGrowWait;
  while (!SizeFits() && Clock::now() < deadline) Pump(deadline);
  modes = state_.Modes();
  if (rows_ != foundRows || columns_ != foundColumns) {
    modes.grownRows = rows_;
    modes.grownColumns = columns_;
  } else {
    // Not honoured: nothing to give back, and the message says what to do.
    modes.foundRows = 0;
    modes.foundColumns = 0;
  }
  SetModes(modes);
}

void TerminalDevice::StartQuery(std::string_view query) {
  answers_.attributes = false;  // the device attributes end this query, not an earlier one
  decoder_.ExpectReplies(true);
  Write(query);
  replyDeadline_ = Clock::now() + kQueryTimeout;
}

void TerminalDevice::EndQuery() {
  // A late reply is dropped as the stray input it then is.
  decoder_.ExpectReplies(false);
  // A terminal that knows none of the queries may have shown them as text.
  renderer_.Invalidate();
  redrawDue_ = true;
}

void TerminalDevice::HandleReply(std::string_view reply) {
  if (IsKeyboardFlags(reply)) {
    TerminalModes modes = state_.Modes();
    modes.kittyKeyboard = true;
    if (const int error = state_.SetModes(modes); error != 0) {
      Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(error));
    }
    return;
  }
  answers_.Take(reply);
}

void TerminalDevice::QuerySize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = std::min<int>(size.ws_row, kMaxTerminalSide);
    columns_ = std::min<int>(size.ws_col, kMaxTerminalSide);
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
      windowCell_ = CellPixels{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
    }
  }
}

CellPixels TerminalDevice::MeasuredCell() const {
  if (windowCell_.width > 0 && windowCell_.height > 0) return windowCell_;
  return CellPixels{answers_.cellWidth, answers_.cellHeight};
}

void TerminalDevice::SetGraphicsForm() {
  // Asked once, and kept for the run.
  graphics_ = ChoosePictureForm(options_.graphics, answers_, utf8_);
  renderer_.SetCellPicture(CellsFor(*graphics_, utf8_));
  // A kitty picture is removed on every way out.
  if (*graphics_ == PictureForm::kKitty) {
    TerminalModes modes = state_.Modes();
    modes.kittyPicture = true;
    state_.SetModes(modes);
  }
}

void TerminalDevice::TakeTerminalBack() {
  if (const int error = state_.Enter(); error != 0) {
    Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(error));
  }
  if (phase_ == Phase::kAway) phase_ = Phase::kShowing;
  // Whatever was shown meanwhile, and at whatever size, all is drawn anew.
  renderer_.Invalidate();
  imageShown_ = false;
  QuerySize();
  redrawDue_ = true;
}

void TerminalDevice::Advance(bool look) {
  if (look) {
    nextLook_ = Clock::now() + kAwayLook;
    awayInputSeen_ = false;
    if (!state_.InForeground()) {
      // An unanswered query is given up: the graphics query is asked again on the way back
      // if the graphics screen still needs it.
      if (Asking()) decoder_.ExpectReplies(false);
      phase_ = Phase::kAway;
      return;
    }
    // In front: after a stop (the terminal was restored) or the background, take it again.
    if (phase_ == Phase::kAway || !TerminalState::Active()) TakeTerminalBack();
  }
  if (phase_ == Phase::kAway) return;
  if (Asking() && (answers_.attributes || Clock::now() >= replyDeadline_)) {
    const bool graphics = phase_ == Phase::kAskingGraphics;
    EndQuery();
    phase_ = Phase::kShowing;
    if (graphics) SetGraphicsForm();
  }
  if (phase_ == Phase::kShowing && GraphicsWanted()) {
    if (AskForGraphics()) {
      StartQuery(kGraphicsQuery);
      phase_ = Phase::kAskingGraphics;
    } else {
      SetGraphicsForm();
    }
  }
}

void TerminalDevice::Redraw() {
  // Away, the terminal is left alone (also while being stopped by SIGSTOP, which could not
  // restore it first); the graphics screen waits until it is known how to show it.
  redrawDue_ = false;
  if (!haveScreen_ || phase_ == Phase::kAway || GraphicsWanted() || !TerminalState::Active()) {
    return;
  }
  const GridPlace place = PlaceGrid(rows_, columns_);
  const bool image = screen_.mode == kGraphicsMode && graphics_ && PictureFits(*graphics_, place);
  std::string out;
  if (imageShown_ && !image) {
    // No picture left behind: a kitty image is deleted; sixel pixels go only when the cells
    // under them are drawn anew.
    if (graphics_ == PictureForm::kKitty) {
      out += KittyDeletePicture(kKittyImageId);
    } else {
      renderer_.Invalidate();
    }
    imageShown_ = false;
  }
  renderer_.SetPictureShownElsewhere(image);
  out += renderer_.Update(screen_, rows_, columns_);
  // The picture is sent again whenever it changed or cells were drawn where it lies (a sixel
  // picture is overwritten by them, a cleared screen may drop a kitty one).
  if (image && (!imageShown_ || !out.empty() || !(imagePicture_ == screen_.picture))) {
    out += PictureBytes(screen_.picture, *graphics_, PictureCell(MeasuredCell(), *graphics_), place,
                        caps_.cursorAddress);
    renderer_.ForgetCursor();
    imagePicture_ = screen_.picture;
    imageShown_ = true;
  }
  Write(out);
}

void TerminalDevice::Present(const Screen& screen) {
  screen_ = screen;
  haveScreen_ = true;
  Advance(false);
  Redraw();
}

void TerminalDevice::Write(std::string_view bytes) {
  if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0) {
    Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(error));
  }
}

void TerminalDevice::Closed(const std::string& why) {
  TerminalState::Restore();
  throw TerminalClosed(why);
}

std::optional<Clock::time_point> TerminalDevice::WakeTime(
    std::optional<Clock::time_point> deadline) const {
  std::optional<Clock::time_point> wake = deadline;
  const auto atMost = [&](Clock::time_point limit) {
    if (!wake || limit < *wake) wake = limit;
  };
  if (phase_ == Phase::kAway) {
    atMost(nextLook_);
    return wake;
  }
  if (decoder_.Waiting()) atMost(HeldUntil());
  if (Asking()) atMost(replyDeadline_);
  return wake;
}

void TerminalDevice::Pump(std::optional<Clock::time_point> deadline) {
  using Input = EventPump::Input;
  const bool away = phase_ == Phase::kAway;
  const Input input = !away ? Input::kRead : awayInputSeen_ ? Input::kIgnore : Input::kWatch;
  const EventPump::Events events = pump_.Wait(WakeTime(deadline), input);
  if (events.closed) Closed(*events.closed);
  if (events.resized && !away) {
    // Whatever the terminal did with its contents while it changed size, all is drawn anew.
    renderer_.Invalidate();
    QuerySize();
    // A size the user has chosen since the terminal grew for the program is the user's: it is
    // kept on the way out. (After a stop the terminal is asked to grow again, and may not have
    // yet.)
    const TerminalModes& modes = state_.Modes();
    if (!events.resumed && modes.grownRows > 0 &&
        (rows_ != modes.grownRows || columns_ != modes.grownColumns)) {
      TerminalModes theUsers = modes;
      theUsers.grownRows = theUsers.grownColumns = 0;
      theUsers.foundRows = theUsers.foundColumns = 0;
      SetModes(theUsers);
    }
    redrawDue_ = true;
  }
  if (!away) TakeInput(events.input);
  // Away, a byte and the second's tick are each a time to look; a continue always is.
  Advance(events.resumed || (away && (events.inputWaiting || Clock::now() >= nextLook_)));
  if (phase_ == Phase::kAway && events.inputWaiting) awayInputSeen_ = true;
  if (redrawDue_) Redraw();
}

void TerminalDevice::TakeInput(const std::string& input) {
  if (!input.empty()) {
    decoder_.Feed(input, decoded_);
    lastInput_ = Clock::now();
  }
  if (decoder_.Waiting() && Clock::now() >= HeldUntil()) decoder_.Expire(decoded_);
  for (KeyString& key : decoded_) {
    // Ctrl-C, Ctrl-\ and Ctrl-Z keep their signals also where the keyboard protocol sends them
    // as key sequences (with ISIG the terminal driver never passes them on as bytes).
    const int signal = key.size() == 1 ? state_.SignalOfCharacter(key[0]) : 0;
    if (signal != 0) {
      raise(signal);
    } else if (!pending_.Push(std::move(key))) {
      Dropped();
    }
  }
  decoded_.clear();
  for (const std::string& reply : decoder_.TakeReplies()) HandleReply(reply);
}

void TerminalDevice::Dropped() {
  // A full buffer rings the bell, once a second at most however fast the keys come.
  const Clock::time_point now = Clock::now();
  if (caps_.audibleBell.empty() || phase_ == Phase::kAway || now - lastBell_ < kBellGap) return;
  lastBell_ = now;
  Write(caps_.audibleBell);
}

void TerminalDevice::ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) {
  std::optional<Clock::time_point> deadline;
  if (timeoutSeconds) deadline = DeadlineAfter(Clock::now(), *timeoutSeconds);
  pending_.SeeConsole(keys);
  // While the terminal is too small for the grid, keys are held back in order: the user
  // cannot see what they would act on.
  for (;;) {
    if (SizeFits() && !pending_.Empty()) break;
    const bool last = deadline && Clock::now() >= *deadline;
    Pump(deadline);
    if (last) break;
  }
  if (SizeFits()) pending_.HandTo(keys);
}

void TerminalDevice::Sleep(double seconds) {
  const Clock::time_point deadline = DeadlineAfter(Clock::now(), seconds);
  // Keys typed meanwhile are decoded and kept; resizes and resumes are handled at once.
  while (Clock::now() < deadline) Pump(deadline);
}

double TerminalDevice::TimeOfDay() {
  return SecondsSinceMidnight(std::chrono::system_clock::now());
}

}  // namespace

std::unique_ptr<Device> OpenTerminal(const TerminalOptions& options) {
  return std::make_unique<TerminalDevice>(options);
}

}  // namespace ironmaw
