#pragma once

#include <string>

// The two halves of a file path as the readers use them: the folder that
// prefixes the files a file names, and the bare name a file is filed under.
namespace vela::extension {

// Up to and including the last "/"; empty when there is none.
inline std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// After the last "/"; the whole path when there is none.
inline std::string fileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vela::extension
