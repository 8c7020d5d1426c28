#include "display/SharpScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/Palette.h"

namespace ironmaw {
namespace {

std::string Named(PixelSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

TEST(FitSharpTest, FillsTheHeightAtTheMonitorsShapeCentredAndFramedInAWindow) {
  struct Case {
    PixelSize area;
    bool framed;
    PixelRect picture;
  };
  const Case cases[] = {
      // Full screen on the usual screens: the whole height, 4:3, the border on either side.
      {{1366, 768}, false, {171, 0, 1024, 768}},
      {{1920, 1080}, false, {240, 0, 1440, 1080}},
      {{2560, 1440}, false, {320, 0, 1920, 1440}},
      {{1280, 1024}, false, {0, 32, 1280, 960}},  // a 5:4 screen: the whole width
      {{1600, 1200}, false, {0, 0, 1600, 1200}},  // a 4:3 screen: all of it
      // Windows: a frame of 1/25 of the picture's height on each side.
      {{753, 576}, true, {21, 21, 711, 533}},
      {{981, 750}, true, {28, 28, 925, 694}},
      {{2000, 750}, true, {537, 28, 925, 694}},  // wide: the frame's height decides
      {{981, 2000}, true, {28, 653, 925, 694}},  // tall: the frame's width decides
      // Too small to keep 640 columns: the smallest picture that does, its middle shown.
      {{600, 400}, false, {-20, -40, 640, 480}},
      {{0, 0}, true, {-320, -240, 640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Named(c.area) + (c.framed ? " framed" : ""));
    const PixelRect picture = FitSharp({640, 200}, c.area, kPcAspect, c.framed);
    EXPECT_EQ(picture, c.picture) << picture.x << "," << picture.y << " " << picture.width << "x"
                                  << picture.height;
    if (c.framed && picture.width >= 640 && c.area.width > 0) {
      const int frame = FrameFor(picture.height);
      EXPECT_LE(picture.width + 2 * frame, c.area.width);
      EXPECT_LE(picture.height + 2 * frame, c.area.height);
      // One more pixel of height would not fit.
      const int taller = picture.height + 1;
      const int tallerFrame = FrameFor(taller);
      EXPECT_TRUE(WidthAtAspect(taller, kPcAspect) + 2 * tallerFrame > c.area.width ||
                  taller + 2 * tallerFrame > c.area.height);
    }
  }
}

TEST(FitExactTest, LargestWholeMultipleOf640x400Centred) {
  struct Case {
    PixelSize area;
    int scale;
    PixelRect picture;
  };
  const Case cases[] = {
      {{1344, 864}, 2, {32, 32, 1280, 800}},
      {{1279, 800}, 1, {319, 200, 640, 400}},
      {{3840, 2160}, 5, {320, 80, 3200, 2000}},
      {{600, 300}, 1, {-20, -50, 640, 400}},
  };
  for (const Case& c : cases) {
    int scale = 0;
    EXPECT_EQ(FitExact(c.area, &scale), c.picture) << Named(c.area);
    EXPECT_EQ(scale, c.scale) << Named(c.area);
  }
}

// Along one axis, for every enlargement of a few sizes up to four times: the taps walk the
// source in order; at each source pixel's middle stands that pixel alone; between two source
// pixels at most one screen pixel is a blend, weighted by how much of it lies past the edge;
// a whole-number enlargement repeats each pixel that many times, unblended.
TEST(SharpTapsTest, EachEdgeBlendedOverAtMostOnePixelAndEveryMiddleExact) {
  for (const int source : {1, 3, 200, 640}) {
    for (int target = source; target <= 4 * source; ++target) {
      SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target));
      const std::vector<FilterTap> taps = SharpTaps(source, target);
      ASSERT_EQ(taps.size(), static_cast<std::size_t>(target));
      std::vector<int> blends(static_cast<std::size_t>(source), 0);
      int previous = 0;
      for (int i = 0; i < target; ++i) {
        const FilterTap tap = taps[static_cast<std::size_t>(i)];
        ASSERT_GE(tap.source, previous) << i;
        ASSERT_LE(tap.source, previous + 1) << i;
        ASSERT_GE(tap.next, 0);
        ASSERT_LT(tap.next, 256);
        ASSERT_TRUE(tap.next == 0 || tap.source + 1 < source) << i;
        previous = tap.source;
        if (tap.next == 0) continue;
        ++blends[static_cast<std::size_t>(tap.source)];
        // The share of screen pixel i beyond the edge at (source + 1) * target / source.
        const double past = static_cast<double>(i + 1) - (tap.source + 1.0) * target / source;
        EXPECT_NEAR(tap.next, past * 256, 0.5 + 1e-9) << i;
      }
      for (int j = 0; j < source; ++j) {
        EXPECT_LE(blends[static_cast<std::size_t>(j)], 1) << "edge after " << j;
        const int middle = static_cast<int>((2LL * j + 1) * target / (2LL * source));
        EXPECT_EQ(taps[static_cast<std::size_t>(middle)], (FilterTap{j, 0})) << "middle of " << j;
      }
      EXPECT_EQ(taps.front(), (FilterTap{0, 0}));
      EXPECT_EQ(taps.back(), (FilterTap{source - 1, 0}));
      if (target % source == 0) {
        for (int i = 0; i < target; ++i) {
          EXPECT_EQ(taps[static_cast<std::size_t>(i)], (FilterTap{i / (target / source), 0}));
        }
      }
    }
  }
}

// A 640x200 picture of palette colours, every pixel unlike its right and lower neighbours:
// every pixel has four edges.
std::vector<std::uint32_t> Speckled() {
  std::mt19937 random(2026);
  std::vector<std::uint32_t> pixels(640 * 200);
  for (std::size_t y = 0; y < 200; ++y) {
    for (std::size_t x = 0; x < 640; ++x) {
      std::uint32_t colour = 0;
      do {
        colour = PaletteRgb(static_cast<int>(random() % 16));
      } while ((x > 0 && colour == pixels[y * 640 + x - 1]) ||
               (y > 0 && colour == pixels[(y - 1) * 640 + x]));
      pixels[y * 640 + x] = colour;
    }
  }
  return pixels;
}

// The sharpness of the whole picture at the sizes the window shows it on common screens (full
// screen at 1366x768, 1920x1080, 2560x1440; windows on those screens; the odd sizes of a
// window being resized): each source pixel's middle keeps its exact colour, and from one middle
// to the next along a row or a column the colours go from the one pixel's to the other's with
// at most one screen pixel of anything else between.
TEST(SharpScalerTest, EdgesAtMostOnePixelWideAndMiddlesExact) {
  const std::vector<std::uint32_t> source = Speckled();
  const PixelSize sizes[] = {{1024, 768}, {1440, 1080}, {1920, 1440}, {711, 533},
                             {925, 694},  {1280, 960},  {641, 481},   {1000, 777}};
  for (const PixelSize size : sizes) {
    SCOPED_TRACE(Named(size));
    const std::vector<std::uint32_t> out = ScaleSharp(source, {640, 200}, size);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(size.width) * size.height);
    const auto at = [&](int x, int y) {
      return out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                 static_cast<std::size_t>(x)];
    };
    const auto source_at = [&](int x, int y) {
      return source[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
    };
    const auto middle = [](int j, int from, int to) {
      return static_cast<int>((2LL * j + 1) * to / (2LL * from));
    };
    long inexact = 0;
    long wideEdges = 0;
    for (int j = 0; j < 200; ++j) {
      const int my = middle(j, 200, size.height);
      for (int i = 0; i < 640; ++i) {
        const int mx = middle(i, 640, size.width);
        inexact += at(mx, my) != source_at(i, j);
        // Rightwards to the next middle, and downwards.
        if (i + 1 < 640) {
          int between = 0;
          const int end = middle(i + 1, 640, size.width);
          for (int x = mx; x <= end; ++x) {
            between += at(x, my) != source_at(i, j) && at(x, my) != source_at(i + 1, j);
          }
          wideEdges += between > 1;
        }
        if (j + 1 < 200) {
          int between = 0;
          const int end = middle(j + 1, 200, size.height);
          for (int y = my; y <= end; ++y) {
            between += at(mx, y) != source_at(i, j) && at(mx, y) != source_at(i, j + 1);
          }
          wideEdges += between > 1;
        }
      }
    }
    EXPECT_EQ(inexact, 0);
    EXPECT_EQ(wideEdges, 0);
  }
}

// A blended screen pixel lies between its two colours, channel by channel.
TEST(SharpScalerTest, BlendsLieBetweenTheirTwoColours) {
  const std::vector<std::uint32_t> source = {0x0000AA, 0xFFFF55, 0xFFFFFF, 0x000000};
  const std::vector<std::uint32_t> out = ScaleSharp(source, {4, 1}, {7, 1});
  const std::vector<FilterTap> taps = SharpTaps(4, 7);
  for (std::size_t x = 0; x < out.size(); ++x) {
    const FilterTap tap = taps[x];
    const std::uint32_t a = source[static_cast<std::size_t>(tap.source)];
    if (tap.next == 0) {
      EXPECT_EQ(out[x], a) << x;
      continue;
    }
    const std::uint32_t b = source[static_cast<std::size_t>(tap.source) + 1];
    for (const int shift : {0, 8, 16}) {
      const int ca = static_cast<int>(a >> shift & 0xFF);
      const int cb = static_cast<int>(b >> shift & 0xFF);
      const int got = static_cast<int>(out[x] >> shift & 0xFF);
      EXPECT_NEAR(got, ca + (cb - ca) * tap.next / 256.0, 0.5 + 1e-9) << x << " " << shift;
    }
  }
}

TEST(SharpScalerTest, RefusesToReduce) {
  EXPECT_THROW(SharpTaps(640, 639), std::invalid_argument);
  EXPECT_THROW(SharpScaler({640, 200}, {1024, 199}), std::invalid_argument);
  EXPECT_THROW(ScaleSharp({1, 2, 3}, {2, 2}, {4, 4}), std::invalid_argument);
}

}  // namespace
}  // namespace ironmaw
