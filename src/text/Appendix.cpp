#include "text/Appendix.h"

#include <array>

namespace ironmaw {
namespace {

constexpr std::array<std::string_view, 1> kAlarm = {
    "To be written.",
};

constexpr std::array<AppendixSection, 1> kSections = {{
    {"The dungeon's alarm", kAlarm},
}};

}  // namespace

std::span<const AppendixSection> ModuleAppendix() {
  return kSections;
}

}  // namespace ironmaw
