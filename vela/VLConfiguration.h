#pragma once

#include "cocoa/VLObject.h"

#include <string>

// Engine settings and GPU capabilities as one key/value store. The "vela."
// entries are written at creation; the "gl." entries by gatherGPUInfo, which
// the director calls once a GL view (and so a current context) exists.
//
//     VLConfiguration* conf = VLConfiguration::sharedConfiguration();
//     double fps = conf->getNumber("vela.fps", 60);
//     if (conf->supportsNPOT()) { ... }
//
// Main thread only.

namespace vela {

class VLDictionary;

class VLConfiguration : public VLObject {
public:
    static VLConfiguration* sharedConfiguration();
    // Releases the instance; the next sharedConfiguration creates a fresh one
    // without GPU information.
    static void purgeConfiguration();

    VLConfiguration();
    ~VLConfiguration() override;

    bool init();
    // Reads the GL strings, limits and extensions of the current context.
    void gatherGPUInfo();
    // The whole store as pretty-printed text.
    std::string dumpInfo() const;

    int getMaxTextureSize() const { return maxTextureSize; }
    int getMaxTextureUnits() const { return maxTextureUnits; }
    int getMaxSamplesAllowed() const { return maxSamplesAllowed; }
    bool supportsNPOT() const { return npot; }
    bool supportsPVRTC() const { return pvrtc; }
    bool supportsBGRA8888() const { return bgra8888; }
    bool supportsDiscardFramebuffer() const { return discardFramebuffer; }
    bool supportsShareableVAO() const { return shareableVAO; }
    // Name as a substring of the extension string; false before gatherGPUInfo.
    bool checkForGLExtension(const std::string& name) const;

    // Typed reads: a missing key or a value of another type gives the default.
    // Text of a string value.
    const char* getCString(const char* key, const char* defaultValue = nullptr) const;
    // A boolean, or a string read as one.
    bool getBool(const char* key, bool defaultValue = false) const;
    // A double, an integer, or a string read as a number.
    double getNumber(const char* key, double defaultValue = 0.0) const;

private:
    VLObject* valueForKey(const char* key) const;

    int maxTextureSize = 0;
    int maxTextureUnits = 0;
    int maxSamplesAllowed = 0;
    bool pvrtc = false;
    bool npot = false;
    bool bgra8888 = false;
    bool discardFramebuffer = false;
    bool shareableVAO = false;
    // Owned by GL, valid while the context lives.
    // A copy: the GL's own string dies with the context that gave it.
    std::string glExtensions;
    VLDictionary* valueDict = nullptr;
};

}  // namespace vela
