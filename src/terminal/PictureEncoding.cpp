/*
 * Builds complete escape-sequence strings from a picture, either a PNG in base64 cut into chunks
 * or six-row sixel bands. Both encoders read their pixels through a ScaledPicture row by row: one
 * hands each packed row to the PNG encoder, the other gathers rows into one bit mask per colour
 * and run-length encodes the masks. No state outlives a call, so the caller can write the returned
 * strings whenever it likes.
 */
#include "terminal/PictureEncoding.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "display/Base64.h"
#include "display/Png.h"
#include "display/ScaledPicture.h"

namespace ironmaw {
namespace {

constexpr std::size_t kKittyChunk = 4096;  // base64 bytes per APC sequence, a multiple of 4

void CheckSize(const char* what, int value, int low, int high) {
  if (value < low || value > high) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " is outside " +
                                std::to_string(low) + " to " + std::to_string(high));
  }
}

// Appends one sixel band row of one colour, with repeats for runs of four or more.
void AppendSixels(std::string& out, const std::vector<std::uint8_t>& sixels) {
  // A colour's trailing blank columns are cut; a row of zeros appends nothing.
  std::size_t end = sixels.size();
  while (end > 0 && sixels[end - 1] == 0) --end;  // nothing to paint after the last set sixel
  for (std::size_t i = 0; i < end;) {
    std::size_t run = 1;
    while (i + run < end && sixels[i + run] == sixels[i]) ++run;
    // Six bits give 0 to 63, so the character lies between '?' and '~'; a mask of 5 becomes 'D'.
    const char ch = static_cast<char>('?' + sixels[i]);
    // A repeat costs at least three bytes ("!4D"), so a run of three would gain nothing from it.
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

std::string KittyShowPicture(const Picture& picture, const KittyPlacement& placement) {
  CheckSize("cell columns", placement.columns, 1, 1000);
  CheckSize("cell rows", placement.rows, 1, 1000);
  if (placement.imageId == 0) throw std::invalid_argument("a kitty image id must not be 0");
  const ScaledPicture scaled(picture, placement.widthPixels, placement.heightPixels);
  const std::string png = EncodePng({scaled.Width(), scaled.Height(), 1, PngColour::kGrey},
                                    [&](int y, std::uint8_t* row) { scaled.PackedRow(y, row); });
  const std::string payload =
      Base64(reinterpret_cast<const unsigned char*>(png.data()), png.size());

  std::string out;
  // A continuation sequence adds 13 bytes of framing, within the 16 allowed; the 128 covers the
  // first one's longer header.
  out.reserve(payload.size() + payload.size() / kKittyChunk * 16 + 128);
  for (std::size_t start = 0; start < payload.size(); start += kKittyChunk) {
    // Strictly less, so a payload of exactly 8192 bytes ends with m=0 on its second chunk instead
    // of promising a third.
    const bool more = start + kKittyChunk < payload.size();
    out += "\x1b_G";
    // Only the first sequence carries the placement; the later ones just continue its data.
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

std::string SixelPicture(const Picture& picture, int widthPixels, int heightPixels,
                         int sourceRows) {
  const ScaledPicture scaled(picture, widthPixels, heightPixels, sourceRows);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(widthPixels));
  // P1 9: square pixels; P2 1: pixels not painted keep what is under them (none are left).
  std::string out = "\x1bP9;1;0q\"1;1;" + std::to_string(widthPixels) + ";" +
                    std::to_string(heightPixels) + "#0;2;0;0;0#1;2;100;100;100";
  std::vector<std::uint8_t> black(static_cast<std::size_t>(widthPixels));
  std::vector<std::uint8_t> white(static_cast<std::size_t>(widthPixels));
  std::string encoded;  // the last band's sixels
  for (int top = 0; top < heightPixels; top += 6) {
    if (top > 0) out += '-';
    const int bits = std::min(6, heightPixels - top);
    // An enlarged picture repeats rows, and often whole bands: each is encoded once.
    bool sameBand = top > 0 && bits == 6;
    // A shorter last band is excluded because its masks have fewer bits. In a row of equal bands,
    // `encoded` stays valid since each was compared with the one just before it.
    for (int bit = 0; bit < bits && sameBand; ++bit)
      sameBand = scaled.SameRows(top + bit, top + bit - 6);
    if (sameBand) {
      out += encoded;
      continue;
    }
    std::fill(black.begin(), black.end(), 0);
    std::fill(white.begin(), white.end(), 0);
    for (int bit = 0; bit < bits; ++bit) {
      scaled.Row(top + bit, row.data());
      // Bit 0 is the band's top row, and each pixel sets its bit in exactly one mask. A column
      // white in rows 0 and 2 of a full band gets white 5 and black 58.
      for (int x = 0; x < widthPixels; ++x) (row[x] ? white : black)[x] |= 1 << bit;
    }
    encoded.clear();
    const bool anyBlack = std::any_of(black.begin(), black.end(), [](auto v) { return v != 0; });
    const bool anyWhite = std::any_of(white.begin(), white.end(), [](auto v) { return v != 0; });
    if (anyBlack) {
      encoded += "#0";
      AppendSixels(encoded, black);
    }
    if (anyWhite) {
      // '$' returns to the left edge of the same band, so white fills the columns' remaining
      // pixels instead of continuing to the right of black.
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
