// UTF-8 encoding of single code points, for every device and test that writes characters as
// bytes.
#pragma once

#include <cstddef>
#include <string>

namespace ironmaw {

// The number of bytes of the UTF-8 form of `ch` (1 to 4). A surrogate (U+D800 to U+DFFF) or a
// value above U+10FFFF counts as U+FFFD, the replacement character, as AppendUtf8 writes it.
std::size_t Utf8Length(char32_t ch);

// Appends the UTF-8 form of `ch` to `out`; a value that is no character appends U+FFFD.
void AppendUtf8(char32_t ch, std::string& out);

// The UTF-8 form of `ch` on its own.
std::string Utf8(char32_t ch);

}  // namespace ironmaw
