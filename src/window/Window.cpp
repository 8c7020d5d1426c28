#include "window/Window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "console/TypeAhead.h"
#include "display/Clock.h"
#include "display/ModelPixels.h"
#include "display/ProgramIcon.h"
#include "display/SharpScale.h"
#include "window/SdlLibrary.h"
#include "window/SdlSanitizerSuppressions.h"
#include "window/WindowKeys.h"
#include "window/WindowSize.h"

#ifdef IRONMAW_ADDRESS_SANITIZER
// For a test program that opens the window in its own process (SdlSanitizerSuppressions.h).
extern "C" const char* __asan_default_suppressions() {
  return kSdlSanitizerSuppressions;
}
#endif

namespace ironmaw {
namespace {

std::atomic<bool> windowOpen{false};

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

class WindowDevice final : public Device {
 public:
  explicit WindowDevice(const WindowOptions& options);
  ~WindowDevice() override;
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;

  void Present(const Screen& screen) override;
  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override;
  double TimeOfDay() override;
  void Sleep(double seconds) override;

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  void Close();
  // Waits for an event or `deadline` (none: for ever), and for the blink's next change while
  // something blinks; then handles every event that has come.
  void Pump(std::optional<Clock::time_point> deadline);
  void Handle(const SDL_Event& event);
  // Moves the keys of the events handled into the type-ahead buffer.
  void KeepKeys();
  void Draw();
  void CreateTexture();
  void SetIcon();
  BlinkPhase PhaseAt(Clock::time_point when) const;
  Clock::time_point NextBlinkChange(Clock::time_point when) const;

  const SdlLibrary& sdl_;
  const ScaleMode mode_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  WindowKeys decoder_;
  std::deque<KeyString> pending_;  // the keys of the events being handled
  TypeAhead typeAhead_;
  Screen screen_;
  bool haveScreen_ = false;
  bool blinking_ = false;  // the shown screen changes with the blink phase
  BlinkPhase shownPhase_ = BlinkPhase::kShown;
  ModelImage pixels_;
  // The sharp mode's enlargement to the picture's present size, and the texture of that size.
  std::optional<SharpScaler> scaler_;
  PixelSize textureSize_{kPixelWidth, kPixelHeight};
  Clock::time_point blinkStart_ = Clock::now();
};

// SDL is loaded here, the first time a window is opened.
WindowDevice::WindowDevice(const WindowOptions& options) : sdl_(Sdl()), mode_(options.scale) {
  if (windowOpen.exchange(true)) throw std::logic_error("OpenWindow: a window is already open");
  // Ctrl-C and SIGTERM keep their usual meaning (SDL would turn them into a close request);
  // the screen saver and the desktop stay as the user set them.
  sdl_.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl_.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  sdl_.SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Every poll returns every event that has arrived, not only those of one poll cycle.
  sdl_.SetHint(SDL_HINT_POLL_SENTINEL, "0");
  // The window's class, which the desktop matches with the desktop entry that starts it (SDL
  // reads these when it starts; a value the user has set stays).
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  sdl_.SetHint(SDL_HINT_APP_NAME, "ironmaw");
  sdl_.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A frame is drawn only when something changed: the software renderer does that in a few
  // milliseconds and keeps the graphics drivers (about 100 MB) out of the process. The
  // environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
  sdl_.SetHint(SDL_HINT_RENDER_DRIVER, "software");
  sdl_.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The user's locale, so that the title reaches the window system as UTF-8.
  std::setlocale(LC_CTYPE, "");
  // SDL would fall back to a driver that shows nothing; without a window system the program
  // says so instead of running unseen. SDL_VIDEODRIVER names a driver on purpose (tests).
  const bool driverChosen = IsSet("SDL_VIDEODRIVER");
  if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    windowOpen = false;
    throw WindowError(
        "ironmaw: cannot open a window: no window system (neither DISPLAY nor WAYLAND_DISPLAY is "
        "set)");
  }
  if (sdl_.Init(SDL_INIT_VIDEO) != 0) {
    windowOpen = false;
    throw WindowError(std::string("ironmaw: cannot open a window: ") + sdl_.GetError());
  }
  const char* driver = sdl_.GetCurrentVideoDriver();
  if (!driverChosen && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    sdl_.Quit();
    windowOpen = false;
    throw WindowError("ironmaw: cannot open a window: no window system found");
  }
  try {
    SDL_Rect screen{0, 0, 0, 0};
    if (sdl_.GetDisplayBounds(0, &screen) != 0) screen = SDL_Rect{0, 0, 0, 0};
    SDL_Rect usable{0, 0, 0, 0};
    if (sdl_.GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const PixelSize opening = OpeningSize(mode_, {screen.w, screen.h}, {usable.w, usable.h});
    const std::string title(kWindowTitle);
    // Hidden until the first frame is drawn, so that it never shows anything but the model.
    window_ = sdl_.CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width,
        opening.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) Fail("SDL_CreateWindow");
    const PixelSize least = MinimumSize(mode_);
    sdl_.SetWindowMinimumSize(window_, least.width, least.height);
    SetIcon();
    // No vertical sync: a frame is drawn only when something changed, and at once.
    renderer_ = sdl_.CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) Fail("SDL_CreateRenderer");
    CreateTexture();
    sdl_.StartTextInput();
  } catch (...) {
    Close();
    throw;
  }
}

void WindowDevice::Fail(const std::string& what) const {
  throw WindowError("ironmaw: cannot open a window: " + what + ": " + sdl_.GetError());
}

WindowDevice::~WindowDevice() {
  Close();
}

void WindowDevice::Close() {
  if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
  if (renderer_ != nullptr) sdl_.DestroyRenderer(renderer_);
  if (window_ != nullptr) sdl_.DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  sdl_.Quit();
  windowOpen = false;
}

void WindowDevice::CreateTexture() {
  if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
  // RGB888 is 0x00RRGGBB in 32 bits, as the model's pixels and the sharp picture are.
  texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                textureSize_.width, textureSize_.height);
  if (texture_ == nullptr) Fail("SDL_CreateTexture");
  sdl_.SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

// The program's icon on the window, for the window system's task bar and switcher. A window
// without it is only plainer, so a failure is let pass.
void WindowDevice::SetIcon() {
  std::vector<std::uint32_t> pixels = ProgramIcon();
  SDL_Surface* icon = sdl_.CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kIconSide, kIconSide, 32, kIconSide * static_cast<int>(sizeof(std::uint32_t)),
      SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  sdl_.SetWindowIcon(window_, icon);
  sdl_.FreeSurface(icon);
}

BlinkPhase WindowDevice::PhaseAt(Clock::time_point when) const {
  const double elapsed = std::chrono::duration<double>(when - blinkStart_).count();
  const auto half = static_cast<long long>(std::floor(elapsed / kBlinkHalfSeconds));
  return half % 2 == 0 ? BlinkPhase::kShown : BlinkPhase::kHidden;
}

Clock::time_point WindowDevice::NextBlinkChange(Clock::time_point when) const {
  const double elapsed = std::chrono::duration<double>(when - blinkStart_).count();
  const double next = (std::floor(elapsed / kBlinkHalfSeconds) + 1) * kBlinkHalfSeconds;
  return blinkStart_ +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(next));
}

void WindowDevice::Draw() {
  if (!haveScreen_) return;
  shownPhase_ = PhaseAt(Clock::now());
  RenderModelPixels(screen_, shownPhase_, pixels_);
  int width = 0;
  int height = 0;
  sdl_.GetRendererOutputSize(renderer_, &width, &height);
  // Drawn for the window as it is: after a full-screen request that no window manager carried
  // out, SDL draws for the whole screen while the window shows only its top left part.
  int shownWidth = 0;
  int shownHeight = 0;
  if (ServerWindowSize(window_, shownWidth, shownHeight) && shownWidth <= width &&
      shownHeight <= height) {
    width = shownWidth;
    height = shownHeight;
  }
  PixelRect shown;
  if (mode_ == ScaleMode::kExact) {
    sdl_.UpdateTexture(texture_, nullptr, pixels_.data(),
                       static_cast<int>(kPixelWidth * sizeof(std::uint32_t)));
    shown = FitExact({width, height});
  } else {
    // In a window the picture keeps a frame of the border colour; full screen, it fills the
    // height.
    const bool full = (sdl_.GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    shown = FitSharp({kPixelWidth, kPixelHeight}, {width, height}, kPcAspect, !full);
    const PixelSize size{shown.width, shown.height};
    if (!scaler_ || scaler_->Target() != size) {
      scaler_.emplace(PixelSize{kPixelWidth, kPixelHeight}, size);
      textureSize_ = size;
      CreateTexture();
    }
    // Scaled straight into the texture's memory: no copy of the picture in between.
    void* texture = nullptr;
    int pitch = 0;
    if (sdl_.LockTexture(texture_, nullptr, &texture, &pitch) != 0) Fail("SDL_LockTexture");
    scaler_->Scale(pixels_.data(), static_cast<std::uint32_t*>(texture),
                   static_cast<std::size_t>(pitch) / sizeof(std::uint32_t));
    sdl_.UnlockTexture(texture_);
  }
  const std::uint32_t border = BorderRgb(screen_);
  sdl_.SetRenderDrawColor(renderer_, static_cast<Uint8>(border >> 16),
                          static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
  sdl_.RenderClear(renderer_);
  const SDL_Rect target{shown.x, shown.y, shown.width, shown.height};
  sdl_.RenderCopy(renderer_, texture_, nullptr, &target);
  sdl_.RenderPresent(renderer_);
}

void WindowDevice::Present(const Screen& screen) {
  screen_ = screen;
  blinking_ = HasVisibleBlink(screen_);
  if (!haveScreen_) {
    haveScreen_ = true;
    Draw();
    sdl_.ShowWindow(window_);
  }
  Draw();
}

void WindowDevice::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw WindowClosed();
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          Draw();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      CreateTexture();
      Draw();
      break;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      if (decoder_.Take(event, pending_) == WindowKeys::Action::kToggleFullScreen) {
        const bool full = (sdl_.GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        sdl_.SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        Draw();
      }
      break;
    default:
      break;
  }
}

void WindowDevice::Pump(std::optional<Clock::time_point> deadline) {
  std::optional<Clock::time_point> wake = deadline;
  if (blinking_) {
    const Clock::time_point change = NextBlinkChange(Clock::now());
    if (!wake || change < *wake) wake = change;
  }
  SDL_Event event;
  bool got = false;
  if (wake) {
    got = sdl_.WaitEventTimeout(&event, WaitTimeoutMs(wake, Clock::now())) == 1;
  } else {
    got = sdl_.WaitEvent(&event) == 1;
  }
  if (got) {
    Handle(event);
    KeepKeys();
    while (sdl_.PollEvent(&event) == 1) {
      Handle(event);
      KeepKeys();
    }
  }
  decoder_.EndOfEvents(pending_);
  KeepKeys();
  if (blinking_ && PhaseAt(Clock::now()) != shownPhase_) Draw();
}

void WindowDevice::ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) {
  std::optional<Clock::time_point> deadline;
  if (timeoutSeconds) deadline = DeadlineAfter(Clock::now(), *timeoutSeconds);
  typeAhead_.SeeConsole(keys);
  // Whatever has arrived is taken, and then, while there is nothing, the device waits.
  Pump(Clock::now());
  while (typeAhead_.Empty() && !(deadline && Clock::now() >= *deadline)) Pump(deadline);
  typeAhead_.HandTo(keys);
}

void WindowDevice::KeepKeys() {
  // Keys beyond the type-ahead buffer's room are dropped, as the PC's full buffer dropped them.
  for (KeyString& key : pending_) typeAhead_.Push(std::move(key));
  pending_.clear();
}

void WindowDevice::Sleep(double seconds) {
  const Clock::time_point deadline = DeadlineAfter(Clock::now(), seconds);
  // Keys typed meanwhile are kept in order; the window is redrawn as needed.
  while (Clock::now() < deadline) Pump(deadline);
}

double WindowDevice::TimeOfDay() {
  return SecondsSinceMidnight(std::chrono::system_clock::now());
}

}  // namespace

WindowLayout LayoutFor(int width, int height) {
  WindowLayout layout;
  const PixelRect shown = FitExact({width, height}, &layout.scale);
  layout.x = shown.x;
  layout.y = shown.y;
  layout.width = shown.width;
  layout.height = shown.height;
  return layout;
}

int OpeningScale(int width, int height) {
  for (int scale = kOpeningScale; scale > 1; --scale) {
    if ((kShownWidth + 2 * kBorderMargin) * scale <= width &&
        (kShownHeight + 2 * kBorderMargin) * scale <= height) {
      return scale;
    }
  }
  return 1;
}

PixelSize OpeningSize(ScaleMode mode, PixelSize screen, PixelSize usable) {
  if (mode == ScaleMode::kExact) {
    const int scale = OpeningScale(usable.width, usable.height);
    return {(kShownWidth + 2 * kBorderMargin) * scale, (kShownHeight + 2 * kBorderMargin) * scale};
  }
  if (screen.width <= 0 || screen.height <= 0) return MinimumSize(mode);
  int height = screen.height * kOpeningHeightPercent / 100;
  if (usable.height > 0) height = std::min(height, usable.height);
  const int width = usable.width > 0 ? usable.width : screen.width;
  const PixelRect picture = FitSharp({kPixelWidth, kPixelHeight}, {width, height}, kPcAspect, true);
  const int frame = FrameFor(picture.height);
  const PixelSize least = MinimumSize(mode);
  return {std::max(least.width, picture.width + 2 * frame),
          std::max(least.height, picture.height + 2 * frame)};
}

PixelSize MinimumSize(ScaleMode mode) {
  if (mode == ScaleMode::kExact) return {kShownWidth, kShownHeight};
  const PixelRect picture = FitSharp({kPixelWidth, kPixelHeight}, {0, 0}, kPcAspect, true);
  const int frame = FrameFor(picture.height);
  return {picture.width + 2 * frame, picture.height + 2 * frame};
}

std::unique_ptr<Device> OpenWindow(const WindowOptions& options) {
  return std::make_unique<WindowDevice>(options);
}

}  // namespace ironmaw
