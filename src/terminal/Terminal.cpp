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
#include "display/Clock.h"
#include "terminal/EventPump.h"
#include "terminal/GraphicsQuery.h"
#include "terminal/KeyDecoder.h"
#include "terminal/PictureEncoding.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalCaps.h"
#include "terminal/TerminalOutput.h"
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
  // Waits for input, a signal or `deadline` (none: for ever), whichever comes first, and
  // handles what came.
  void Pump(std::optional<Clock::time_point> deadline);
  // Until when held bytes wait for the rest of their sequence: the query's deadline while they
  // may be the start of its answer, otherwise the Esc wait.
  Clock::time_point HeldUntil() const {
    return decoder_.AwaitingReply() ? replyDeadline_ : lastInput_ + escapeDelay_;
  }
  // Sends a query that the device attributes end; its replies are read as replies until they
  // come or kQueryTimeout has passed.
  void StartQuery(std::string_view query);
  void HandleReply(std::string_view reply);
  // Takes the terminal again after a stop, once the program is the foreground job.
  void Resume();
  void QuerySize();
  // Where the terminal is smaller than the grid, asks it once to grow (not inside tmux or
  // screen, which keep their own size) and waits a little for it.
  void GrowToFit();
  void SetModes(const TerminalModes& modes);
  bool SizeFits() const { return PlaceGrid(rows_, columns_).Fits(); }
  void Redraw();
  // Decides how the graphics screen is shown, asking the terminal where that is left to it.
  void ChooseGraphics();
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
  std::deque<KeyString> pending_;
  std::vector<KeyString> decoded_;
  Screen screen_;
  bool haveScreen_ = false;
  int rows_ = kRows;
  int columns_ = kColumns;
  CellPixels windowCell_;  // from the window size in pixels, where the terminal gives one
  Clock::duration escapeDelay_;
  Clock::time_point lastInput_;
  // Stopped and continued in the background: the terminal is left alone until the program is
  // the foreground job again.
  bool background_ = false;
  // The graphics screen.
  std::optional<PictureForm> graphics_;  // none until the graphics screen is first shown
  // While a query is outstanding, the start of its answer is awaited until replyDeadline_.
  bool queryOutstanding_ = false;
  Clock::time_point replyDeadline_;
  bool choosingGraphics_ = false;
  GraphicsAnswers answers_;
  bool imageShown_ = false;  // a kitty or sixel picture is on the screen
  Picture imagePicture_;     // the picture it shows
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
  StartQuery(kKeyboardQuery);  // answered while the program starts, without waiting for it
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
  queryOutstanding_ = true;
  decoder_.ExpectReplies(true);
  Write(query);
  replyDeadline_ = Clock::now() + kQueryTimeout;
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

void TerminalDevice::ChooseGraphics() {
  if (options_.graphics == GraphicsChoice::kAuto &&
      !InsideMultiplexer(caps_.name, std::getenv("TMUX"), std::getenv("STY"))) {
    // Ask once, and keep the answer for the run. Replies are read as replies only while the
    // query is outstanding; a late one is dropped as the stray input it then is.
    choosingGraphics_ = true;
    while (queryOutstanding_) Pump(replyDeadline_);  // the keyboard query's, if still open
    StartQuery(kGraphicsQuery);
    while (queryOutstanding_) Pump(replyDeadline_);
    choosingGraphics_ = false;
    // A terminal that knows none of the queries may have shown them as text.
    renderer_.Invalidate();
  }
  graphics_ = ChoosePictureForm(options_.graphics, answers_, utf8_);
  renderer_.SetCellPicture(CellsFor(*graphics_, utf8_));
  // A kitty picture is removed on every way out.
  if (*graphics_ == PictureForm::kKitty) {
    TerminalModes modes = state_.Modes();
    modes.kittyPicture = true;
    state_.SetModes(modes);
  }
}

void TerminalDevice::Redraw() {
  // A job in the background, or one that is being stopped, leaves the terminal alone (also
  // one stopped by SIGSTOP, which it could not restore first).
  if (!haveScreen_ || background_ || !TerminalState::Active()) return;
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
  if (screen_.mode == kGraphicsMode && !graphics_ && !choosingGraphics_ && !background_ &&
      TerminalState::Active()) {
    ChooseGraphics();
  }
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

void TerminalDevice::Resume() {
  background_ = !state_.InForeground();
  if (background_) return;
  if (const int error = state_.Enter(); error != 0) {
    Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(error));
  }
  if (screen_.mode == kGraphicsMode && !graphics_ && !choosingGraphics_) ChooseGraphics();
}

void TerminalDevice::Pump(std::optional<Clock::time_point> deadline) {
  std::optional<Clock::time_point> wake = deadline;
  if (decoder_.Waiting()) {
    const Clock::time_point expiry = HeldUntil();
    if (!wake || expiry < *wake) wake = expiry;
  }
  if (queryOutstanding_ && (!wake || replyDeadline_ < *wake)) wake = replyDeadline_;
  EventPump::Events events = pump_.Wait(wake, !background_);
  if (events.resumed) Resume();
  if (events.resized || events.resumed) {
    // Whatever the terminal did with its contents while it changed size, all is drawn anew.
    renderer_.Invalidate();
    QuerySize();
    // A size the user has chosen since the terminal grew for the program is the user's: it is
    // kept on the way out. (After a stop the terminal is asked to grow again, and may not have
    // yet.)
    const TerminalModes& modes = state_.Modes();
    if (events.resized && !events.resumed && modes.grownRows > 0 &&
        (rows_ != modes.grownRows || columns_ != modes.grownColumns)) {
      TerminalModes theUsers = modes;
      theUsers.grownRows = theUsers.grownColumns = 0;
      theUsers.foundRows = theUsers.foundColumns = 0;
      SetModes(theUsers);
    }
    Redraw();
  }
  if (!events.input.empty()) {
    decoder_.Feed(events.input, decoded_);
    lastInput_ = Clock::now();
  }
  if (events.closed) Closed(*events.closed);
  if (decoder_.Waiting() && Clock::now() >= HeldUntil()) decoder_.Expire(decoded_);
  for (KeyString& key : decoded_) {
    // Ctrl-C, Ctrl-\ and Ctrl-Z keep their signals also where the keyboard protocol sends them
    // as key sequences (with ISIG the terminal driver never passes them on as bytes).
    const int signal = key.size() == 1 ? state_.SignalOfCharacter(key[0]) : 0;
    if (signal != 0) {
      raise(signal);
    } else {
      pending_.push_back(std::move(key));
    }
  }
  decoded_.clear();
  for (const std::string& reply : decoder_.TakeReplies()) HandleReply(reply);
  if (queryOutstanding_ && (answers_.attributes || Clock::now() >= replyDeadline_)) {
    queryOutstanding_ = false;
    decoder_.ExpectReplies(false);
  }
}

void TerminalDevice::ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) {
  std::optional<Clock::time_point> deadline;
  if (timeoutSeconds) deadline = DeadlineAfter(Clock::now(), *timeoutSeconds);
  // While the terminal is too small for the grid, keys are held back in order: the user
  // cannot see what they would act on.
  for (;;) {
    if (SizeFits() && !pending_.empty()) break;
    const bool last = deadline && Clock::now() >= *deadline;
    Pump(deadline);
    if (last) break;
  }
  if (!SizeFits()) return;
  while (!pending_.empty()) {
    keys.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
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
