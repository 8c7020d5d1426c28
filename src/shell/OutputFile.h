// Writing what a command-line export produces (the map's PNG, the module's document) to the
// place the user named, without ever destroying what is there by mistake.
#pragma once

#include <string>
#include <string_view>

namespace ironmaw {

struct WriteResult {
  enum class Outcome {
    kWritten,
    kFailed,    // nothing written (or, into a pipe or device, not all of it): `reason` says why
    kTerminal,  // refused: the target is a terminal, which cannot show a picture's bytes
  };
  Outcome outcome = Outcome::kWritten;
  std::string reason;  // one line, no line end, for kFailed and kTerminal
};

// Writes `bytes` to `path`:
// - "-" is standard output (refused when it is a terminal);
// - a symbolic link is followed to its end: the file it ends at is written, and the link stays
//   a link; a link whose target does not exist creates that target;
// - a regular file, or a new one, is written under a temporary name in the same folder and
//   renamed over the old name once complete, keeping an existing file's permission bits: on
//   any failure the old file is untouched and no temporary file is left, also when a signal
//   ends the process meanwhile;
// - a name of one of this process's descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N, /proc/<its pid>/fd/N) is written through that descriptor, where it stands:
//   its position and append mode are kept, so `>>` appends and what the shell writes after it
//   follows on; a terminal is refused;
// - a pipe (FIFO) or a character device (/dev/null) is written into directly and never
//   replaced; a terminal is refused;
// - a folder, or anything else, is refused.
WriteResult WriteOutputFile(const std::string& path, std::string_view bytes);

// `path` as it may appear in a one-line message: control characters shown as '?'.
std::string PrintablePath(std::string_view path);

}  // namespace ironmaw
