// Whether a program the tests drive is installed.
#pragma once

#include <string>

namespace ironmaw::testing {

// Whether an executable `name` is in one of the PATH's folders.
bool OnPath(const std::string& name);

}  // namespace ironmaw::testing
