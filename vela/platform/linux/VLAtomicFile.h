#pragma once

#include <string>
#include <sys/types.h>

namespace vela {

// Replaces the file at `path` with `bytes` so that a crash or a kill at any
// moment leaves either the old file or the new one, never a mix: the bytes
// go to a temporary file beside it, which is synced and then renamed over
// the target (and the folder synced so the rename itself lasts). `mode` is
// the new file's permission (less the umask). False, with a log line and no
// temporary file left behind, when any step fails.
bool writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode);

}  // namespace vela
