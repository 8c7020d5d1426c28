/*
 * Finds the 256-colour palette entry that looks closest to an RGB colour. Nearest256 converts the
 * target and each candidate from Xterm256Rgb with ToLab, then keeps the one with the smallest
 * Ciede2000 difference. PcColoursIn256 returns such answers ready made for the 16 PC colours, so
 * its table depends on both the PC palette and the formula here. The functions share no changing
 * state.
 */
#include "display/NearestColour.h"

#include <cmath>
#include <numbers>

namespace ironmaw {
namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// Undoes the sRGB transfer curve, since the XYZ matrix in ToLab holds only for linear light:
// channel 0 gives 0 and 255 gives 1.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A cube root, replaced near zero by a straight line that meets it at kDelta cubed. At 0 it gives
// 4/29, which makes black's L come out as 116 * 4/29 - 16 = 0.
double LabCurve(double t) {
  constexpr double kDelta = 6.0 / 29.0;
  return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// The hue angle of (a, b) in degrees, 0 to 360; 0 for a grey.
double Hue(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

}  // namespace

std::uint32_t Xterm256Rgb(int index) {
  // The grey ramp: 232 gives level 8 and 255 gives 238.
  if (index >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = index - 16;
  const auto level = [](int i) {
    return static_cast<std::uint32_t>(kCubeLevels[static_cast<std::size_t>(i)]);
  };
  // The offset is a base-6 number, red digit first. For index 130 it is 114, digits 3, 1, 0, so
  // levels 175, 95, 0. An index below 16 would make a digit negative and read outside kCubeLevels.
  return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

Lab ToLab(std::uint32_t rgb) {
  const double r = Linear(static_cast<int>(rgb >> 16 & 0xFF));
  const double g = Linear(static_cast<int>(rgb >> 8 & 0xFF));
  const double b = Linear(static_cast<int>(rgb & 0xFF));
  // sRGB to XYZ, relative to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x);
  const double fy = LabCurve(y);
  const double fz = LabCurve(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Cie76(const Lab& first, const Lab& second) {
  return std::hypot(first.l - second.l, first.a - second.a, first.b - second.b);
}

// As Sharma, Wu and Dalal give it ("The CIEDE2000 color-difference formula: implementation
// notes, supplementary test data, and mathematical observations", 2005).
double Ciede2000(const Lab& first, const Lab& second) {
  const double c1 = std::hypot(first.a, first.b);
  const double c2 = std::hypot(second.a, second.b);
  const double meanC = (c1 + c2) / 2;
  const double meanC7 = std::pow(meanC, 7);
  // g is 0.5 at chroma 0 and falls towards 0 as chroma grows, so a is stretched mostly for colours
  // near grey.
  const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double cp1 = std::hypot(a1, first.b);
  const double cp2 = std::hypot(a2, second.b);
  const double hp1 = Hue(first.b, a1);
  const double hp2 = Hue(second.b, a2);

  const double deltaL = second.l - first.l;
  const double deltaC = cp2 - cp1;
  double deltaH = 0;
  // A grey has no hue, so its hue difference stays 0.
  if (cp1 * cp2 != 0) {
    deltaH = hp2 - hp1;
    // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
    if (deltaH > 180) deltaH -= 360;
    if (deltaH < -180) deltaH += 360;
  }
  const double deltaBigH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(deltaH / 2));

  const double meanL = (first.l + second.l) / 2;
  const double meanCp = (cp1 + cp2) / 2;
  // When either colour is grey its hue is 0, so this sum is already the other colour's hue and
  // must not be halved.
  double meanH = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    // Hues more than 180 apart are averaged across 0: 350 and 30 add up to 380 and give 10, not
    // 190.
    if (std::abs(hp1 - hp2) <= 180) {
      meanH = (hp1 + hp2) / 2;
    } else if (hp1 + hp2 < 360) {
      meanH = (hp1 + hp2 + 360) / 2;
    } else {
      meanH = (hp1 + hp2 - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                   0.32 * std::cos(Radians(3 * meanH + 6)) -
                   0.20 * std::cos(Radians(4 * meanH - 63));
  // Largest at hue 275, among the blues, where it is 30 and rt becomes -sin(60) * rc; far from
  // there rt fades to almost nothing.
  const double deltaTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double meanCp7 = std::pow(meanCp, 7);
  const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
  const double l50 = (meanL - 50) * (meanL - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * meanCp;
  const double sh = 1 + 0.015 * meanCp * t;
  const double rt = -std::sin(Radians(2 * deltaTheta)) * rc;
  const double l = deltaL / sl;
  const double c = deltaC / sc;
  const double h = deltaBigH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

int Nearest256(std::uint32_t rgb) {
  const Lab target = ToLab(rgb);
  int best = 16;
  double bestDistance = Ciede2000(target, ToLab(Xterm256Rgb(16)));
  for (int index = 17; index < 256; ++index) {
    const double distance = Ciede2000(target, ToLab(Xterm256Rgb(index)));
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

// Entry n belongs to PC colour n, e.g. 6, brown, gives 130.
const std::array<int, 16>& PcColoursIn256() {
  // Written out rather than worked out when the first screen is drawn: the 3,840 differences
  // took about 2 ms of the start-up. The tests check each entry against Nearest256.
  static constexpr std::array<int, 16> kTable = {16,  19, 34, 37, 124, 127, 130, 248,
                                                 240, 63, 83, 87, 203, 207, 227, 231};
  return kTable;
}

}  // namespace ironmaw
