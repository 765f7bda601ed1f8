#include "platform/VLPlist.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLXmlWriter.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tinyxml2.h>
#include <utility>

namespace vela {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

bool named(const XMLElement& element, const char* name)
{
    return std::strcmp(element.Name(), name) == 0;
}

// The element's text where the parser holds it, so that a long text is not
// copied on its way to a value.
const char* textOf(const XMLElement& element)
{
    const char* text = element.GetText();
    return text != nullptr ? text : "";
}

// The number's text with surrounding whitespace removed.
std::string trimmedText(const XMLElement& element)
{
    const std::string text(textOf(element));
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Canonical decimal text of an integer (64-bit, signed or unsigned); false
// when the text is not one.
bool integerText(const std::string& text, std::string* out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end == '\0' && errno == 0) {
        *out = std::to_string(value);
        return true;
    }
    errno = 0;
    const unsigned long long large = std::strtoull(text.c_str(), &end, 10);
    if (text[0] != '-' && *end == '\0' && errno == 0) {
        *out = std::to_string(large);
        return true;
    }
    return false;
}

// Shortest text that reads back as the same double ("1" for 1.0).
bool realText(const std::string& text, std::string* out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') {
        return false;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *out = std::string(buffer, result.ptr);
    return true;
}

VLObject* createValue(const XMLElement& element, bool& ok);

VLString* createNumber(const XMLElement& element, bool integer, bool& ok)
{
    std::string text;
    ok = integer ? integerText(trimmedText(element), &text) : realText(trimmedText(element), &text);
    VL_RETURN_NULL_IF(!ok, "<%s> holds no number: \"%s\"", element.Name(), textOf(element));
    return new VLString(text);
}

VLDictionary* createDictionaryValue(const XMLElement& element, bool& ok)
{
    auto* dict = new VLDictionary();
    for (const XMLElement* key = element.FirstChildElement(); key != nullptr && ok; key = key->NextSiblingElement()) {
        const XMLElement* value = key->NextSiblingElement();
        ok = named(*key, "key") && value != nullptr && !named(*value, "key");
        if (!ok) {
            VLLog("%s: <dict> entry at line %d is not a <key> and a value", __func__, key->GetLineNum());
            break;
        }
        VLObject* object = createValue(*value, ok);
        if (object != nullptr) {
            dict->setObject(object, textOf(*key));
            object->release();
        }
        key = value;
    }
    if (!ok) {
        dict->release();
        return nullptr;
    }
    return dict;
}

VLArray* createArrayValue(const XMLElement& element, bool& ok)
{
    auto* array = new VLArray();
    for (const XMLElement* item = element.FirstChildElement(); item != nullptr && ok;
         item = item->NextSiblingElement()) {
        VLObject* object = createValue(*item, ok);
        if (object != nullptr) {
            array->addObject(object);
            object->release();
        }
    }
    if (!ok) {
        array->release();
        return nullptr;
    }
    return array;
}

// One value element as a new object; null with `ok` kept for a kind that is
// left out, null with `ok` false for an error.
VLObject* createValue(const XMLElement& element, bool& ok)
{
    if (named(element, "dict")) {
        return createDictionaryValue(element, ok);
    }
    if (named(element, "array")) {
        return createArrayValue(element, ok);
    }
    if (named(element, "string")) {
        return new VLString(textOf(element));
    }
    if (named(element, "integer") || named(element, "real")) {
        return createNumber(element, named(element, "integer"), ok);
    }
    if (named(element, "true") || named(element, "false")) {
        return new VLString(named(element, "true") ? "1" : "0");
    }
    ok = !named(element, "key");
    VL_RETURN_NULL_IF(!ok, "<key> at line %d has no <dict>", element.GetLineNum());
    return nullptr;
}

// The parsed bytes, or null (logged). The document holds its own copy of them.
std::unique_ptr<XMLDocument> parse(const char* bytes, size_t length)
{
    VL_RETURN_NULL_IF(bytes == nullptr || length == 0, "no property-list data");
    auto document = std::make_unique<XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    VL_RETURN_NULL_IF(document->Parse(bytes, length) != tinyxml2::XML_SUCCESS, "malformed property list: %s",
                      document->ErrorStr());
    return document;
}

// The top value converted when it is named `kind`; null for no document.
VLObject* createTop(const XMLDocument* document, const char* kind)
{
    if (document == nullptr) {
        return nullptr;
    }
    const XMLElement* top = document->RootElement();
    if (top != nullptr && named(*top, "plist")) {
        top = top->FirstChildElement();
    }
    VL_RETURN_NULL_IF(top == nullptr || !named(*top, kind), "the property list does not hold a <%s>", kind);
    bool ok = true;
    return createValue(*top, ok);
}

// The caller's buffer is freed once parsed: the document then holds the only
// copy of the bytes beside the values being made.
VLObject* createTop(std::unique_ptr<unsigned char[]> bytes, size_t length, const char* kind)
{
    const std::unique_ptr<XMLDocument> document = parse(reinterpret_cast<const char*>(bytes.get()), length);
    bytes.reset();
    return createTop(document.get(), kind);
}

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
        if (isWritable(element->getObject())) {
            const bool integerKeys = dict.getKeyKind() == kVLDictKeyInteger;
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
    return static_cast<VLDictionary*>(createTop(parse(bytes, length).get(), "dict"));
}

VLArray* VLPlist::createArray(const char* bytes, size_t length)
{
    return static_cast<VLArray*>(createTop(parse(bytes, length).get(), "array"));
}

VLDictionary* VLPlist::createDictionary(std::unique_ptr<unsigned char[]> bytes, size_t length)
{
    return static_cast<VLDictionary*>(createTop(std::move(bytes), length, "dict"));
}

VLArray* VLPlist::createArray(std::unique_ptr<unsigned char[]> bytes, size_t length)
{
    return static_cast<VLArray*>(createTop(std::move(bytes), length, "array"));
}

std::string VLPlist::serialize(VLDictionary* dict)
{
    VLXmlWriter xml;
    xml.startElement("plist", {{"version", "1.0"}});
    if (dict != nullptr) {
        writeDictionary(xml, *dict);
    }
    xml.endElement();
    return xml.result();
}

}  // namespace vela
