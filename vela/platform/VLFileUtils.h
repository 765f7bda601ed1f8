#pragma once

#include "platform/VLFileReader.h"
#include "platform/VLTypeInfo.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vela {

class VLArray;
class VLDictionary;

// Turns resource names ("hero.png", "ui/main.plist") into full paths and
// reads files.
//
// A relative name goes through the filename lookup dictionary (aliases), then
// is tried under every search path combined with every resolution directory,
// in that order; the first file that exists wins and is cached under the
// name as passed. A file is taken only where it lies, links resolved, inside
// its search folder, and a folder named relative to the resources only while
// it lies inside them: both are checked at every look-up, a cached one too,
// so a link made later leads nowhere. Absolute names bypass the search
// (while a script loads, see beginScriptLoads). The platform subclass
// answers where resources live, whether a file exists and where the program
// may write, and reads and writes property lists.
//
// Names the engine itself chooses go through fullPathForFilename. Names that
// come from outside (the server, scripts, downloaded packages) go through
// fullPathForCheckedName / writablePathForCheckedName, which refuse anything
// that could leave the resource root or the writable folder.
//
// Thread safety: the search paths, resolution order, lookup dictionary and
// path cache sit behind one lock, so loader threads may call
// fullPathForFilename and getFileData while the main thread configures.
//
//     VLFileUtils* files = VLFileUtils::sharedFileUtils();
//     files->addSearchPath("ui");
//     unsigned long size = 0;
//     unsigned char* bytes = files->getFileData("main.plist", "rb", &size);
//     ...
//     delete[] bytes;
class VLFileUtils : public TypeInfo {
public:
    // Largest zip entry getFileDataFromZip inflates; a larger declared size
    // is refused before anything is allocated.
    static constexpr unsigned long kMaxZipEntrySize = 128ul * 1024 * 1024;
    // Largest file getFileData reads unless its caller gives another cap; a
    // larger file is refused by its size, before anything is allocated.
    static constexpr unsigned long kMaxFileSize = 256ul * 1024 * 1024;

    // The singleton; built (as the platform subclass) and initialised on
    // first call.
    static VLFileUtils* sharedFileUtils();
    // Deletes the singleton; the next sharedFileUtils builds a new one.
    static void purgeFileUtils();

    long getClassTypeInfo() override;
    virtual ~VLFileUtils();

    virtual void purgeCachedEntries();

    // Reads the whole file found for `filename` into a new array the caller
    // frees with delete[]; *size is the count of bytes read. Null and size 0
    // when the name does not lead to a readable regular file, or to one
    // larger than `maxSize` bytes. POSIX has no text mode, so `mode` ("rb",
    // "rt", "r") never changes the bytes; files are always opened read-only.
    virtual unsigned char* getFileData(const char* filename, const char* mode, unsigned long* size,
                                       unsigned long maxSize = kMaxFileSize);
    // As getFileData, into the room `room(length)` gives for the file's
    // `length` bytes (at least `length` of them; null reads nothing), for a
    // reader that keeps the bytes in memory of its own. Returns the count of
    // bytes read, 0 when the file cannot be read or no room is given.
    unsigned long readFileInto(const char* filename, const std::function<unsigned char*(unsigned long length)>& room,
                               unsigned long maxSize = kMaxFileSize);
    // The file found for `filename` as readFileInto finds it, open to be read
    // in pieces, its size in *length; not open, and *length 0, where
    // readFileInto would read nothing for want of a file.
    VLFileReader openFile(const char* filename, unsigned long* length, unsigned long maxSize = kMaxFileSize);
    // Inflates one entry (case-sensitive name) of the zip at `zipFilePath`
    // (used as given). Null and size 0 when the archive or entry is missing,
    // the entry is larger than kMaxZipEntrySize, shorter than its header
    // says, or fails its CRC.
    virtual unsigned char* getFileDataFromZip(const char* zipFilePath, const char* filename, unsigned long* size);

    // The full path of a resource, or `filename` unchanged when no search
    // path holds it (absolute names come back unchanged, but while a script
    // loads one outside the resource and writable folders comes back "").
    virtual std::string fullPathForFilename(const char* filename);
    // The full path a look-up of the relative name found since the search
    // paths last changed, without checking its links again: for finding what
    // was already loaded from that path, never for reading. "" when there is
    // none.
    std::string foundFullPath(const std::string& name);

    // Loads aliases from a property list: root dictionary with "metadata"
    // (holding "version" = 1) and "filenames" (asked-for name -> name to
    // search for). Missing file, no metadata or another version: no change.
    virtual void loadFilenameLookupDictionaryFromFile(const char* filename);
    // Retains `dict` (null: no aliases) and clears the path cache.
    virtual void setFilenameLookupDictionary(VLDictionary* dict);

    // The folder part of `relativeFile` (up to its last "/") followed by the
    // aliased `filename`; valid until the autorelease pool drains.
    virtual const char* fullPathFromRelativeFile(const char* filename, const char* relativeFile);

    // Resolution directories: each entry gets a trailing "/"; an empty entry
    // is appended when none was given. Clears the path cache.
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    // Appends `order` exactly as given; the path cache is kept.
    virtual void addSearchResolutionsOrder(const char* order);
    virtual std::vector<std::string> getSearchResolutionsOrder();

    // Search paths: relative entries are prefixed with the default resource
    // root path and each gets a trailing "/"; the default root is appended
    // when no entry equals it. Clears the path cache.
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    // Puts the path first (searched before the others); the cache is kept.
    virtual void addSearchPath(const char* path);
    // Removes the first equal entry; the cache is kept.
    virtual void removeSearchPath(const char* path);
    virtual std::vector<std::string> getSearchPaths();

    // Folder the program may write to, ending in "/".
    virtual std::string getWritablePath() = 0;
    virtual bool isFileExist(const std::string& path) = 0;
    virtual bool isAbsolutePath(const std::string& path);

    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify();

    // Property lists: a new dictionary owned by the caller, or null.
    virtual VLDictionary* createVLDictionaryWithContentsOfFile(const std::string& filename);
    // Writes `dict` as a property list at `fullPath` (used as given); false
    // when nothing was written.
    virtual bool writeToFile(VLDictionary* dict, const std::string& fullPath);
    // A new array owned by the caller; empty (never null) when unreadable.
    virtual VLArray* createVLArrayWithContentsOfFile(const std::string& filename);

    // Whether a name from outside may be joined to a trusted folder: not
    // empty, relative, no ".." component, no backslash, no NUL byte.
    static bool isSafeRelativeName(const std::string& name);
    // fullPathForFilename for a name from outside: "" (and a log line) when
    // the name is unsafe or no search path holds it.
    std::string fullPathForCheckedName(const std::string& name);
    // getWritablePath() + name for a name from outside; "" when unsafe.
    std::string writablePathForCheckedName(const std::string& name);
    // Whether path, its links followed, lies inside folder (its links
    // followed too); false when either cannot be resolved.
    static bool liesInside(const std::string& path, const std::string& folder);
    // Whether a search folder a script adds (relative to the resource root)
    // stays inside the resource root once its links are followed.
    bool isSearchPathInsideResources(const std::string& path);
    // Whether a script may name the file to a loader: a safe relative name,
    // or an absolute path inside one of the search folders.
    bool isNameInsideSearchPaths(const std::string& name);
    // The entry addSearchPath makes of `path`.
    std::string searchPathEntry(const std::string& path);

    // The loads a script starts on this thread begin and end (the counts
    // nest). Meanwhile an absolute name, whatever content it comes from, is
    // found only inside the resource root or the writable folder.
    static void beginScriptLoads();
    static void endScriptLoads();

protected:
    VLFileUtils();

    virtual bool init();
    virtual std::string getNewFilename(const char* filename);
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory, const std::string& filename);
    // The folder a search path entry names, as a full path ("" names the resource root).
    virtual std::string searchFolderPath(const std::string& searchPath);

    // Guards every field below; recursive because the search calls virtual
    // hooks that subclasses may route back through this class.
    std::recursive_mutex& stateMutex() { return cacheMutex; }

    VLDictionary* filenameLookupDict;
    std::vector<std::string> searchResolutionsOrder;
    std::vector<std::string> searchPaths;
    std::string defaultResRootPath;
    // A name's path, with the search folder it was found in (checked again
    // at every look-up).
    struct CachedPath {
        std::string path;
        std::string searchPath;
    };
    std::map<std::string, CachedPath> fullPathCache;

private:
    // The search of fullPathForFilename: true with the path when found.
    bool findFullPath(const std::string& name, std::string* found);
    // Whether `path`, found in the search folder `searchPath`, still lies
    // inside it, and a folder named inside the resources still lies inside
    // them: a link made after the folder was added leads nowhere.
    bool staysInSearchFolder(const std::string& path, const std::string& searchPath);
    // Whether an absolute name may be loaded now (see beginScriptLoads).
    bool isAbsoluteNameLoadable(const std::string& name);

    std::recursive_mutex cacheMutex;
};

}  // namespace vela
