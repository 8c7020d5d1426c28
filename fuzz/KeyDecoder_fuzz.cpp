// Any bytes from a terminal, in any pieces: the key decoder never crashes, holds at most a
// bounded amount, and every key it gives is well formed (one non-NUL character, or a NUL and a
// non-zero scan code).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal/KeyDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ironmaw::KeyDecoderOptions options;
  options.utf8 = (data[0] & 1) != 0;
  options.shiftedFunctionKeysFromF11 = (data[0] & 2) != 0;
  options.terminalKeys = {{"\x1b[224z", std::string("\0;", 2)}, {"\x1bH", std::string("\0G", 2)}};
  ironmaw::KeyDecoder decoder(options);
  decoder.ExpectReplies((data[0] & 4) != 0);
  std::vector<ironmaw::KeyString> keys;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The second byte sets the size of the pieces; a piece ending in 0xff lets the wait expire.
  const std::size_t piece = size > 1 ? 1 + data[1] % 16 : 1;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::string_view part = bytes.substr(at, piece);
    decoder.Feed(part, keys);
    if (static_cast<unsigned char>(part.back()) == 0xff) decoder.Expire(keys);
  }
  decoder.Expire(keys);
  if (decoder.Waiting()) std::abort();
  for (const ironmaw::KeyString& key : keys) {
    const bool plain = key.size() == 1 && key[0] != '\0';
    const bool extended = key.size() == 2 && key[0] == '\0' && key[1] != '\0';
    if (!plain && !extended) std::abort();
  }
  decoder.TakeReplies();
  return 0;
}
