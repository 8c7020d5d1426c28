// The model's 640x200 pixels at the size a device shows them: where the picture lies in the
// device's drawing area, and the picture itself at that size. Shared by every device that draws
// pixels (the window, the page); no device library here.
//
// Two ways:
//  - sharp (the default): the picture at the shape the PC monitor showed it (4:3), as large as
//    the area allows, centred. Each axis is enlarged by the largest whole number first (every
//    pixel a run of equal pixels) and by a linear filter for the rest (a factor between 1 and
//    2): a screen pixel that straddles the edge between two source pixels takes both colours in
//    proportion to its overlap. Every edge is thus blended over at most one screen pixel, and
//    the screen pixel at each source pixel's middle is that pixel's exact colour (where the
//    whole number is 1 and the middle's screen pixel would straddle an edge, it is given to the
//    pixel whose middle it holds and that edge stays hard).
//  - exact: pixel for pixel as the PC's 640x400 (every row doubled), enlarged by the largest
//    whole number that fits, nearest neighbour.
#pragma once

#include <cstdint>
#include <vector>

namespace ironmaw {

enum class ScaleMode { kSharp, kExact };

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
  int x = 0;  // the top-left corner; negative where the picture is larger than the area
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The shape the PC monitor showed the 640x200 picture at.
inline constexpr PixelSize kPcAspect{4, 3};

// The border frame kept around the picture in a window (not in full screen), as a share of the
// picture's height on each side: the PC's 16 lines around its 400.
inline constexpr int kFrameDivisor = 25;

// The width of a picture `height` pixels high at the shape `aspect`, rounded to nearest.
int WidthAtAspect(int height, PixelSize aspect);

// The frame kept on each side of a picture `height` pixels high: height / kFrameDivisor,
// rounded to nearest.
int FrameFor(int height);

// Where a picture of `source` pixels shown at the shape `aspect` lies in an `area`: the largest
// such rectangle that fits (with a frame of FrameFor(height) on each side when `framed`),
// centred. Never smaller than `source` in either direction: in an area too small for that it
// is the smallest such rectangle, centred, and the area shows its middle.
PixelRect FitSharp(PixelSize source, PixelSize area, PixelSize aspect, bool framed);

// Where the 640x200 picture lies in `area` shown pixel for pixel with its rows doubled: the
// largest whole multiple of 640x400 that fits (at least 1), centred; `scale` is set to it.
PixelRect FitExact(PixelSize area, int* scale = nullptr);

// One screen pixel along an axis of the sharp enlargement: the source pixel it shows and how
// much of the next source pixel is blended in, in 256ths (0: `source` alone).
struct FilterTap {
  int source = 0;
  int next = 0;  // 0 to 255
  friend bool operator==(const FilterTap&, const FilterTap&) = default;
};

// The taps of `target` screen pixels showing `source` pixels along one axis (target >= source
// >= 1; throws std::invalid_argument otherwise).
std::vector<FilterTap> SharpTaps(int source, int target);

// The sharp enlargement of one picture size to one target size. Its taps are made once, so a
// device that draws many frames at one size keeps one of these.
class SharpScaler {
 public:
  // Throws std::invalid_argument unless target >= source >= 1 in both directions.
  SharpScaler(PixelSize source, PixelSize target);

  PixelSize Source() const { return source_; }
  PixelSize Target() const { return target_; }

  // Scales `pixels` (Source(), 0xRRGGBB, row by row) into `out`: Target().height rows of
  // Target().width pixels, each row `pitch` pixels after the one above (pitch >= width). The
  // high byte of each pixel is 0.
  void Scale(const std::uint32_t* pixels, std::uint32_t* out, std::size_t pitch) const;

 private:
  PixelSize source_;
  PixelSize target_;
  std::vector<FilterTap> columns_;
  std::vector<FilterTap> rows_;
  mutable std::vector<std::uint32_t> wide_;  // every source row at the target width
};

// The picture `pixels` of `source` pixels enlarged sharp to `target`, row by row.
std::vector<std::uint32_t> ScaleSharp(const std::vector<std::uint32_t>& pixels, PixelSize source,
                                      PixelSize target);

}  // namespace ironmaw
