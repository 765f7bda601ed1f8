/*
 * Fills one dictionary with engine settings and GPU capabilities and answers typed reads from it.
 * init() writes the entries known without GL; gatherGPUInfo() later asks the current context and
 * keeps each limit and feature flag twice, in a member for the plain getters and in the dictionary
 * for reads by key and the dump. The typed reads fetch through valueForKey() and tell the stored
 * type by dynamic_cast.
 */
#include "VLConfiguration.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDataVisitor.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLGL.h"
#include "velaVersion.h"

#include <cstring>

namespace vela {

namespace {

VLConfiguration* s_sharedConfiguration = nullptr;

// GL_MAX_SAMPLES_APPLE: asked only where the multisample extension exists.
constexpr GLenum kMaxSamplesApple = 0x8D57;

int glInteger(GLenum name)
{
    // Starts at zero because a failing glGetIntegerv leaves its target untouched; a limit GL does
    // not know then reads as 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

VLConfiguration* VLConfiguration::sharedConfiguration()
{
    if (s_sharedConfiguration == nullptr) {
        s_sharedConfiguration = new VLConfiguration();
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void VLConfiguration::purgeConfiguration()
{
    vlReleaseNull(s_sharedConfiguration);
}

VLConfiguration::VLConfiguration() = default;

VLConfiguration::~VLConfiguration()
{
    vlReleaseNull(valueDict);
}

bool VLConfiguration::init()
{
    // The reads by key and dumpInfo() use this dictionary without a null check, so init() has to
    // come before them.
    valueDict = new VLDictionary();
    valueDict->setObject(VLString::create(velaVersion()), "vela.version");
    valueDict->setObject(VLBool::create(false), "vela.compiled_with_profiler");
    valueDict->setObject(VLBool::create(true), "vela.compiled_with_gl_state_cache");
    return true;
}

void VLConfiguration::gatherGPUInfo()
{
    // A string GL cannot give (no current context) leaves its key absent.
    static const struct {
        const char* key;
        GLenum name;
    } strings[] = {{"gl.vendor", GL_VENDOR}, {"gl.renderer", GL_RENDERER}, {"gl.version", GL_VERSION}};
    for (const auto& entry : strings) {
        if (const GLubyte* text = glGetString(entry.name)) {
            valueDict->setObject(VLString::create(reinterpret_cast<const char*>(text)), entry.key);
        }
    }
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Has to be filled before the checks below, which search this copy and do not ask GL again.
    glExtensions = extensions ? extensions : "";

    maxTextureSize = glInteger(GL_MAX_TEXTURE_SIZE);
    valueDict->setObject(VLInteger::create(maxTextureSize), "gl.max_texture_size");
    maxTextureUnits = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    valueDict->setObject(VLInteger::create(maxTextureUnits), "gl.max_texture_units");
    maxSamplesAllowed = checkForGLExtension("GL_APPLE_framebuffer_multisample") ? glInteger(kMaxSamplesApple) : 0;
    valueDict->setObject(VLInteger::create(maxSamplesAllowed), "gl.max_samples_allowed");

    pvrtc = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    valueDict->setObject(VLBool::create(pvrtc), "gl.supports_PVRTC");
    // Taken as given, without a look at the extension string; before this call supportsNPOT()
    // answers false.
    npot = true;
    valueDict->setObject(VLBool::create(npot), "gl.supports_NPOT");
    // Substring test: the extension's own name ends in 8888.
    bgra8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    valueDict->setObject(VLBool::create(bgra8888), "gl.supports_BGRA8888");
    discardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    valueDict->setObject(VLBool::create(discardFramebuffer), "gl.supports_discard_framebuffer");
    // Without a prefix the name matches GL_OES_vertex_array_object as well as
    // GL_ARB_vertex_array_object.
    shareableVAO = checkForGLExtension("vertex_array_object");
    valueDict->setObject(VLBool::create(shareableVAO), "gl.supports_vertex_array_object");
}

std::string VLConfiguration::dumpInfo() const
{
    VLPrettyPrinter visitor;
    valueDict->acceptVisitor(visitor);
    return visitor.getResult();
}

bool VLConfiguration::checkForGLExtension(const std::string& name) const
{
    return glExtensions.find(name) != std::string::npos;
}

VLObject* VLConfiguration::valueForKey(const char* key) const
{
    // A null key counts as a missing one, so the typed reads give their default for it.
    return key != nullptr ? valueDict->objectForKey(key) : nullptr;
}

const char* VLConfiguration::getCString(const char* key, const char* defaultValue) const
{
    if (auto* text = dynamic_cast<VLString*>(valueForKey(key))) {
        return text->getCString();
    }
    return defaultValue;
}

bool VLConfiguration::getBool(const char* key, bool defaultValue) const
{
    VLObject* value = valueForKey(key);
    // Numbers are not read as booleans: an integer 1 gives the default, while a string is
    // interpreted by boolValue().
    if (auto* flag = dynamic_cast<VLBool*>(value)) {
        return flag->getValue();
    }
    if (auto* text = dynamic_cast<VLString*>(value)) {
        return text->boolValue();
    }
    return defaultValue;
}

double VLConfiguration::getNumber(const char* key, double defaultValue) const
{
    VLObject* value = valueForKey(key);
    // The integer 30, the double 30.0 and a string holding 30 all read as 30.0; a boolean gives
    // the default.
    if (auto* number = dynamic_cast<VLDouble*>(value)) {
        return number->getValue();
    }
    if (auto* integer = dynamic_cast<VLInteger*>(value)) {
        return integer->getValue();
    }
    if (auto* text = dynamic_cast<VLString*>(value)) {
        return text->doubleValue();
    }
    return defaultValue;
}

}  // namespace vela
