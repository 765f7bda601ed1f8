/*
 * Resolves resource names against a resource root, works out and creates the writable folder, and
 * reads and writes property lists. The root, application name and writable override are shared
 * state that the methods read and change under the inherited recursive mutex; a new root also
 * drops the full paths cached from the old one. Folder strings get a trailing slash because paths
 * are built by plain concatenation. Reads fetch a whole file for VLPlist, and writes go through
 * writeFileAtomically.
 */
#include "platform/linux/VLFileUtilsLinux.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLAtomicFile.h"
#include "platform/VLCommon.h"
#include "platform/VLPlist.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace vela {

namespace {

constexpr mode_t kPlistFileMode = 0644;
constexpr mode_t kWritableFolderMode = 0700;

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty rather than becoming "/": an empty writable override must keep
    // meaning that none is set.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::filesystem::path executablePath()
{
    std::error_code error;
    // On failure the path is empty, and so is the resource root built from it; relative names then
    // resolve against the working directory.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// mkdir -p with private folders; true when the folder exists afterwards.
bool makeFolders(const std::string& folder)
{
    // Only parts followed by a slash are created: "/a/b/" makes "/a" and "/a/b", while "/a/b"
    // makes just "/a". The search starts at 1 to skip the leading slash.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST does not stop the walk: the folder may be there already or have just been made by
        // another process.
        if (mkdir(part.c_str(), kWritableFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return pathExists(folder);
}

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string dataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

}  // namespace

VLFileUtilsLinux::VLFileUtilsLinux() : resourceRoot(withTrailingSlash(executablePath().parent_path().string())) {}

void VLFileUtilsLinux::setResourceRoot(const std::string& folder)
{
    std::error_code error;
    // An empty folder means the working directory. With "/work" as that directory, "res/../data"
    // ends up as "/work/data/"; the ".." is removed as text, without resolving symbolic links.
    const std::filesystem::path absolute = std::filesystem::absolute(folder.empty() ? "." : folder, error);
    std::lock_guard<std::recursive_mutex> lock(stateMutex());
    resourceRoot = withTrailingSlash(absolute.lexically_normal().string());
    fullPathCache.clear();
}

std::string VLFileUtilsLinux::getResourceRoot()
{
    std::lock_guard<std::recursive_mutex> lock(stateMutex());
    return resourceRoot;
}

void VLFileUtilsLinux::setApplicationName(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(stateMutex());
    applicationName = name;
}

void VLFileUtilsLinux::setWritablePath(const std::string& folder)
{
    std::lock_guard<std::recursive_mutex> lock(stateMutex());
    writablePathOverride = withTrailingSlash(folder);
}

std::string VLFileUtilsLinux::getWritablePath()
{
    std::string folder;
    {
        // The lock covers only the choice of folder; creating it on disk happens after the
        // release.
        std::lock_guard<std::recursive_mutex> lock(stateMutex());
        const std::string app = applicationName.empty() ? executablePath().filename().string() : applicationName;
        folder = writablePathOverride.empty() ? dataHome() + "/" + app + "/" : writablePathOverride;
    }
    if (!makeFolders(folder)) {
        VLLog("%s: cannot create %s: %s", __func__, folder.c_str(), std::strerror(errno));
    }
    // The path is returned even if creation failed, so callers learn of that only from the log or
    // from their own file access.
    return folder;
}

bool VLFileUtilsLinux::isFileExist(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    // stat succeeds for folders too, so a directory also counts as existing.
    return pathExists(isAbsolutePath(path) ? path : getResourceRoot() + path);
}

std::string VLFileUtilsLinux::searchFolderPath(const std::string& searchPath)
{
    return isAbsolutePath(searchPath) ? searchPath : getResourceRoot() + searchPath;
}

std::string VLFileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                                 const std::string& filename)
{
    // No separator is added between the two, so a non-empty directory must end with a slash.
    const std::string path = (isAbsolutePath(directory) ? directory : getResourceRoot() + directory) + filename;
    return pathExists(path) ? path : std::string();
}

std::unique_ptr<unsigned char[]> VLFileUtilsLinux::readWholeFile(const std::string& filename, unsigned long* size)
{
    // The returned pointer owns the buffer and frees it with delete[] once the calling reader is
    // done parsing.
    return std::unique_ptr<unsigned char[]>(getFileData(fullPathForFilename(filename.c_str()).c_str(), "rb", size));
}

VLDictionary* VLFileUtilsLinux::createVLDictionaryWithContentsOfFile(const std::string& filename)
{
    unsigned long size = 0;
    const std::unique_ptr<unsigned char[]> bytes = readWholeFile(filename, &size);
    return VLPlist::createDictionary(reinterpret_cast<const char*>(bytes.get()), size);
}

VLArray* VLFileUtilsLinux::createVLArrayWithContentsOfFile(const std::string& filename)
{
    unsigned long size = 0;
    const std::unique_ptr<unsigned char[]> bytes = readWholeFile(filename, &size);
    VLArray* array = VLPlist::createArray(reinterpret_cast<const char*>(bytes.get()), size);
    // Never null: when parsing yields no array, the caller gets a new empty one.
    return array != nullptr ? array : new VLArray();
}

bool VLFileUtilsLinux::writeToFile(VLDictionary* dict, const std::string& fullPath)
{
    VL_RETURN_FALSE_IF(dict == nullptr, "no dictionary to write to %s", fullPath.c_str());
    return writeFileAtomically(fullPath, VLPlist::serialize(dict), kPlistFileMode);
}

}  // namespace vela
