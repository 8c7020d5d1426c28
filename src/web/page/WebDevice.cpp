#include "web/page/WebDevice.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/TypeAhead.h"
#include "display/Clock.h"
#include "display/ModelPixels.h"
#include "display/SharpScale.h"
#include "web/BrowserKeys.h"
#include "web/PageText.h"

// The page's side, in shell.html. Sizes are device pixels.
// clang-format off
EM_JS(void, page_area, (int* width, int* height), {
  const area = IronmawPage.area();
  HEAP32[width >> 2] = area.width;
  HEAP32[height >> 2] = area.height;
});
// The picture's pixels (width x height, red, green, blue, alpha) and where they lie.
EM_JS(void, page_draw, (const std::uint32_t* rgba, int border, int x, int y, int width,
                        int height), {
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  IronmawPage.draw(new ImageData(pixels, width, height), border, x, y);
});
EM_JS(void, page_text, (const char* text), { IronmawPage.text(UTF8ToString(text)); });
// The touch row's keys, one label a line.
EM_JS(void, page_expect, (const char* labels), { IronmawPage.expect(UTF8ToString(labels)); });
// The oldest key event into the buffers; its modifiers (1 Shift, 2 Ctrl, 4 Alt, 8 AltGr,
// 16 Meta), or 256 plus the index of a key touched on the touch row, or -1 when none is
// waiting.
EM_JS(int, page_take_key, (char* key, int keySize, char* code, int codeSize), {
  const event = IronmawPage.takeKey();
  if (!event) return -1;
  stringToUTF8(event.key, key, keySize);
  stringToUTF8(event.code, code, codeSize);
  return event.modifiers;
});
// Milliseconds, or -1 for no deadline. Returns at once when something is waiting.
EM_ASYNC_JS(void, page_wait, (int milliseconds), { await IronmawPage.wait(milliseconds); });
EM_JS(int, page_resized, (), { return IronmawPage.takeResized() ? 1 : 0; });
// The page's clock for tests: the time of day its first reading gives, or -1 for the real one.
EM_JS(double, page_clock_start, (), { return IronmawPage.clockStart(); });
// clang-format on

namespace ironmaw {
namespace {

class PageDevice final : public Device {
 public:
  explicit PageDevice(std::function<void()> firstWait)
      : firstWait_(std::move(firstWait)), clockStart_(page_clock_start()) {}

  void Present(const Screen& screen) override {
    screen_ = screen;
    haveScreen_ = true;
    blinking_ = HasVisibleBlink(screen_);
    Draw();
    page_text(ScreenText(screen_).c_str());
  }

  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override {
    std::optional<Clock::time_point> deadline;
    if (timeoutSeconds) deadline = DeadlineAfter(Clock::now(), *timeoutSeconds);
    typeAhead_.SeeConsole(keys);
    TakeEvents();
    while (typeAhead_.Empty() && !(deadline && Clock::now() >= *deadline)) Wait(deadline);
    typeAhead_.HandTo(keys);
  }

  void Sleep(double seconds) override {
    // Keys typed meanwhile stay in the type-ahead buffer, in order, for the next ReadKeys.
    const Clock::time_point deadline = DeadlineAfter(Clock::now(), seconds);
    while (Clock::now() < deadline) Wait(deadline);
  }

  double TimeOfDay() override {
    if (clockStart_ < 0) return SecondsSinceMidnight(std::chrono::system_clock::now());
    if (!clockOrigin_) clockOrigin_ = Clock::now();
    const double elapsed = std::chrono::duration<double>(Clock::now() - *clockOrigin_).count();
    return std::fmod(clockStart_ + elapsed, 86400.0);
  }

  void Expect(const std::vector<KeyString>& keys) override {
    // The page shows the labels; a touched key comes back as its index.
    std::string labels;
    for (const KeyString& key : keys) labels += KeyLabel(key) + "\n";
    expected_ = keys;
    page_expect(labels.c_str());
  }

 private:
  // The model's pixels at the window's sharp 4:3 enlargement (display/SharpScale.h), for the
  // page's area as it is now; the page puts them on the canvas pixel for pixel. As in a window,
  // a frame of the border colour stays around the picture (the title's blue, the background's
  // green), however closely the page's shape matches the picture's.
  void Draw() {
    if (!haveScreen_) return;
    shownPhase_ = PhaseAt(Clock::now());
    RenderModelPixels(screen_, shownPhase_, pixels_);
    int width = 0;
    int height = 0;
    page_area(&width, &height);
    constexpr PixelSize kSource{kPixelWidth, kPixelHeight};
    const PixelRect rect = FitSharp(kSource, {width, height}, kPcAspect, true);
    const PixelSize target{rect.width, rect.height};
    if (!scaler_ || scaler_->Target() != target) scaler_.emplace(kSource, target);
    frame_.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    scaler_->Scale(pixels_.data(), frame_.data(), static_cast<std::size_t>(rect.width));
    // The canvas's bytes are red, green, blue, alpha: 0xAABBGGRR read as a little-endian word.
    for (std::uint32_t& pixel : frame_) {
      pixel = 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
    }
    page_draw(frame_.data(), static_cast<int>(BorderRgb(screen_)), rect.x, rect.y, rect.width,
              rect.height);
  }

  BlinkPhase PhaseAt(Clock::time_point when) const {
    const double elapsed = std::chrono::duration<double>(when - blinkStart_).count();
    const auto half = static_cast<long long>(std::floor(elapsed / kBlinkHalfSeconds));
    return half % 2 == 0 ? BlinkPhase::kShown : BlinkPhase::kHidden;
  }

  Clock::time_point NextBlinkChange(Clock::time_point when) const {
    const double elapsed = std::chrono::duration<double>(when - blinkStart_).count();
    const double next = (std::floor(elapsed / kBlinkHalfSeconds) + 1) * kBlinkHalfSeconds;
    return blinkStart_ +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(next));
  }

  // Suspends until an event or `deadline` (none: for ever), and the blink's next change while
  // something blinks; then takes what has come and redraws what changed.
  void Wait(std::optional<Clock::time_point> deadline) {
    if (firstWait_) {
      auto once = std::move(firstWait_);
      firstWait_ = nullptr;
      once();
    }
    std::optional<Clock::time_point> wake = deadline;
    if (blinking_) {
      const Clock::time_point change = NextBlinkChange(Clock::now());
      if (!wake || change < *wake) wake = change;
    }
    page_wait(WaitTimeoutMs(wake, Clock::now()));
    TakeEvents();
    if (page_resized() != 0 || (blinking_ && PhaseAt(Clock::now()) != shownPhase_)) Draw();
  }

  void TakeEvents() {
    char key[64];
    char code[64];
    for (;;) {
      const int modifiers = page_take_key(key, sizeof key, code, sizeof code);
      if (modifiers < 0) return;
      if (modifiers >= 256) {
        // A key of the touch row: its index among the expected keys.
        const auto index = static_cast<std::size_t>(modifiers - 256);
        if (index < expected_.size()) typeAhead_.Push(expected_[index]);
        continue;
      }
      if (const Key pressed = BrowserKey(PageKeyEvent(key, code, modifiers))) {
        typeAhead_.Push(pressed.String());
      }
    }
  }

  std::function<void()> firstWait_;
  double clockStart_;
  std::optional<Clock::time_point> clockOrigin_;
  TypeAhead typeAhead_;  // keys taken from the page and not yet handed to the console
  std::vector<KeyString> expected_;
  Screen screen_;
  bool haveScreen_ = false;
  bool blinking_ = false;
  BlinkPhase shownPhase_ = BlinkPhase::kShown;
  ModelImage pixels_;
  std::optional<SharpScaler> scaler_;
  std::vector<std::uint32_t> frame_;
  Clock::time_point blinkStart_ = Clock::now();
};

}  // namespace

BrowserKeyEvent PageKeyEvent(const char* key, const char* code, int modifiers) {
  return BrowserKeyEvent{key,
                         code,
                         (modifiers & 1) != 0,
                         (modifiers & 2) != 0,
                         (modifiers & 4) != 0,
                         (modifiers & 8) != 0,
                         (modifiers & 16) != 0};
}

std::unique_ptr<Device> OpenPage(std::function<void()> firstWait) {
  return std::make_unique<PageDevice>(std::move(firstWait));
}

}  // namespace ironmaw
