#include "display/SharpScale.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ironmaw {
namespace {

// The PC's 640x400: the 200 rows each shown twice.
constexpr PixelSize kExactSize{640, 400};

// `a` with `next` 256ths of `b`, each channel rounded to nearest; red and blue are worked out
// together, as their products cannot reach each other's bits.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t next) {
  const std::uint32_t keep = 256 - next;
  const std::uint32_t redBlue =
      (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * next + 0x800080u) >> 8) & 0xFF00FFu;
  const std::uint32_t green =
      (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * next + 0x008000u) >> 8) & 0x00FF00u;
  return redBlue | green;
}

void CheckEnlarged(PixelSize source, PixelSize target) {
  if (source.width < 1 || source.height < 1 || target.width < source.width ||
      target.height < source.height) {
    throw std::invalid_argument("sharp scaling enlarges only: " + std::to_string(source.width) +
                                "x" + std::to_string(source.height) + " to " +
                                std::to_string(target.width) + "x" + std::to_string(target.height));
  }
}

}  // namespace

int WidthAtAspect(int height, PixelSize aspect) {
  const long long twice = 2LL * height * aspect.width;
  return static_cast<int>((twice + aspect.height) / (2LL * aspect.height));
}

int FrameFor(int height) {
  return (2 * height + kFrameDivisor) / (2 * kFrameDivisor);
}

PixelRect FitSharp(PixelSize source, PixelSize area, PixelSize aspect, bool framed) {
  // The height whose picture (and frame) fits: a first guess from the area, then down a pixel
  // at a time while rounding makes it too large.
  const auto outer = [&](int height) {
    const int frame = framed ? FrameFor(height) : 0;
    return PixelSize{WidthAtAspect(height, aspect) + 2 * frame, height + 2 * frame};
  };
  // Framed, the outer width is height * (aspect + 2 / kFrameDivisor).
  const long long divisor = framed ? kFrameDivisor : 1;
  const long long across =
      static_cast<long long>(area.width) * aspect.height * divisor /
      (static_cast<long long>(aspect.width) * divisor + (framed ? 2 : 0) * aspect.height);
  const long long down =
      static_cast<long long>(area.height) * divisor / (divisor + (framed ? 2 : 0));
  int height = static_cast<int>(std::min(across, down)) + 2;
  while (height > 0 && (outer(height).width > area.width || outer(height).height > area.height)) {
    --height;
  }
  // Never a reduction: the smallest height whose width is the source's width, or more.
  int least = source.height;
  while (WidthAtAspect(least, aspect) < source.width) ++least;
  height = std::max(height, least);
  PixelRect rect;
  rect.height = height;
  rect.width = WidthAtAspect(height, aspect);
  rect.x = (area.width - rect.width) / 2;
  rect.y = (area.height - rect.height) / 2;
  return rect;
}

PixelRect FitExact(PixelSize area, int* scale) {
  const int whole =
      std::max(1, std::min(area.width / kExactSize.width, area.height / kExactSize.height));
  if (scale != nullptr) *scale = whole;
  PixelRect rect;
  rect.width = kExactSize.width * whole;
  rect.height = kExactSize.height * whole;
  rect.x = (area.width - rect.width) / 2;
  rect.y = (area.height - rect.height) / 2;
  return rect;
}

std::vector<FilterTap> SharpTaps(int source, int target) {
  CheckEnlarged({source, 1}, {target, 1});
  // Positions are counted in 1/target of a source pixel: screen pixel i covers
  // [i * source, (i + 1) * source), source pixel j covers [j * target, (j + 1) * target).
  const long long s = source;
  const long long t = target;
  // The screen pixel that holds the middle of source pixel j.
  const auto middle = [&](long long j) { return (2 * j + 1) * t / (2 * s); };
  std::vector<FilterTap> taps(static_cast<std::size_t>(target));
  for (long long i = 0; i < t; ++i) {
    const long long start = i * s;
    const long long first = start / t;
    FilterTap tap{static_cast<int>(first), 0};
    const long long edge = (first + 1) * t;
    if (first + 1 < s && start + s > edge) {
      // The pixel straddles the edge between `first` and the next: at most one edge, since a
      // screen pixel is no wider than a source pixel.
      const long long next = ((start + s - edge) * 256 + s / 2) / s;
      if (middle(first) == i || next == 0) {
        tap.next = 0;
      } else if (middle(first + 1) == i || next >= 256) {
        tap.source = static_cast<int>(first + 1);
      } else {
        tap.next = static_cast<int>(next);
      }
    }
    taps[static_cast<std::size_t>(i)] = tap;
  }
  return taps;
}

SharpScaler::SharpScaler(PixelSize source, PixelSize target) : source_(source), target_(target) {
  CheckEnlarged(source, target);
  columns_ = SharpTaps(source.width, target.width);
  rows_ = SharpTaps(source.height, target.height);
  wide_.resize(static_cast<std::size_t>(source.height) * static_cast<std::size_t>(target.width));
}

void SharpScaler::Scale(const std::uint32_t* pixels, std::uint32_t* out, std::size_t pitch) const {
  const auto width = static_cast<std::size_t>(target_.width);
  const auto sourceWidth = static_cast<std::size_t>(source_.width);
  // Across first: every source row at the target width.
  for (std::size_t y = 0; y < static_cast<std::size_t>(source_.height); ++y) {
    const std::uint32_t* in = pixels + y * sourceWidth;
    std::uint32_t* wide = wide_.data() + y * width;
    for (std::size_t x = 0; x < width; ++x) {
      const FilterTap tap = columns_[x];
      const std::uint32_t here = in[tap.source] & 0xFFFFFFu;
      wide[x] = tap.next == 0
                    ? here
                    : Blend(here, in[tap.source + 1], static_cast<std::uint32_t>(tap.next));
    }
  }
  // Then down: most rows are a copy of one wide row, one at each edge a blend of two.
  for (std::size_t y = 0; y < static_cast<std::size_t>(target_.height); ++y) {
    const FilterTap tap = rows_[y];
    const std::uint32_t* here = wide_.data() + static_cast<std::size_t>(tap.source) * width;
    std::uint32_t* row = out + y * pitch;
    if (tap.next == 0) {
      std::memcpy(row, here, width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* below = here + width;
    const auto next = static_cast<std::uint32_t>(tap.next);
    for (std::size_t x = 0; x < width; ++x) row[x] = Blend(here[x], below[x], next);
  }
}

std::vector<std::uint32_t> ScaleSharp(const std::vector<std::uint32_t>& pixels, PixelSize source,
                                      PixelSize target) {
  if (pixels.size() != static_cast<std::size_t>(source.width) * source.height) {
    throw std::invalid_argument("ScaleSharp: the pixels are not " + std::to_string(source.width) +
                                "x" + std::to_string(source.height));
  }
  const SharpScaler scaler(source, target);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(target.width) * target.height);
  scaler.Scale(pixels.data(), out.data(), static_cast<std::size_t>(target.width));
  return out;
}

}  // namespace ironmaw
