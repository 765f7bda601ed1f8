#pragma once

namespace vela {

// The engine's name and version, as shown in diagnostics and the GPU report.
const char* velaVersion();

}  // namespace vela
