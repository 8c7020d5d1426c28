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

// The rows of the picture scaled to width x height, one at a time, so that no scaled copy of
// the whole picture need be held. Each target pixel covers a run of source columns and a run of
// source rows and is white when any pixel it covers is white.
class ScaledRows {
 public:
  ScaledRows(const Picture& picture, int width, int height)
      : picture_(picture),
        columns_(Runs(kPixelWidth, CheckedSize("picture width", width))),
        rows_(Runs(kPixelHeight, CheckedSize("picture height", height))),
        merged_(kPixelWidth) {}

  // Whether target rows `a` and `b` cover the same source rows (and so are the same).
  bool SameRows(int a, int b) const {
    return rows_[static_cast<std::size_t>(a)] == rows_[static_cast<std::size_t>(b)];
  }

  // Writes target row `ty` (one byte, 0 or 1, per pixel) to `out`.
  void Row(int ty, std::uint8_t* out) const {
    // The source rows this target row covers, merged into one.
    std::fill(merged_.begin(), merged_.end(), 0);
    const auto [first, end] = rows_[static_cast<std::size_t>(ty)];
    for (int sy = first; sy < end; ++sy) {
      const std::uint8_t* source = picture_.Data() + sy * kPixelWidth;
      for (int x = 0; x < kPixelWidth; ++x) merged_[x] |= source[x];
    }
    for (std::size_t tx = 0; tx < columns_.size(); ++tx) {
      std::uint8_t white = 0;
      for (int sx = columns_[tx].first; sx < columns_[tx].second && !white; ++sx) {
        white = merged_[sx];
      }
      out[tx] = white;
    }
  }

 private:
  static int CheckedSize(const char* what, int size) {
    CheckSize(what, size, 1, kMaxScaledSize);
    return size;
  }

  const Picture& picture_;
  std::vector<std::pair<int, int>> columns_;
  std::vector<std::pair<int, int>> rows_;
  mutable std::vector<std::uint8_t> merged_;
};

void AppendBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// Appends a PNG chunk: its length, type, data and the CRC of type and data.
void AppendChunk(std::vector<unsigned char>& out, const char* type,
                 const std::vector<unsigned char>& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// A zlib stream that is always ended.
class Deflater {
 public:
  Deflater() {
    if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) {
      throw std::runtime_error("the picture could not be compressed");
    }
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Compresses `size` bytes onto `out`; with `finish`, also ends the stream.
  void Add(const unsigned char* data, std::size_t size, bool finish,
           std::vector<unsigned char>& out) {
    stream_.next_in = const_cast<unsigned char*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    unsigned char buffer[16384];
    int status;
    do {
      stream_.next_out = buffer;
      stream_.avail_out = sizeof buffer;
      status = deflate(&stream_, finish ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) throw std::runtime_error("the picture could not be compressed");
      out.insert(out.end(), buffer, buffer + (sizeof buffer - stream_.avail_out));
    } while (stream_.avail_out == 0 || (finish && status != Z_STREAM_END));
  }

 private:
  z_stream stream_{};
};

// The picture scaled to width x height as a one-bit grey PNG, compressed row by row: the only
// large buffer is the compressed image itself.
std::vector<unsigned char> ScaledPng(const Picture& picture, int width, int height) {
  const ScaledRows rows(picture, width, height);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  // Each PNG row is a filter byte (0: none) and the pixels, eight a byte, leftmost in the high bit.
  std::vector<unsigned char> line(1 + (static_cast<std::size_t>(width) + 7) / 8);
  std::vector<unsigned char> compressed;
  Deflater deflater;
  for (int ty = 0; ty < height; ++ty) {
    // An enlarged picture repeats each row: it is scaled and packed once.
    if (ty == 0 || !rows.SameRows(ty, ty - 1)) {
      rows.Row(ty, row.data());
      std::fill(line.begin(), line.end(), 0);
      for (int x = 0; x < width; ++x) {
        if (row[static_cast<std::size_t>(x)])
          line[1 + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
    }
    deflater.Add(line.data(), line.size(), ty + 1 == height, compressed);
  }

  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> png(kSignature, kSignature + 8);
  std::vector<unsigned char> header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {1, 0, 0, 0, 0});  // one bit, grey, deflate, no filter, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", compressed);
  AppendChunk(png, "IEND", {});
  return png;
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
  const ScaledRows rows(picture, width, height);
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height, 0);
  for (int ty = 0; ty < height; ++ty) {
    std::uint8_t* row = scaled.data() + static_cast<std::size_t>(ty) * width;
    if (ty > 0 && rows.SameRows(ty, ty - 1)) {
      std::copy(row - width, row, row);  // an enlarged picture repeats each row
    } else {
      rows.Row(ty, row);
    }
  }
  return scaled;
}

std::string KittyShowPicture(const Picture& picture, const KittyPlacement& placement) {
  CheckSize("cell columns", placement.columns, 1, 1000);
  CheckSize("cell rows", placement.rows, 1, 1000);
  if (placement.imageId == 0) throw std::invalid_argument("a kitty image id must not be 0");
  const std::vector<unsigned char> png =
      ScaledPng(picture, placement.widthPixels, placement.heightPixels);
  const std::string payload = Base64(png.data(), png.size());

  std::string out;
  out.reserve(payload.size() + payload.size() / kKittyChunk * 16 + 128);
  for (std::size_t start = 0; start < payload.size(); start += kKittyChunk) {
    const bool more = start + kKittyChunk < payload.size();
    out += "\x1b_G";
    if (start == 0) {
      out += "a=T,f=100,c=" + std::to_string(placement.columns) +
             ",r=" + std::to_string(placement.rows) + ",i=" + std::to_string(placement.imageId) +
             ",C=1,";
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
  // Scaled one band of six rows at a time, so that no scaled copy of the picture is held.
  const ScaledRows rows(picture, widthPixels, heightPixels);
  const std::size_t width = static_cast<std::size_t>(widthPixels);
  std::vector<std::uint8_t> band(6 * width);
  // P1 9: square pixels; P2 1: pixels not painted keep what is under them (none are left).
  std::string out = "\x1bP9;1;0q\"1;1;" + std::to_string(widthPixels) + ";" +
                    std::to_string(heightPixels) + "#0;2;0;0;0#1;2;100;100;100";
  std::vector<std::uint8_t> black(width);
  std::vector<std::uint8_t> white(width);
  std::string encoded;  // the last band's sixels
  for (int top = 0; top < heightPixels; top += 6) {
    if (top > 0) out += '-';
    const int bits = std::min(6, heightPixels - top);
    // An enlarged picture repeats rows, and often whole bands: each is encoded once.
    bool sameBand = top > 0 && bits == 6;
    for (int bit = 0; bit < bits && sameBand; ++bit)
      sameBand = rows.SameRows(top + bit, top + bit - 6);
    if (sameBand) {
      out += encoded;
      continue;
    }
    std::fill(black.begin(), black.end(), 0);
    std::fill(white.begin(), white.end(), 0);
    for (int bit = 0; bit < bits; ++bit) {
      std::uint8_t* row = band.data() + static_cast<std::size_t>(bit) * width;
      if (bit > 0 && rows.SameRows(top + bit, top + bit - 1)) {
        std::copy(row - width, row, row);
      } else {
        rows.Row(top + bit, row);
      }
      for (std::size_t x = 0; x < width; ++x) (row[x] ? white : black)[x] |= 1 << bit;
    }
    encoded.clear();
    const bool anyBlack = std::any_of(black.begin(), black.end(), [](auto v) { return v != 0; });
    const bool anyWhite = std::any_of(white.begin(), white.end(), [](auto v) { return v != 0; });
    if (anyBlack) {
      encoded += "#0";
      AppendSixels(encoded, black);
    }
    if (anyWhite) {
      if (anyBlack) encoded += '$';
      encoded += "#1";
      AppendSixels(encoded, white);
    }
    out += encoded;
  }
  out += "\x1b\\";
  return out;
}

}  // namespace ironmaw
