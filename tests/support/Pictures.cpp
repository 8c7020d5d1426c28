/*
 * Draws a fixed picture pixel by pixel and decodes PNG bytes into samples through libpng's
 * simplified reading interface.
 */
#include "support/Pictures.h"

#include <png.h>

#include <string>

namespace ironmaw::testing {

Picture LinePicture() {
  Picture picture;
  for (int x = 0; x < kPixelWidth; ++x) picture.Set(x, 37, 1);
  for (int y = 0; y < kPixelHeight; ++y) picture.Set(101, y, 1);
  for (int i = 0; i < 200; ++i) picture.Set(200 + i, i, 1);
  // The dots sit seven columns apart and step through three rows: x = 300 gives row 150, 307 gives
  // 151, 314 gives 152, 321 gives 150 again.
  for (int x = 300; x < 640; x += 7) picture.Set(x, 150 + x % 3, 1);
  picture.Set(0, 0, 1);
  picture.Set(639, 199, 1);
  picture.Set(639, 0, 1);
  picture.Set(0, 199, 1);
  return picture;
}

DecodedPng DecodePng(std::string_view bytes, bool rgb) {
  DecodedPng decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    decoded.message = image.message;
    return decoded;
  }
  image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  // PNG_IMAGE_SIZE is worked out from image.format, so the format must be chosen first.
  decoded.samples.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.samples.data(), 0, nullptr)) {
    decoded.message = image.message;
    png_image_free(&image);
    decoded.samples.clear();
    return decoded;
  }
  decoded.ok = true;
  decoded.width = image.width;
  decoded.height = image.height;
  return decoded;
}

}  // namespace ironmaw::testing
