// The window device on SDL's dummy video driver: keys are fed as the window system's events.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "console/Font.h"
#include "console/Keys.h"
#include "console/TypeAhead.h"
#include "display/ModelPixels.h"
#include "display/Palette.h"
#include "display/SharpScale.h"
#include "support/Keys.h"
#include "window/Window.h"

namespace ironmaw {
namespace {

using testing::Extended;

// Builds by hand the events that a keyboard would cause. Push puts them in SDL's own queue, the
// device turns them into key strings while it reads or sleeps, and Read hands those back for
// comparison. The drawing tests go the other way: they present a Screen and compare the window
// surface's pixels with the shared model's. The layout tests at the end need no window, being
// plain arithmetic on sizes. The modifiers travel inside the event, because pushing one does not
// change SDL's own keyboard state.
SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

// The key-down with the two fields that mark a release changed. It carries no modifiers, even
// where Typed gave some to the press.
SDL_Event KeyUp(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event event = KeyDown(scancode, sym);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event starts zeroed and the copy stops one byte short of the array, so the text ends in a
  // null even when it is cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

// A key with a character: the key-down and the text the layout types for it.
std::vector<SDL_Event> Typed(SDL_Scancode scancode, SDL_Keycode sym, const char* text,
                             Uint16 mod = KMOD_NONE) {
  // The order matters: the text must directly follow its key-down, since cases such as AltGr
  // depend on which text came with which key.
  return {KeyDown(scancode, sym, mod), Text(text), KeyUp(scancode, sym)};
}

class WindowDeviceTest : public ::testing::Test {
 protected:
  // Runs before the first test's SetUp, and so before OpenWindow: SDL reads the variable when its
  // video part starts, and a later change would not move it to the dummy driver.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  // Pixel for pixel, so that the drawn pixels can be told from the model's at a glance.
  void SetUp() override {
    device_ = OpenWindow({ScaleMode::kExact});
    // The tests that only feed keys draw nothing themselves, so a blank screen is presented for
    // them.
    device_->Present(Screen{});
  }
  void Push(const std::vector<SDL_Event>& events) {
    // The loop copies the event because SDL_PushEvent takes a non-const pointer; SDL then keeps
    // its own copy. A result of 1 means queued. A failed assertion leaves Push, not the test that
    // called it.
    for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  std::deque<KeyString> Read() {
    std::deque<KeyString> keys;
    // A timeout of 0.0 takes what is already waiting, so a case that gives no key comes back at
    // once with an empty deque.
    device_->ReadKeys(keys, 0.0);
    return keys;
  }
  // A new fixture is made for each test, so the window closes at the end of one test and another
  // opens for the next.
  std::unique_ptr<Device> device_;
};

// The cases share one device and run in table order, so a key left over from one case would show
// up in the next one's result.
TEST_F(WindowDeviceTest, EveryKindOfKeyGivesItsKeyString) {
  using namespace keys;
  constexpr Uint16 kNum = KMOD_NUM;
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    // Compared whole and in order, so an extra key fails as a missing one does. An empty list says
    // that the events must give no key.
    std::deque<KeyString> keys;
  };
  // The function keys run in rows of ten: F1 is 59, so F10 is 59 + 9 = 68. Shift starts at 84,
  // Ctrl at 94 (Ctrl-F5 is 94 + 4 = 98) and Alt at 104 (Alt-F10 is 104 + 9 = 113). F2 with all
  // three modifiers gives 105, from the Alt row. F11 and F12 lie outside these rows.
  const std::vector<Case> cases = {
      {"a letter", Typed(SDL_SCANCODE_A, SDLK_a, "a"), {"a"}},
      {"a capital", Typed(SDL_SCANCODE_A, SDLK_a, "A", KMOD_LSHIFT), {"A"}},
      {"a digit", Typed(SDL_SCANCODE_7, SDLK_7, "7"), {"7"}},
      {"the space bar", Typed(SDL_SCANCODE_SPACE, SDLK_SPACE, " "), {" "}},
      {"a letter of another layout (AZERTY's A where QWERTY has Q)",
       Typed(SDL_SCANCODE_Q, SDLK_a, "a"),
       {"a"}},
      {"Enter", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {"\r"}},
      {"the keypad's Enter", {KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {"\r"}},
      {"Backspace", {KeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {"\b"}},
      {"Tab, whose text is dropped", Typed(SDL_SCANCODE_TAB, SDLK_TAB, "\t"), {"\t"}},
      {"Shift-Tab", {KeyDown(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)}, {Extended(15)}},
      {"Esc", {KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {"\x1b"}},
      {"F1", {KeyDown(SDL_SCANCODE_F1, SDLK_F1)}, {Extended(59)}},
      {"F10", {KeyDown(SDL_SCANCODE_F10, SDLK_F10)}, {Extended(68)}},
      {"Shift-F1", {KeyDown(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT)}, {Extended(84)}},
      {"Ctrl-F5", {KeyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL)}, {Extended(98)}},
      {"Alt-F10", {KeyDown(SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT)}, {Extended(113)}},
      {"Alt before Ctrl before Shift",
       {KeyDown(SDL_SCANCODE_F2, SDLK_F2, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT)},
       {Extended(105)}},
      {"F11, Shift-F12",
       {KeyDown(SDL_SCANCODE_F11, SDLK_F11), KeyDown(SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT)},
       {Extended(133), Extended(136)}},
      {"the arrows",
       {KeyDown(SDL_SCANCODE_UP, SDLK_UP), KeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN),
        KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT), KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT)},
       {Extended(72), Extended(80), Extended(75), Extended(77)}},
      {"the editing keys",
       {KeyDown(SDL_SCANCODE_HOME, SDLK_HOME), KeyDown(SDL_SCANCODE_END, SDLK_END),
        KeyDown(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), KeyDown(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN),
        KeyDown(SDL_SCANCODE_INSERT, SDLK_INSERT), KeyDown(SDL_SCANCODE_DELETE, SDLK_DELETE)},
       {Extended(71), Extended(79), Extended(73), Extended(81), Extended(82), Extended(83)}},
      {"Shift with an arrow is the arrow",
       {KeyDown(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT)},
       {Extended(72)}},
      {"Ctrl-Left, Alt-Up",
       {KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_RCTRL),
        KeyDown(SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT)},
       {Extended(115), Extended(152)}},
      {"the keypad without Num Lock: cursor keys, and nothing for 5",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), KeyDown(SDL_SCANCODE_KP_5, SDLK_KP_5),
        KeyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)},
       {Extended(72), Extended(83)}},
      {"the keypad with Num Lock: digits",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, kNum), Text("8"),
        KeyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kNum), Text(".")},
       {"8", "."}},
      {"the keypad's plus", Typed(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, "+"), {"+"}},
      {"Ctrl-C, whatever text comes with it",
       Typed(SDL_SCANCODE_C, SDLK_c, "c", KMOD_LCTRL),
       {"\x03"}},
      {"Ctrl by the layout's letter (AZERTY)",
       {KeyDown(SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL)},
       {"\x01"}},
      {"Ctrl-Space", {KeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LCTRL)}, {Extended(3)}},
      {"Alt-Q by the key's place, its text dropped",
       Typed(SDL_SCANCODE_Q, SDLK_a, "a", KMOD_LALT),
       {Extended(16)}},
      {"Alt-1 and Alt-0 are F1 and F10; Alt-M",
       {KeyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), KeyDown(SDL_SCANCODE_0, SDLK_0, KMOD_LALT),
        KeyDown(SDL_SCANCODE_M, SDLK_m, KMOD_LALT)},
       {Extended(59), Extended(68), Extended(50)}},
      {"AltGr types the layout's character", Typed(SDL_SCANCODE_Q, SDLK_q, "@", KMOD_RALT), {"@"}},
      {"right Alt without a character of its own is Alt",
       Typed(SDL_SCANCODE_X, SDLK_x, "x", KMOD_RALT),
       {Extended(45)}},
      {"right Alt with no text at all is Alt",
       {KeyDown(SDL_SCANCODE_X, SDLK_x, KMOD_RALT)},
       {Extended(45)}},
      {"characters beyond ASCII are not keys", Typed(SDL_SCANCODE_2, SDLK_2, "\xc3\xa9"), {}},
      {"\u00e1, \u00e9 and \u03b1 where the layout has them: no keys, the letters around them kept",
       {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("a"), KeyDown(SDL_SCANCODE_Q, 0xe1), Text("\xc3\xa1"),
        KeyDown(SDL_SCANCODE_W, 0xe9), Text("\xc3\xa9"), KeyDown(SDL_SCANCODE_E, 0x3b1),
        Text("\xce\xb1"), KeyDown(SDL_SCANCODE_B, SDLK_b), Text("b")},
       {"a", "b"}},
      {"a character of four bytes, and one in a text of several",
       {KeyDown(SDL_SCANCODE_1, SDLK_1), Text("\xf0\x9f\x8e\xb2"), KeyDown(SDL_SCANCODE_2, SDLK_2),
        Text("x\xc3\xa1y")},
       {"x", "y"}},
      {"AltGr with a non-ASCII character is no Alt key",
       Typed(SDL_SCANCODE_E, SDLK_e, "\xe2\x82\xac", KMOD_RALT),
       {}},
      {"Alt with a non-ASCII letter of the layout is Alt with the key's place",
       {KeyDown(SDL_SCANCODE_Q, 0xe1, KMOD_LALT), Text("\xc3\xa1")},
       {Extended(16)}},
      {"modifier keys alone",
       {KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
        KeyDown(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
        KeyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT)},
       {}},
      {"Alt-Enter toggles full screen and is no key",
       {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)},
       {}},
      {"keys in the order typed",
       {KeyDown(SDL_SCANCODE_F4, SDLK_F4), KeyDown(SDL_SCANCODE_C, SDLK_c), Text("c"),
        KeyDown(SDL_SCANCODE_1, SDLK_1), Text("1"), KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN),
        KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
       {Extended(62), "c", "1", "\r", "\x1b"}},
  };
  for (const Case& c : cases) {
    Push(c.events);
    // Reading before the next Push keeps the cases apart and makes the device act on events that
    // give no key, such as Alt-Enter.
    EXPECT_EQ(Read(), c.keys) << c.what;
  }
  // Alt-Enter went to full screen; a second one comes back.
  Push({KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)});
  // The read is what makes the device handle the second toggle, which must give no key either.
  EXPECT_EQ(Read(), std::deque<KeyString>{});
}

TEST_F(WindowDeviceTest, KeysTypedDuringASleepWaitInOrder) {
  Push(Typed(SDL_SCANCODE_F, SDLK_f, "f"));
  Push({KeyDown(SDL_SCANCODE_F1, SDLK_F1)});
  // The letter and F1 are already queued when the sleep starts. Whether the sleep collects them or
  // leaves them in SDL's queue, they must come out ahead of the y pushed afterwards.
  device_->Sleep(0.05);
  Push(Typed(SDL_SCANCODE_Y, SDLK_y, "y"));
  EXPECT_EQ(Read(), (std::deque<KeyString>{"f", Extended(59), "y"}));
}

// Keys typed faster than the program reads them wait in the type-ahead buffer; those beyond
// it are dropped, and once the program has read the buffer it takes keys again.
TEST_F(WindowDeviceTest, KeysBeyondTheTypeAheadBufferAreDropped) {
  std::vector<SDL_Event> typed;
  // Even places type a and odd places 1, so neighbouring keys differ; 36 more are typed than the
  // buffer holds.
  for (std::size_t i = 0; i < kTypeAheadKeys + 36; ++i) {
    const bool digit = i % 2 == 1;
    // Both arms build a temporary vector, which the range-for keeps alive until the loop ends.
    for (const SDL_Event& event :
         digit ? Typed(SDL_SCANCODE_1, SDLK_1, "1") : Typed(SDL_SCANCODE_A, SDLK_a, "a")) {
      typed.push_back(event);
    }
  }
  Push(typed);
  const std::deque<KeyString> keys = Read();
  // Stops the test here on a wrong count, because front and back on an empty deque are undefined.
  ASSERT_EQ(keys.size(), kTypeAheadKeys);
  EXPECT_EQ(keys.front(), "a");
  // Holds because kTypeAheadKeys is even: the last key kept has the index kTypeAheadKeys - 1,
  // which is odd and so a 1.
  EXPECT_EQ(keys.back(), "1");
  Push(Typed(SDL_SCANCODE_B, SDLK_b, "b"));
  EXPECT_EQ(Read(), std::deque<KeyString>{"b"});
}

TEST_F(WindowDeviceTest, ReadingWithATimeoutReturnsWithoutAKey) {
  std::deque<KeyString> keys;
  device_->ReadKeys(keys, 0.03);
  EXPECT_TRUE(keys.empty());
}

// Covers the three ways to wait: without a limit, with no wait at all, and asleep. The end must
// come as an exception, since an empty deque from ReadKeys already means that the time ran out.
TEST_F(WindowDeviceTest, ClosingTheWindowEndsEveryWait) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (int wait = 0; wait < 3; ++wait) {
    // Pushed anew in each round, so the test does not depend on the device remembering an earlier
    // request.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::deque<KeyString> keys;
    if (wait == 0) {
      EXPECT_THROW(device_->ReadKeys(keys, std::nullopt), WindowClosed);
    } else if (wait == 1) {
      EXPECT_THROW(device_->ReadKeys(keys, 0.0), WindowClosed);
    } else {
      EXPECT_THROW(device_->Sleep(5.0), WindowClosed);
    }
  }
}

// What the device last drew: the pixels of its window's surface (SDL's software renderer draws
// there), 0xRRGGBB.
std::vector<std::uint32_t> WindowPixels(int& width, int& height) {
  SDL_Window* window = nullptr;
  // The Device interface gives no window handle here, so the window is looked up by its id. SDL
  // counts ids upwards from 1 and gives a new window a new one, so windows of earlier tests leave
  // gaps to skip. The first live window is taken, which is the right one while a single device is
  // open.
  for (Uint32 id = 1; id < 1000 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
  std::vector<std::uint32_t> pixels;
  SDL_Surface* surface = window == nullptr ? nullptr : SDL_GetWindowSurface(window);
  // On failure the pixels are empty and width and height stay as the caller set them, so callers
  // assert that there are pixels before they index or divide.
  if (surface == nullptr) return pixels;
  width = surface->w;
  height = surface->h;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    // The pitch is the length of a row in bytes, which may include padding, so the row's start is
    // not worked out from the width.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      Uint32 value = 0;
      // Takes four bytes for a pixel, as a 32-bit surface has; memcpy avoids reading through a
      // cast pointer.
      std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof value);
      Uint8 r = 0;
      Uint8 g = 0;
      Uint8 b = 0;
      SDL_GetRGB(value, surface->format, &r, &g, &b);
      // For example red 0xFF, green 0xFF and blue 0x55 become 0xFFFF55, the form the model's
      // pixels are compared in.
      pixels.push_back(std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b);
    }
  }
  SDL_UnlockSurface(surface);
  return pixels;
}

TEST_F(WindowDeviceTest, DrawsTheModelWithEveryRowDoubledAtAWholeScaleInTheBorder) {
  Screen screen;
  screen.border = 2;
  // The two opposite corners and the middle are filled, so a shifted, cropped or wrongly scaled
  // picture shows up as mismatches.
  screen.At(1, 1) = Cell{'#', 14, 1, false};
  screen.At(13, 40) = Cell{'W', 15, 4, false};
  screen.At(25, 80) = Cell{'g', 11, 0, false};
  device_->Present(screen);
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = WindowPixels(width, height);
  ASSERT_FALSE(pixels.empty());
  const ModelImage model = RenderModelPixels(screen, BlinkPhase::kShown);
  const WindowLayout layout = LayoutFor(width, height);
  long mismatches = 0;
  long borderPixels = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Goes back from a window pixel to the model's, with the extra halving for the doubled rows.
      // In a 1344x864 window the scale is 2 and the corner 32, 32, so the picture's last pixel
      // 1311, 831 gives column 1279 / 2 = 639 and row 799 / 2 / 2 = 199.
      const int mx = (x - layout.x) / layout.scale;
      const int my = (y - layout.y) / layout.scale / 2;
      // Outside the picture mx and my may be negative or too large, so the model is indexed only
      // when this holds.
      const bool inside = x >= layout.x && y >= layout.y && x < layout.x + layout.width &&
                          y < layout.y + layout.height;
      const std::uint32_t expected =
          inside ? model[static_cast<std::size_t>(my * 640 + mx)] : PaletteRgb(2);
      borderPixels += !inside;
      mismatches += pixels[static_cast<std::size_t>(y * width + x)] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0) << width << "x" << height << " at scale " << layout.scale;
  // Without this the border's colour could go untested, if the picture filled the window.
  EXPECT_GT(borderPixels, 0);
}

TEST_F(WindowDeviceTest, ABlinkingCellBlinksWhileTheDeviceWaits) {
  Screen screen;
  // Adding 16 to the foreground colour 14 makes the character blink; the background stays 1.
  screen.At(1, 1) = Cell{'#', 16 + 14, 1, false};
  device_->Present(screen);
  // A pixel of the glyph '#': row 2 of the cell is "#######.".
  std::vector<std::uint32_t> seen;
  const Glyph8& glyph = GlyphFor('#');
  // The top bit is the leftmost pixel of the glyph's row, so the sample below can be taken at the
  // layout's left edge.
  ASSERT_TRUE(glyph[2] & 0x80);
  for (int i = 0; i < 24 && seen.size() < 3; ++i) {
    std::deque<KeyString> keys;
    // Nothing is presented inside the loop: the redraw has to come from the device while it waits
    // for a key.
    device_->ReadKeys(keys, 0.05);
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> pixels = WindowPixels(width, height);
    ASSERT_FALSE(pixels.empty());
    const WindowLayout layout = LayoutFor(width, height);
    const int x = layout.x;
    // Two glyph rows down, doubled, times the scale: 8 window pixels at scale 2.
    const int y = layout.y + 2 * 2 * layout.scale;
    const std::uint32_t colour = pixels[static_cast<std::size_t>(y * width + x)];
    // Records changes, not samples, so several rounds within one phase add a single colour.
    if (seen.empty() || seen.back() != colour) seen.push_back(colour);
  }
  // Yellow, blue, yellow or blue, yellow, blue: both halves, and a change back.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
  // Pins the two colours to the cell's own, so a change between two others, such as the border's,
  // would fail.
  for (std::uint32_t colour : seen) EXPECT_TRUE(colour == 0xFFFF55 || colour == 0x0000AA);
}

// The default: the picture at the PC monitor's shape, sharp, in a frame of the border colour;
// exactly the shared sharp enlargement of the model's pixels.
TEST(WindowSharp, DrawsTheSharpPictureAtTheMonitorsShapeInTheBorder) {
  // This test does not use the fixture, so it chooses the dummy driver itself before it opens its
  // window.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::unique_ptr<Device> device = OpenWindow();
  Screen screen;
  screen.border = 4;
  screen.At(1, 1) = Cell{'#', 14, 1, false};
  screen.At(13, 40) = Cell{'W', 15, 4, false};
  screen.At(25, 80) = Cell{'g', 11, 0, false};
  device->Present(screen);
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = WindowPixels(width, height);
  ASSERT_FALSE(pixels.empty());
  // Worked out from the window's real size, so the test does not rely on the size the window
  // opened at.
  const PixelRect shown = FitSharp({640, 200}, {width, height}, kPcAspect, true);
  ASSERT_GE(shown.x, FrameFor(shown.height)) << width << "x" << height;
  ASSERT_GE(shown.y, FrameFor(shown.height)) << width << "x" << height;
  EXPECT_EQ(shown.width, WidthAtAspect(shown.height, kPcAspect));
  // The expected picture comes from the shared scaler itself, so this checks that the window draws
  // its result unchanged and in the right place, not how the scaler blends.
  const std::vector<std::uint32_t> picture = ScaleSharp(
      RenderModelPixels(screen, BlinkPhase::kShown), {640, 200}, {shown.width, shown.height});
  long mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside =
          x >= shown.x && y >= shown.y && x < shown.x + shown.width && y < shown.y + shown.height;
      const std::uint32_t expected =
          inside ? picture[static_cast<std::size_t>((y - shown.y) * shown.width + x - shown.x)]
                 : PaletteRgb(4);
      mismatches += pixels[static_cast<std::size_t>(y * width + x)] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0) << width << "x" << height;
}

TEST(WindowLayout, OpensAtThreeQuartersOfTheScreensHeightFramed) {
  struct Case {
    // A size of 0, 0 stands for one that is not known.
    PixelSize screen, usable, window;
  };
  const Case cases[] = {
      {{1366, 768}, {1366, 736}, {754, 576}},     // a laptop with a panel
      {{1920, 1080}, {1920, 1050}, {1060, 810}},  // a picture of 1000x750 and its frame
      {{2560, 1440}, {2560, 1400}, {1413, 1080}},
      {{1024, 768}, {0, 0}, {754, 576}},     // the usable area unknown
      {{800, 600}, {800, 570}, {678, 518}},  // small: the window's smallest
      {{0, 0}, {0, 0}, {678, 518}},          // the screen unknown
  };
  // The height is taken from the whole screen, not the usable part: 1080 * 3 / 4 = 810, though
  // 1050 is usable. The 1000x750 picture leaves 30 on each side, which gives the width 1000 + 60 =
  // 1060. On the 800x600 screen 450 would be below the smallest height, so 518 is used.
  for (const Case& c : cases) {
    EXPECT_EQ(OpeningSize(ScaleMode::kSharp, c.screen, c.usable), c.window)
        << c.screen.width << "x" << c.screen.height;
  }
  EXPECT_EQ(MinimumSize(ScaleMode::kSharp), (PixelSize{678, 518}));
  EXPECT_EQ(MinimumSize(ScaleMode::kExact), (PixelSize{640, 400}));
  // Twice the 640x400 grid with a margin of 32 on each side: 1280 + 64 and 800 + 64.
  EXPECT_EQ(OpeningSize(ScaleMode::kExact, {1920, 1080}, {1920, 1050}), (PixelSize{1344, 864}));
}

TEST(WindowLayout, GridIsCentredAtTheLargestWholeScaleThatFits) {
  struct Case {
    int width, height;
    int scale, x, y;
  };
  const Case cases[] = {
      {1344, 864, 2, 32, 32},    // the opening size at 2x: the grid and its margin
      {1280, 800, 2, 0, 0},      // exactly 2x
      {1279, 800, 1, 319, 200},  // a pixel short of 2x
      {1920, 1080, 2, 320, 140},
      {3840, 2160, 5, 320, 80},  // a high-density screen in real pixels
      {640, 400, 1, 0, 0},
      {600, 300, 1, -20, -50},  // below the window's minimum: centred, the edges cut
  };
  // The scale is the smaller of width / 640 and height / 400, rounded down but at least 1. For
  // 3840x2160 that is the smaller of 6 and 5, which leaves (3840 - 3200) / 2 = 320 and (2160 -
  // 2000) / 2 = 80. At 600x300 the scale stays 1 and the corner goes negative: (600 - 640) / 2 =
  // -20.
  for (const Case& c : cases) {
    const WindowLayout layout = LayoutFor(c.width, c.height);
    EXPECT_EQ(layout.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(layout.x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(layout.y, c.y) << c.width << "x" << c.height;
    EXPECT_EQ(layout.width, 640 * c.scale);
    EXPECT_EQ(layout.height, 400 * c.scale);
  }
}

TEST(WindowLayout, OpensAtTwiceTheSizeWhereThatFits) {
  EXPECT_EQ(OpeningScale(1344, 864), 2);
  // The opening scale stops at 2 here, although LayoutFor would fit 5 in the same area.
  EXPECT_EQ(OpeningScale(3840, 2160), 2);
  // The width of 1366 would do for 2x with its margin, but the height of 736 is short of 864.
  EXPECT_EQ(OpeningScale(1366, 768 - 32), 1);  // a small laptop screen with a panel
  EXPECT_EQ(OpeningScale(0, 0), 1);            // the screen's size unknown
}

}  // namespace
}  // namespace ironmaw
