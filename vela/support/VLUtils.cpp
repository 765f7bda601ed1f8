/*
 * Rounds sizes up to powers of two and cuts paths after their last slash.
 */
#include "support/VLUtils.h"

namespace vela {

unsigned int vlNextPOT(unsigned int x)
{
    // Subtracting first keeps exact powers: 8 becomes 7, then 8 again.
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

std::string vlDirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace vela
