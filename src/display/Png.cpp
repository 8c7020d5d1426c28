#include "display/Png.h"

#include <dlfcn.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace ironmaw {
namespace {

// libpng is loaded the first time a picture is encoded (an export, a kitty picture), not when
// the program starts: the start-up then maps neither it nor zlib. Its functions are reached
// through one table of pointers typed as libpng's own declarations; the library is not linked.
#define IRONMAW_PNG_FUNCTIONS(X) \
  X(create_info_struct)          \
  X(create_write_struct)         \
  X(destroy_write_struct)        \
  X(error)                       \
  X(get_error_ptr)               \
  X(get_io_ptr)                  \
  X(longjmp)                     \
  X(set_IHDR)                    \
  X(set_longjmp_fn)              \
  X(set_write_fn)                \
  X(write_end)                   \
  X(write_info)                  \
  X(write_row)

struct PngLibrary {
// The argument names the member, so it cannot be put in parentheses.
#define IRONMAW_PNG_POINTER(name) \
  decltype(&::png_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  IRONMAW_PNG_FUNCTIONS(IRONMAW_PNG_POINTER)
#undef IRONMAW_PNG_POINTER
};

// The shared library of the package libpng16-16, whose headers this is built with.
constexpr const char* kPngLibraryName = "libpng16.so.16";

[[noreturn]] void PngMissing(const char* what) {
  throw std::runtime_error(std::string("PNG encoding: cannot load libpng: ") + what +
                           " (install the package libpng16-16)");
}

PngLibrary LoadPngLibrary() {
  void* handle = dlopen(kPngLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) PngMissing(dlerror());
  PngLibrary library;
  // The pointer dlsym gives is the function's own; POSIX lets it be converted back.
#define IRONMAW_PNG_LOOK_UP(name)                                                       \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "png_" #name)); \
  if (library.name == nullptr) PngMissing("png_" #name);
  IRONMAW_PNG_FUNCTIONS(IRONMAW_PNG_LOOK_UP)
#undef IRONMAW_PNG_LOOK_UP
  return library;
}

// libpng, loaded on the first call and kept until the program ends; a call after a failed one
// tries again.
const PngLibrary& Png() {
  static const PngLibrary library = LoadPngLibrary();
  return library;
}

// What libpng's png_jmpbuf(png) gives: the jump buffer its errors return to.
std::jmp_buf& JumpBuffer(png_structp png) {
  return *Png().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf));
}

// What libpng's callbacks report back. libpng ends a failing call by longjmp to the setjmp of
// the function that made it; the functions that call setjmp below hold nothing with a
// destructor, and nothing is thrown through libpng's own frames.
struct Sink {
  std::string out;
  char error[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(Png().get_error_ptr(png));
  std::snprintf(sink->error, sizeof sink->error, "%s", message);
  Png().longjmp(png, 1);
}

void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void OnWrite(png_structp png, png_bytep data, std::size_t size) {
  auto* sink = static_cast<Sink*>(Png().get_io_ptr(png));
  bool full = false;
  try {
    sink->out.append(reinterpret_cast<const char*>(data), size);
  } catch (...) {
    full = true;
  }
  if (full) Png().error(png, "out of memory");
}

void OnFlush(png_structp /*png*/) {}

bool WriteHeader(png_structp png, png_infop info, const PngFormat& format) {
  if (setjmp(JumpBuffer(png))) return false;
  Png().set_IHDR(png, info, static_cast<png_uint_32>(format.width),
                 static_cast<png_uint_32>(format.height), format.bitDepth,
                 format.colour == PngColour::kRgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  Png().write_info(png, info);
  return true;
}

bool WriteRow(png_structp png, png_bytep row) {
  if (setjmp(JumpBuffer(png))) return false;
  Png().write_row(png, row);
  return true;
}

bool WriteEnd(png_structp png) {
  if (setjmp(JumpBuffer(png))) return false;
  Png().write_end(png, nullptr);
  return true;
}

// libpng's write state, freed on every way out.
class Writer {
 public:
  explicit Writer(Sink& sink) {
    png_ = Png().create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (png_ != nullptr) info_ = Png().create_info_struct(png_);
    if (info_ == nullptr) {
      Png().destroy_write_struct(&png_, nullptr);
      throw std::runtime_error("PNG encoding: out of memory");
    }
    Png().set_write_fn(png_, &sink, OnWrite, OnFlush);
  }
  ~Writer() { Png().destroy_write_struct(&png_, &info_); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

void Check(const PngFormat& format) {
  const auto side = [](int value) { return value >= 1 && value <= 65535; };
  if (!side(format.width) || !side(format.height)) {
    throw std::invalid_argument("PNG encoding: size " + std::to_string(format.width) + "x" +
                                std::to_string(format.height) + " is outside 1 to 65535");
  }
  const int depth = format.bitDepth;
  const bool valid = format.colour == PngColour::kRgb
                         ? depth == 8 || depth == 16
                         : depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  if (!valid) {
    throw std::invalid_argument("PNG encoding: bit depth " + std::to_string(depth) +
                                " does not fit the colour type");
  }
}

}  // namespace

std::size_t PngRowBytes(const PngFormat& format) {
  const std::size_t samples = format.colour == PngColour::kRgb ? 3 : 1;
  const std::size_t bits = samples * static_cast<std::size_t>(format.bitDepth);
  return (static_cast<std::size_t>(format.width) * bits + 7) / 8;
}

std::string EncodePng(const PngFormat& format, const PngRowSource& rows) {
  Check(format);
  Sink sink;
  Writer writer(sink);
  const auto failed = [&]() {
    return std::runtime_error(std::string("PNG encoding: ") + sink.error);
  };
  if (!WriteHeader(writer.png(), writer.info(), format)) throw failed();
  std::vector<std::uint8_t> row(PngRowBytes(format));
  for (int y = 0; y < format.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    rows(y, row.data());
    if (!WriteRow(writer.png(), row.data())) throw failed();
  }
  if (!WriteEnd(writer.png())) throw failed();
  return std::move(sink.out);
}

}  // namespace ironmaw
