/*
 * Keeps a retained dictionary and a retained array, and finds an object by walking the array and a
 * property by its key.
 */
#include "tilemap_parallax_nodes/VLTMXObjectGroup.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"

namespace vela {

VLTMXObjectGroup::VLTMXObjectGroup() : properties(new VLDictionary()), objects(VLArray::create())
{
    // new already gives the dictionary a count of one, while create() returns an autoreleased
    // array that needs this retain to balance the release in the destructor.
    objects->retain();
}

VLTMXObjectGroup::~VLTMXObjectGroup()
{
    vlReleaseNull(properties);
    vlReleaseNull(objects);
}

void VLTMXObjectGroup::setProperties(VLDictionary* value)
{
    vlSetRetained(properties, value);
}

void VLTMXObjectGroup::setObjects(VLArray* value)
{
    vlSetRetained(objects, value);
}

VLDictionary* VLTMXObjectGroup::objectNamed(const char* name)
{
    if (!objects || !name) {
        return nullptr;
    }
    for (VLObject* item : *objects) {
        // Entries that are not dictionaries or have no name are skipped.
        auto* object = dynamic_cast<VLDictionary*>(item);
        const VLString* objectName = object ? object->valueForKey("name") : nullptr;
        if (objectName && objectName->compare(name) == 0) {
            return object;
        }
    }
    return nullptr;
}

VLString* VLTMXObjectGroup::propertyNamed(const char* name)
{
    return name ? dynamic_cast<VLString*>(properties->objectForKey(name)) : nullptr;
}

}  // namespace vela
