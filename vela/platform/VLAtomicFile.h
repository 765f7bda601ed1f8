#pragma once

#include <string>

namespace vela {

// Replaces the file at `path` with `bytes` so that a crash or a kill at any
// moment leaves either the old file or the new one, never a mix: the bytes
// go to a temporary file beside it, which is synced and then renamed over
// the target (and the folder synced so the rename itself lasts). `mode` is
// the new file's permission bits (less the umask), as in 0600. False, with a log line and no
// temporary file left behind, when any step fails.
bool writeFileAtomically(const std::string& path, const std::string& bytes, unsigned int mode);

}  // namespace vela
