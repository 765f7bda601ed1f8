#pragma once

#include "platform/VLFileUtils.h"

#include <memory>

namespace vela {

// The Linux file utilities: the resource root stands in for an application
// bundle, the writable folder follows the XDG base-directory rules, and
// property lists are read and written with VLPlist.
//
// The resource root defaults to the folder of the executable; the program
// entry replaces it from "--res DIR" with setResourceRoot. The writable path
// is $XDG_DATA_HOME/<app>/ (else $HOME/.local/share/<app>/), created on
// demand; <app> defaults to the executable's name. Tests point both at
// temporary folders.
class VLFileUtilsLinux : public VLFileUtils {
public:
    VLFileUtilsLinux();

    // Folder that relative search paths and names resolve against; made
    // absolute and "/"-ended. Clears the path cache.
    void setResourceRoot(const std::string& folder);
    std::string getResourceRoot();

    // Names the writable folder; "" restores the executable's name.
    void setApplicationName(const std::string& name);
    // Puts the writable folder at `folder` ("" restores the XDG location).
    void setWritablePath(const std::string& folder);

    std::string getWritablePath() override;
    bool isFileExist(const std::string& path) override;

    VLDictionary* createVLDictionaryWithContentsOfFile(const std::string& filename) override;
    bool writeToFile(VLDictionary* dict, const std::string& fullPath) override;
    VLArray* createVLArrayWithContentsOfFile(const std::string& filename) override;

protected:
    std::string getFullPathForDirectoryAndFilename(const std::string& directory, const std::string& filename) override;
    // Relative entries lie under the resource root.
    std::string searchFolderPath(const std::string& searchPath) override;

private:
    // The whole file for a plist reader, parsed from this one copy; null
    // (and size 0) when unreadable.
    std::unique_ptr<unsigned char[]> readWholeFile(const std::string& filename, unsigned long* size);

    std::string resourceRoot;
    std::string applicationName;
    std::string writablePathOverride;
};

}  // namespace vela
