// The containers' file loaders, which read through the file utilities.

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLFileUtils.h"

#include <memory>

namespace vela {

// The ThreadSafe loaders return what the file utilities made without autoreleasing it, so the
// caller owns the result and must release it; null passes through.
VLArray* VLArray::createWithContentsOfFileThreadSafe(const std::string& path)
{
    return VLFileUtils::sharedFileUtils()->createVLArrayWithContentsOfFile(path);
}

VLArray* VLArray::createWithContentsOfFile(const std::string& path)
{
    // The autorelease happens only here, on the calling thread, which needs an autorelease pool.
    VLArray* array = createWithContentsOfFileThreadSafe(path);
    if (array) {
        array->autorelease();
    }
    return array;
}

VLDictionary* VLDictionary::createWithContentsOfFileThreadSafe(const std::string& path)
{
    return VLFileUtils::sharedFileUtils()->createVLDictionaryWithContentsOfFile(path);
}

VLDictionary* VLDictionary::createWithContentsOfFile(const std::string& path)
{
    VLDictionary* dict = createWithContentsOfFileThreadSafe(path);
    if (dict) {
        dict->autorelease();
    }
    return dict;
}

VLString* VLString::createWithContentsOfFile(const std::string& path)
{
    unsigned long size = 0;
    // getFileData hands out a new[] array, freed here after createWithData returns; a failed read
    // leaves null bytes with size 0.
    std::unique_ptr<unsigned char[]> bytes(VLFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    return createWithData(bytes.get(), size);
}

}  // namespace vela
