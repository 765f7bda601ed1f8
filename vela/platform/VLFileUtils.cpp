/*
 * Finds resource files by name and reads them whole, in pieces, or out of zip archives. A relative
 * name goes through the alias dictionary, then through every pairing of search path and resolution
 * folder, and the first existing file that stays inside its search folder is cached under the name
 * asked for. The loaders reach files through findFullPath, so its rules on absolute names and
 * links apply to them as well. The search lists, aliases and cache share one recursive lock,
 * because methods holding it call others that take it; the shared instance has a lock of its own.
 */
#include "platform/VLFileUtils.h"

#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/linux/VLFileUtilsLinux.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>
#include <unzip.h>

namespace vela {

namespace {

std::atomic<VLFileUtils*> s_sharedFileUtils{nullptr};
// Guards making and deleting the shared instance; once it exists, readers get by with the atomic
// load alone.
std::mutex s_sharedFileUtilsMutex;
std::atomic<bool> s_popupNotify{true};
// How deep this thread is in loads a script started.
thread_local int s_scriptLoads = 0;

// The path with its links followed: one realpath(3) for a path that exists
// (every look-up checks one), else the lexical rest kept past the part that
// exists, as weakly_canonical gives it.
std::filesystem::path resolvedPath(const std::string& path, std::error_code& error)
{
    // realpath needs room for PATH_MAX bytes when it is given a buffer.
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) {
        return std::filesystem::path(resolved);
    }
    return std::filesystem::weakly_canonical(path, error);
}

// Splits "a/b/c.png" into "a/b/" and "c.png"; no "/" gives "" and the name.
std::pair<std::string, std::string> splitAtLastSlash(const std::string& name)
{
    // The slash stays with the folder part, so joining the two halves gives the name back.
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) {
        return {std::string(), name};
    }
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty: "hd" becomes "hd/", but "" must not turn into "/", the file
    // system's root.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// Lets a unique_ptr close the archive on every early return.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipPtr = std::unique_ptr<void, ZipCloser>;

// Inflates the current entry of `zip` (already opened) into a new array of
// exactly `expected` bytes; null when it is shorter or fails its CRC.
unsigned char* readCurrentZipEntry(unzFile zip, unsigned long expected, const char* filename)
{
    // At least one byte is allocated, so an empty entry still yields a non-null array and is not
    // taken for a failure.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[std::max(expected, 1ul)]);
    unsigned long total = 0;
    // Any positive value starts the loop; after that 0 means the entry ended early and a negative
    // number is an error.
    int got = 1;
    while (total < expected && got > 0) {
        // unzReadCurrentFile reports its count as an int, so one call must not ask for more than
        // INT_MAX bytes.
        const unsigned long chunk = std::min<unsigned long>(expected - total, INT_MAX);
        got = unzReadCurrentFile(zip, buffer.get() + total, static_cast<unsigned>(chunk));
        if (got > 0) {
            total += static_cast<unsigned long>(got);
        }
    }
    // The CRC is only checked once the whole declared size has been read.
    const int closeResult = unzCloseCurrentFile(zip);
    // The entry is closed before any of these checks, so none of the returns leaves it open. A
    // read error is tested first, because it also leaves the total short.
    VL_RETURN_NULL_IF(got < 0, "entry %s is corrupt (error %d)", filename, got);
    VL_RETURN_NULL_IF(total != expected, "entry %s holds %lu bytes, its header says %lu", filename, total, expected);
    VL_RETURN_NULL_IF(closeResult == UNZ_CRCERROR, "entry %s fails its CRC check", filename);
    VL_RETURN_NULL_IF(closeResult != UNZ_OK, "entry %s could not be closed (error %d)", filename, closeResult);
    // From here the caller owns the array and frees it with delete[].
    return buffer.release();
}

}  // namespace

VLFileUtils* VLFileUtils::sharedFileUtils()
{
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished init().
    VLFileUtils* utils = s_sharedFileUtils.load(std::memory_order_acquire);
    if (utils != nullptr) {
        return utils;
    }
    std::lock_guard<std::mutex> lock(s_sharedFileUtilsMutex);
    // Looked at again under the lock, as another thread may have made the instance while this one
    // waited.
    utils = s_sharedFileUtils.load(std::memory_order_relaxed);
    if (utils == nullptr) {
        utils = new VLFileUtilsLinux();
        utils->init();
        s_sharedFileUtils.store(utils, std::memory_order_release);
    }
    return utils;
}

// Pointers from earlier sharedFileUtils calls dangle after this, so no other thread may still be
// using one. The next call makes a new instance with an empty cache and fresh search lists.
void VLFileUtils::purgeFileUtils()
{
    std::lock_guard<std::mutex> lock(s_sharedFileUtilsMutex);
    delete s_sharedFileUtils.exchange(nullptr);
}

VLFileUtils::VLFileUtils() : filenameLookupDict(nullptr) {}

VLFileUtils::~VLFileUtils()
{
    vlReleaseNull(filenameLookupDict);
}

long VLFileUtils::getClassTypeInfo()
{
    static const long id = typeInfoHash(typeid(VLFileUtils).name());
    return id;
}

// The default root is copied into the search paths, so it must be set before this runs. The empty
// resolution stands for the search folder itself.
bool VLFileUtils::init()
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    searchPaths.push_back(defaultResRootPath);
    searchResolutionsOrder.push_back("");
    return true;
}

// Later look-ups search the disk again; the search lists and the aliases stay.
void VLFileUtils::purgeCachedEntries()
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    fullPathCache.clear();
}

// The caller frees the result with delete[]. Null with size 0 means failure, while an empty file
// gives a non-null array with size 0. The size is the count actually read, which can be less than
// the file's length if the read stops early.
unsigned char* VLFileUtils::getFileData(const char* filename, const char* mode, unsigned long* size,
                                        unsigned long maxSize)
{
    VL_RETURN_NULL_IF(filename == nullptr || mode == nullptr || size == nullptr, "null argument");
    unsigned char* buffer = nullptr;
    *size = readFileInto(
        filename, [&buffer](unsigned long length) { return buffer = new unsigned char[std::max(length, 1ul)]; },
        maxSize);
    return buffer;
}

// `room` is called only once the file is open and its length known, and must return space for that
// many bytes. It may return null to decline, and then nothing is read. A result of 0 can therefore
// mean a failure, a refusal or an empty file.
unsigned long VLFileUtils::readFileInto(const char* filename,
                                        const std::function<unsigned char*(unsigned long length)>& room,
                                        unsigned long maxSize)
{
    unsigned long length = 0;
    VLFileReader file = openFile(filename, &length, maxSize);
    if (!file.isOpen()) {
        return 0;
    }
    unsigned char* buffer = room(length);
    return buffer != nullptr ? file.read(buffer, length) : 0;
}

// The length is zeroed before the search, so it reads 0 after every failure past the null check. A
// file of exactly maxSize bytes is still accepted.
VLFileReader VLFileUtils::openFile(const char* filename, unsigned long* length, unsigned long maxSize)
{
    VL_RETURN_IF(filename == nullptr || length == nullptr, VLFileReader(), "null argument");
    *length = 0;
    // Only what the search finds: a name no search path holds is never
    // opened relative to the working folder.
    std::string path;
    VL_RETURN_IF(!findFullPath(filename, &path), VLFileReader(), "Get data from file(%s) failed!", filename);
    // Non-blocking so that opening a FIFO cannot hang a loader thread; fstat
    // then turns away everything but regular files.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Owned from here on, so each return below closes the descriptor; a failed open gives -1 and a
    // reader that is not open.
    VLFileReader file(fd);
    struct stat info {};
    const bool regular = file.isOpen() && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    VL_RETURN_IF(!regular, VLFileReader(), "Get data from file(%s) failed!", filename);
    const unsigned long size = static_cast<unsigned long>(info.st_size);
    VL_RETURN_IF(size > maxSize, VLFileReader(), "%s holds %lu bytes, more than the %lu read whole", filename, size,
                 maxSize);
    *length = size;
    return file;
}

// Returns an array the caller frees with delete[], or null with the size left at 0. The archive
// path is used as given, without the search paths.
unsigned char* VLFileUtils::getFileDataFromZip(const char* zipFilePath, const char* filename, unsigned long* size)
{
    VL_RETURN_NULL_IF(size == nullptr, "null size");
    *size = 0;
    VL_RETURN_NULL_IF(zipFilePath == nullptr || filename == nullptr || *zipFilePath == '\0', "no archive or entry");
    ZipPtr zip(unzOpen(zipFilePath));
    VL_RETURN_NULL_IF(!zip, "cannot open archive %s", zipFilePath);
    // The 1 asks for a case-sensitive match, so "A.png" does not find "a.png".
    VL_RETURN_NULL_IF(unzLocateFile(zip.get(), filename, 1) != UNZ_OK, "no entry %s in %s", filename, zipFilePath);
    unz_file_info info{};
    char entryName[260];
    VL_RETURN_NULL_IF(
        unzGetCurrentFileInfo(zip.get(), &info, entryName, sizeof entryName, nullptr, 0, nullptr, 0) != UNZ_OK,
        "cannot read entry %s", filename);
    // The size comes from the archive's own header and decides the allocation, so it is bounded
    // before any memory is taken.
    VL_RETURN_NULL_IF(info.uncompressed_size > kMaxZipEntrySize, "entry %s declares %lu bytes, more than %lu", filename,
                      static_cast<unsigned long>(info.uncompressed_size), kMaxZipEntrySize);
    VL_RETURN_NULL_IF(unzOpenCurrentFile(zip.get()) != UNZ_OK, "cannot open entry %s", filename);
    unsigned char* data = readCurrentZipEntry(zip.get(), info.uncompressed_size, filename);
    if (data != nullptr) {
        *size = info.uncompressed_size;
    }
    return data;
}

// A relative name that is not found comes back unchanged, so a non-empty result does not prove
// that the file exists. An absolute name that may not be loaded gives "".
std::string VLFileUtils::fullPathForFilename(const char* filename)
{
    if (filename == nullptr) {
        return std::string();
    }
    std::string found;
    if (findFullPath(filename, &found)) {
        return found;
    }
    return isAbsolutePath(filename) ? std::string() : std::string(filename);
}

// Asks the cache alone and never touches the disk: "" means only that no look-up has stored this
// name.
std::string VLFileUtils::foundFullPath(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    const auto cached = fullPathCache.find(name);
    return cached != fullPathCache.end() ? cached->second.path : std::string();
}

// On false, `found` may still have been written (an absolute name is copied before it is judged),
// so read it only after true.
bool VLFileUtils::findFullPath(const std::string& name, std::string* found)
{
    if (isAbsolutePath(name)) {
        *found = name;
        // Absolute names skip aliases, search paths and cache, and their existence is not checked
        // here.
        return isAbsoluteNameLoadable(name);
    }
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    const auto cached = fullPathCache.find(name);
    if (cached != fullPathCache.end()) {
        // Links on the disk may have changed since the path was cached, so it is judged again. A
        // path that now leads out is dropped and this call fails; the next one searches afresh.
        if (!staysInSearchFolder(cached->second.path, cached->second.searchPath)) {
            fullPathCache.erase(cached);
            return false;
        }
        *found = cached->second.path;
        return true;
    }
    const std::string newName = getNewFilename(name.c_str());
    // The search path is the outer loop, so every resolution of the first path comes before the
    // second path. With paths "/r/a/" and "/r/" and resolutions "hd/" and "", "x.png" is tried as
    // /r/a/hd/x.png, /r/a/x.png, /r/hd/x.png, /r/x.png.
    for (const std::string& searchPath : searchPaths) {
        for (const std::string& resolution : searchResolutionsOrder) {
            std::string path = getPathForFilename(newName, resolution, searchPath);
            if (!path.empty() && staysInSearchFolder(path, searchPath)) {
                // Stored under the name asked for, not its alias, which is why a new alias
                // dictionary must clear the cache. Misses are not stored, so a file created later
                // is found.
                fullPathCache[name] = {path, searchPath};
                *found = std::move(path);
                return true;
            }
        }
    }
    return false;
}

// Two tests with links followed: a relative search path must itself lie in the resource root, and
// the file must lie in its search folder. An absolute search path skips the first test. With root
// "/r/", a file /r/ui/a.png that links to /tmp/a.png is refused.
bool VLFileUtils::staysInSearchFolder(const std::string& path, const std::string& searchPath)
{
    const std::string folder = searchFolderPath(searchPath);
    const std::string resources = searchFolderPath("");
    // The resource root itself (the search path "") lies inside itself.
    VL_RETURN_IF(!isAbsolutePath(searchPath) && folder != resources && !liesInside(folder, resources), false,
                 "%s leads out of %s, refused", folder.c_str(), resources.c_str());
    VL_RETURN_IF(!liesInside(path, folder), false, "%s leads out of %s, refused", path.c_str(), folder.c_str());
    return true;
}

// The count is kept per thread, so each begin needs its end on the same thread. Pairs may nest;
// the limit on absolute names lasts until the outermost one ends.
void VLFileUtils::beginScriptLoads()
{
    ++s_scriptLoads;
}

void VLFileUtils::endScriptLoads()
{
    --s_scriptLoads;
}

bool VLFileUtils::isAbsoluteNameLoadable(const std::string& name)
{
    if (s_scriptLoads == 0) {
        return true;
    }
    // Both folders are compared with links followed, so a link inside the resources that points
    // elsewhere does not pass.
    VL_RETURN_IF(!liesInside(name, searchFolderPath("")) && !liesInside(name, getWritablePath()), false,
                 "%s lies outside the resources and the writable folder, refused while a script loads", name.c_str());
    return true;
}

// Gives the name back unchanged when there is no dictionary, no entry, an entry that is not a
// string, or an empty one. Aliases are not followed further: the result is not looked up again.
std::string VLFileUtils::getNewFilename(const char* filename)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    if (filenameLookupDict != nullptr) {
        const auto* alias = dynamic_cast<VLString*>(filenameLookupDict->objectForKey(filename));
        if (alias != nullptr && alias->length() != 0) {
            return alias->getCString();
        }
    }
    return filename;
}

// The resolution folder goes between the name's own folder and the file: "ui/a.png" with "hd/"
// under "/r/" becomes "/r/ui/hd/a.png".
std::string VLFileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                            const std::string& searchPath)
{
    const auto [directory, file] = splitAtLastSlash(filename);
    return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory, file);
}

std::string VLFileUtils::getFullPathForDirectoryAndFilename(const std::string& directory, const std::string& filename)
{
    std::string path = directory + filename;
    // An empty string is how findFullPath learns that this candidate does not exist and moves on.
    return isFileExist(path) ? path : std::string();
}

// Expects a dictionary with "metadata", whose "version" is 1, and "filenames", which maps names to
// aliases. Any failure before the last line leaves the current aliases in place.
void VLFileUtils::loadFilenameLookupDictionaryFromFile(const char* filename)
{
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return;
    }
    VLDictionary* dict = VLDictionary::createWithContentsOfFile(path.c_str());
    VL_RETURN_IF(dict == nullptr, , "cannot read lookup dictionary %s", path.c_str());
    auto* metadata = dynamic_cast<VLDictionary*>(dict->objectForKey("metadata"));
    VL_RETURN_IF(metadata == nullptr, , "lookup dictionary %s has no metadata", path.c_str());
    const int version = metadata->valueForKey("version")->intValue();
    VL_RETURN_IF(version != 1, , "lookup dictionary %s has version %d, expected 1", path.c_str(), version);
    // A missing "filenames", or one that is not a dictionary, arrives as null, which
    // getNewFilename treats as having no aliases.
    setFilenameLookupDictionary(dynamic_cast<VLDictionary*>(dict->objectForKey("filenames")));
}

void VLFileUtils::setFilenameLookupDictionary(VLDictionary* dict)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    // Cached paths were found through the old aliases and may be wrong under the new ones.
    fullPathCache.clear();
    vlSetRetained(filenameLookupDict, dict);
}

// Puts the name, after its alias, in the folder of the other file: "a.png" beside "ui/menu.plist"
// gives "ui/a.png". Nothing checks that the file exists. The characters belong to the temporary
// VLString, so copy them to keep them.
const char* VLFileUtils::fullPathFromRelativeFile(const char* filename, const char* relativeFile)
{
    VL_RETURN_NULL_IF(filename == nullptr || relativeFile == nullptr, "null argument");
    const std::string folder = splitAtLastSlash(relativeFile).first;
    return VLString::create(folder + getNewFilename(filename))->getCString();
}

// Replaces the whole list: {"hd", "sd/"} becomes {"hd/", "sd/", ""}. The empty entry is added
// last, so files outside any resolution folder are still found, after the others. An empty entry
// in the argument keeps its place.
void VLFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& orders)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    fullPathCache.clear();
    searchResolutionsOrder.clear();
    bool hasEmpty = false;
    for (const std::string& order : orders) {
        hasEmpty = hasEmpty || order.empty();
        searchResolutionsOrder.push_back(withTrailingSlash(order));
    }
    if (!hasEmpty) {
        searchResolutionsOrder.push_back("");
    }
}

void VLFileUtils::addSearchResolutionsOrder(const char* order)
{
    VL_RETURN_IF(order == nullptr, , "null order");
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    searchResolutionsOrder.push_back(order);
}

std::vector<std::string> VLFileUtils::getSearchResolutionsOrder()
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    return searchResolutionsOrder;
}

// With root "/r/", "hd" becomes "/r/hd/" and "/x" becomes "/x/". Look-ups join the parts by plain
// concatenation, so the closing slash is needed.
std::string VLFileUtils::searchPathEntry(const std::string& path)
{
    return withTrailingSlash(isAbsolutePath(path) ? path : defaultResRootPath + path);
}

void VLFileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    fullPathCache.clear();
    searchPaths.clear();
    for (const std::string& path : paths) {
        searchPaths.push_back(searchPathEntry(path));
    }
    // The default root stays searchable whatever the caller passes; it comes last unless the
    // caller placed it earlier.
    if (std::find(searchPaths.begin(), searchPaths.end(), defaultResRootPath) == searchPaths.end()) {
        searchPaths.push_back(defaultResRootPath);
    }
}

void VLFileUtils::addSearchPath(const char* path)
{
    VL_RETURN_IF(path == nullptr, , "null path");
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    // Goes to the front, so the newest path is searched first and its files hide those of the same
    // name further back.
    searchPaths.insert(searchPaths.begin(), searchPathEntry(path));
}

void VLFileUtils::removeSearchPath(const char* path)
{
    VL_RETURN_IF(path == nullptr, , "null path");
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    // Built the same way as in addSearchPath, so the string given there matches here. Only the
    // first match goes: a path added twice needs two removals.
    const auto found = std::find(searchPaths.begin(), searchPaths.end(), searchPathEntry(path));
    if (found != searchPaths.end()) {
        searchPaths.erase(found);
    }
}

// Follows links on both sides, then asks whether the folder's parts begin the path's parts.
// Comparing parts, not characters, keeps "/r/hd2/a" out of "/r/hd". A folder lies inside itself,
// and a path that cannot be resolved counts as outside.
bool VLFileUtils::liesInside(const std::string& path, const std::string& folder)
{
    std::error_code folderError;
    std::error_code pathError;
    const std::filesystem::path base = resolvedPath(folder, folderError);
    const std::filesystem::path real = resolvedPath(path, pathError);
    if (folderError || pathError || base.empty()) {
        return false;
    }
    const auto [inBase, inReal] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    // weakly_canonical keeps a folder's trailing "/" as an empty last part.
    return inBase == base.end() || (inBase->empty() && std::next(inBase) == base.end());
}

// Unlike searchPathEntry it adds no closing slash; "" gives the resource root itself.
std::string VLFileUtils::searchFolderPath(const std::string& searchPath)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    return isAbsolutePath(searchPath) ? searchPath : defaultResRootPath + searchPath;
}

bool VLFileUtils::isSearchPathInsideResources(const std::string& path)
{
    // The name's text is tested first, so absolute paths and ".." are turned away before the disk
    // is asked.
    return isSafeRelativeName(path) && liesInside(searchFolderPath(path), searchFolderPath(""));
}

bool VLFileUtils::isNameInsideSearchPaths(const std::string& name)
{
    // A relative name is judged by its text alone; only absolute ones are compared with the
    // folders on disk.
    if (!isAbsolutePath(name)) {
        return isSafeRelativeName(name);
    }
    // A copy, so another thread changing the search paths cannot disturb the loop.
    const std::vector<std::string> folders = getSearchPaths();
    return std::any_of(folders.begin(), folders.end(),
                       [this, &name](const std::string& folder) { return liesInside(name, searchFolderPath(folder)); });
}

std::vector<std::string> VLFileUtils::getSearchPaths()
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex);
    return searchPaths;
}

bool VLFileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

void VLFileUtils::setPopupNotify(bool notify)
{
    s_popupNotify = notify;
}

bool VLFileUtils::isPopupNotify()
{
    return s_popupNotify;
}

// This class reads and writes no containers itself: it answers null here and for arrays, and false
// from writeToFile, so callers must be ready for failure.
VLDictionary* VLFileUtils::createVLDictionaryWithContentsOfFile(const std::string&)
{
    return nullptr;
}

bool VLFileUtils::writeToFile(VLDictionary*, const std::string&)
{
    return false;
}

VLArray* VLFileUtils::createVLArrayWithContentsOfFile(const std::string&)
{
    return nullptr;
}

bool VLFileUtils::isSafeRelativeName(const std::string& name)
{
    // An embedded null would cut the name short wherever it is passed on as a C string, so the
    // checked and the opened name would differ.
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // Walks the parts between slashes. For "a/.." the parts are [0, 1) and [2, 4), and the second
    // is refused. Only a whole part counts, so "a..b/c" passes. `<=` also admits the empty part
    // after a closing slash.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Unlike fullPathForFilename, a name that is not found gives "", never the name itself, so a
// non-empty result is a path the search found.
std::string VLFileUtils::fullPathForCheckedName(const std::string& name)
{
    VL_RETURN_IF(!isSafeRelativeName(name), std::string(), "refused unsafe name \"%s\"", name.c_str());
    std::string found;
    VL_RETURN_IF(!findFullPath(name, &found), std::string(), "no resource named \"%s\"", name.c_str());
    return found;
}

// Only the text of the name is checked: the file need not exist, no folder is created and links
// are not followed.
std::string VLFileUtils::writablePathForCheckedName(const std::string& name)
{
    VL_RETURN_IF(!isSafeRelativeName(name), std::string(), "refused unsafe name \"%s\"", name.c_str());
    return getWritablePath() + name;
}

}  // namespace vela
