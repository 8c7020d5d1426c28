/*
 * Tries the name in each PATH folder in turn until one holds an executable; empty entries are
 * skipped and an unset PATH finds nothing.
 */
#include "support/Programs.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace ironmaw::testing {

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace ironmaw::testing
