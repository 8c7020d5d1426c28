// Base64 (the standard alphabet, with "=" padding), for pictures sent to terminals and embedded
// in documents.
#pragma once

#include <cstddef>
#include <string>

namespace ironmaw {

std::string Base64(const unsigned char* data, std::size_t size);

}  // namespace ironmaw
