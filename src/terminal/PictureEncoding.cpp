#include "terminal/PictureEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace ironmaw {
namespace {

constexpr int kMaxScaledSize = 16384;
constexpr std::size_t kKittyChunk = 4096;  // base64 bytes per APC sequence, a multiple of 4

void CheckSize(const char* what, int value, int low, int high) {
  if (value < low || value > high) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " is outside " +
                                std::to_string(low) + " to " + std::to_string(high));
  }
}

// For each of `target` pixels along one axis, the first and one-past-last source pixel it
// covers.
std::vector<std::pair<int, int>> Runs(int source, int target) {
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    const int first = static_cast<int>(static_cast<long long>(i) * source / target);
    const int end = static_cast<int>(static_cast<long long>(i + 1) * source / target);
    runs[static_cast<std::size_t>(i)] = {first, std::max(first + 1, end)};
  }
  return runs;
}

std::string Base64(const unsigned char* data, std::size_t size) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const unsigned a = data[i];
    const unsigned b = i + 1 < size ? data[i + 1] : 0;
    const unsigned c = i + 2 < size ? data[i + 2] : 0;
    const unsigned triple = (a << 16) | (b << 8) | c;
    out += kDigits[(triple >> 18) & 63];
    out += kDigits[(triple >> 12) & 63];
    out += i + 1 < size ? kDigits[(triple >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[triple & 63] : '=';
  }
  return out;
}

// Appends one sixel band row of one colour, with repeats for runs of four or more.
void AppendSixels(std::string& out, const std::vector<std::uint8_t>& sixels) {
  std::size_t end = sixels.size();
  while (end > 0 && sixels[end - 1] == 0) --end;  // nothing to paint after the last set sixel
  for (std::size_t i = 0; i < end;) {
    std::size_t run = 1;
    while (i + run < end && sixels[i + run] == sixels[i]) ++run;
    const char ch = static_cast<char>('?' + sixels[i]);
    if (run >= 4) {
      out += '!';
      out += std::to_string(run);
      out += ch;
    } else {
      out.append(run, ch);
    }
    i += run;
  }
}

}  // namespace

std::uint8_t BrailleDots(const Picture& picture, int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range("BrailleDots: cell " + std::to_string(row) + "," +
                            std::to_string(column) + " is outside the 80x25 grid");
  }
  // Bit of each dot by (block row, block column).
  static constexpr std::uint8_t kBits[4][2] = {
      {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  std::uint8_t dots = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (picture.Get(x0 + x, y0 + y)) dots |= kBits[y / 2][x / 4];
    }
  }
  return dots;
}

std::string BrailleCharacter(std::uint8_t dots) {
  const unsigned code = 0x2800u + dots;
  std::string out(3, '\0');
  out[0] = static_cast<char>(0xE0 | (code >> 12));
  out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return out;
}

std::vector<std::uint8_t> ScalePicture(const Picture& picture, int width, int height) {
  CheckSize("picture width", width, 1, kMaxScaledSize);
  CheckSize("picture height", height, 1, kMaxScaledSize);
  const auto columns = Runs(kPixelWidth, width);
  const auto rows = Runs(kPixelHeight, height);
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height, 0);
  std::vector<std::uint8_t> merged(kPixelWidth);
  for (int ty = 0; ty < height; ++ty) {
    // The source rows this target row covers, merged into one.
    std::fill(merged.begin(), merged.end(), 0);
    for (int sy = rows[ty].first; sy < rows[ty].second; ++sy) {
      const std::uint8_t* source = picture.Data() + sy * kPixelWidth;
      for (int x = 0; x < kPixelWidth; ++x) merged[x] |= source[x];
    }
    std::uint8_t* target = scaled.data() + static_cast<std::size_t>(ty) * width;
    for (int tx = 0; tx < width; ++tx) {
      std::uint8_t white = 0;
      for (int sx = columns[tx].first; sx < columns[tx].second && !white; ++sx) white = merged[sx];
      target[tx] = white;
    }
  }
  return scaled;
}

std::string KittyShowPicture(const Picture& picture, const KittyPlacement& placement) {
  CheckSize("cell columns", placement.columns, 1, 1000);
  CheckSize("cell rows", placement.rows, 1, 1000);
  if (placement.imageId == 0) throw std::invalid_argument("a kitty image id must not be 0");
  const std::vector<std::uint8_t> scaled =
      ScalePicture(picture, placement.widthPixels, placement.heightPixels);

  std::vector<unsigned char> rgb(scaled.size() * 3);
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    const unsigned char value = scaled[i] ? 0xFF : 0x00;
    rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = value;
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("the picture could not be compressed");
  }
  const std::string payload = Base64(packed.data(), packedSize);

  std::string out;
  out.reserve(payload.size() + payload.size() / kKittyChunk * 16 + 128);
  for (std::size_t start = 0; start < payload.size(); start += kKittyChunk) {
    const bool more = start + kKittyChunk < payload.size();
    out += "\x1b_G";
    if (start == 0) {
      out += "a=T,f=24,o=z,s=" + std::to_string(placement.widthPixels) +
             ",v=" + std::to_string(placement.heightPixels) +
             ",c=" + std::to_string(placement.columns) + ",r=" + std::to_string(placement.rows) +
             ",i=" + std::to_string(placement.imageId) + ",C=1,";
    }
    out += more ? "q=2,m=1;" : "q=2,m=0;";
    out.append(payload, start, kKittyChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string KittyDeletePicture(std::uint32_t imageId) {
  return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\";
}

std::string SixelPicture(const Picture& picture, int widthPixels, int heightPixels) {
  const std::vector<std::uint8_t> scaled = ScalePicture(picture, widthPixels, heightPixels);
  // P1 9: square pixels; P2 1: pixels not painted keep what is under them (none are left).
  std::string out = "\x1bP9;1;0q\"1;1;" + std::to_string(widthPixels) + ";" +
                    std::to_string(heightPixels) + "#0;2;0;0;0#1;2;100;100;100";
  std::vector<std::uint8_t> black(static_cast<std::size_t>(widthPixels));
  std::vector<std::uint8_t> white(static_cast<std::size_t>(widthPixels));
  for (int top = 0; top < heightPixels; top += 6) {
    std::fill(black.begin(), black.end(), 0);
    std::fill(white.begin(), white.end(), 0);
    for (int bit = 0; bit < 6 && top + bit < heightPixels; ++bit) {
      const std::uint8_t* row = scaled.data() + static_cast<std::size_t>(top + bit) * widthPixels;
      for (int x = 0; x < widthPixels; ++x) (row[x] ? white : black)[x] |= 1 << bit;
    }
    if (top > 0) out += '-';
    const bool anyBlack = std::any_of(black.begin(), black.end(), [](auto v) { return v != 0; });
    const bool anyWhite = std::any_of(white.begin(), white.end(), [](auto v) { return v != 0; });
    if (anyBlack) {
      out += "#0";
      AppendSixels(out, black);
    }
    if (anyWhite) {
      if (anyBlack) out += '$';
      out += "#1";
      AppendSixels(out, white);
    }
  }
  out += "\x1b\\";
  return out;
}

}  // namespace ironmaw
