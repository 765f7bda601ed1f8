/*
 * Turns property-list bytes into engine containers through VLPlistReader, and containers back into
 * XML by a recursive walk. serialize() opens the root and writeDictionary() fills it, while
 * writeValue() picks the element by the object's runtime type and calls back into the container
 * writers for nested ones.
 */
#include "platform/VLPlist.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLPlistReader.h"
#include "platform/VLXmlWriter.h"

namespace vela {

namespace {

bool isWritable(VLObject* object)
{
    return dynamic_cast<VLDictionary*>(object) != nullptr || dynamic_cast<VLArray*>(object) != nullptr ||
           dynamic_cast<VLString*>(object) != nullptr;
}

void writeValue(VLXmlWriter& xml, VLObject* object);

void writeDictionary(VLXmlWriter& xml, const VLDictionary& dict)
{
    xml.startElement("dict");
    for (VLDictElement* element : dict) {
        // Checked before the key is written, since a key without its value would break the pairing
        // that reading requires.
        if (isWritable(element->getObject())) {
            const bool integerKeys = dict.getKeyKind() == kVLDictKeyInteger;
            // Integer keys become decimal text, so 7 is written as "7".
            xml.leafElement("key", integerKeys ? std::to_string(element->getIntKey()) : element->getStrKey());
            writeValue(xml, element->getObject());
        }
    }
    xml.endElement();
}

void writeArray(VLXmlWriter& xml, const VLArray& array)
{
    xml.startElement("array");
    for (VLObject* item : array) {
        // A skipped item leaves no gap, so later ones move down: if item 0 is left out, item 1 is
        // read back as item 0.
        writeValue(xml, item);
    }
    xml.endElement();
}

// Objects that are not containers or strings are left out.
void writeValue(VLXmlWriter& xml, VLObject* object)
{
    if (const auto* dict = dynamic_cast<VLDictionary*>(object)) {
        writeDictionary(xml, *dict);
    } else if (const auto* array = dynamic_cast<VLArray*>(object)) {
        writeArray(xml, *array);
    } else if (const auto* text = dynamic_cast<VLString*>(object)) {
        xml.leafElement("string", text->getCString());
    }
}

}  // namespace

VLDictionary* VLPlist::createDictionary(const char* bytes, size_t length)
{
    return static_cast<VLDictionary*>(VLPlistReader::read(bytes, length, "dict"));
}

VLArray* VLPlist::createArray(const char* bytes, size_t length)
{
    return static_cast<VLArray*>(VLPlistReader::read(bytes, length, "array"));
}

std::string VLPlist::serialize(VLDictionary* dict)
{
    VLXmlWriter xml;
    xml.startElement("plist", {{"version", "1.0"}});
    // Null gives a plist element with no dict inside, unlike an empty dictionary, which still
    // writes its dict element.
    if (dict != nullptr) {
        writeDictionary(xml, *dict);
    }
    xml.endElement();
    return xml.result();
}

}  // namespace vela
