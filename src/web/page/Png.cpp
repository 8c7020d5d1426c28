// PNG encoding for the page, where libpng and zlib are not at hand: the same files as
// display/Png.h describes, their image data in stored (uncompressed) deflate blocks. The map's
// one-bit picture is 32 KB that way; the page only puts it into the printable module.
#include "display/Png.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ironmaw {
namespace {

// Checksums `bytes` from index `from` to the end, one table lookup a byte. The table is built on
// the first call and kept; the inversions before and after the loop are part of the CRC that PNG
// prescribes.
std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc = kTable[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// PNG and the Adler-32 want the most significant byte first: 640 goes out as 00 00 02 80.
void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The length counts `data` alone, while the CRC covers the type and the data, so `start` is taken
// after the length is written. An empty chunk still gets a CRC over its four type letters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  PutBigEndian(out, Crc32(out, start));
}

int Samples(PngColour colour) {
  return colour == PngColour::kRgb ? 3 : 1;
}

}  // namespace

std::size_t PngRowBytes(const PngFormat& format) {
  // Rounded up to whole bytes: 10 grey pixels of one bit make (10 + 7) / 8 = 2 bytes.
  const auto bits = static_cast<std::size_t>(format.width) *
                    static_cast<std::size_t>(Samples(format.colour) * format.bitDepth);
  return (bits + 7) / 8;
}

std::string EncodePng(const PngFormat& format, const PngRowSource& rows) {
  const bool greyDepth = format.bitDepth == 1 || format.bitDepth == 2 || format.bitDepth == 4 ||
                         format.bitDepth == 8 || format.bitDepth == 16;
  const bool rgbDepth = format.bitDepth == 8 || format.bitDepth == 16;
  if (format.width < 1 || format.width > 65535 || format.height < 1 || format.height > 65535 ||
      !(format.colour == PngColour::kRgb ? rgbDepth : greyDepth)) {
    throw std::invalid_argument("EncodePng: a size or bit depth that PNG cannot hold");
  }
  // The zlib stream: a header, the filtered rows (filter 0) in stored blocks, the Adler-32.
  std::string raw;
  const std::size_t rowBytes = PngRowBytes(format);
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; y < format.height; ++y) {
    // The buffer is reused, so bits that `rows` leaves unset must not carry over from the row
    // before.
    std::fill(row.begin(), row.end(), 0);
    rows(y, row.data());
    raw.push_back('\0');
    raw.append(row.begin(), row.end());
  }
  std::string zlib = {'\x78', '\x01'};
  // The most a stored block's 16-bit length can hold.
  constexpr std::size_t kBlock = 65535;
  for (std::size_t at = 0; at == 0 || at < raw.size(); at += kBlock) {
    const std::size_t size = std::min(kBlock, raw.size() - at);
    // Each block opens with its last-block flag, then its length and the length's complement, low
    // byte first. For 70000 raw bytes the blocks are 65535 with flag 0 and 4465 with flag 1.
    zlib.push_back(at + size >= raw.size() ? '\x01' : '\x00');
    zlib.push_back(static_cast<char>(size & 0xFF));
    zlib.push_back(static_cast<char>(size >> 8));
    zlib.push_back(static_cast<char>(~size & 0xFF));
    zlib.push_back(static_cast<char>((~size >> 8) & 0xFF));
    zlib.append(raw, at, size);
  }
  // Taken over the raw rows with their filter bytes, not over the block headers. Reducing at each
  // step keeps both sums under 65521, so they fit the two halves of one word.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (char ch : raw) {
    a = (a + static_cast<std::uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(format.width));
  PutBigEndian(header, static_cast<std::uint32_t>(format.height));
  header.push_back(static_cast<char>(format.bitDepth));
  header.push_back(format.colour == PngColour::kRgb ? '\x02' : '\x00');
  header.append(3, '\0');  // deflate, adaptive filters, no interlacing

  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace ironmaw
