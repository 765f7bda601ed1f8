#pragma once

#include "cocoa/VLObject.h"

#include <map>
#include <string>

namespace vela::extension {

class VLNodeLoader;

// Maps the class names of node records (compared byte by byte) to their
// loaders, holding one reference to each. The first loader registered under
// a name stays. The shared library holds the default loaders; it is made on
// first use (main thread, without locking) and kept until purged.
class VLNodeLoaderLibrary : public VLObject {
public:
    VLNodeLoaderLibrary() = default;
    ~VLNodeLoaderLibrary() override;
    VLNodeLoaderLibrary(const VLNodeLoaderLibrary&) = delete;
    VLNodeLoaderLibrary& operator=(const VLNodeLoaderLibrary&) = delete;

    static VLNodeLoaderLibrary* sharedVLNodeLoaderLibrary();
    // Releases the shared library; the next use makes it again with the default loaders.
    static void purgeSharedVLNodeLoaderLibrary();

    void registerDefaultVLNodeLoaders();
    void registerVLNodeLoader(const char* className, VLNodeLoader* loader);
    // Null when the name is not registered.
    VLNodeLoader* getVLNodeLoader(const char* className) const;
    // Releases every loader once when asked, then empties the map.
    void purge(bool releaseLoaders);

private:
    std::map<std::string, VLNodeLoader*> loaders;
};

}  // namespace vela::extension
