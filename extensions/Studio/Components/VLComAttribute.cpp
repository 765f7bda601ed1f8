#include "Components/VLComAttribute.h"

#include "Json/DictionaryHelper.h"
#include "Reader/SceneReader.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

namespace vela::extension {

ObjectFactory::TInfo VLComAttribute::Type("VLComAttribute", &VLComAttribute::createInstance);

using scenefiles::helper;

namespace {
// The stored value when it has the getter's type, else `def`.
template <typename Boxed, typename T>
T boxedOr(VLObject* object, T def)
{
    auto* boxed = dynamic_cast<Boxed*>(object);
    return boxed ? boxed->getValue() : def;
}

// The attribute file of the description; false when the description names none.
bool attributeFile(const SerData& data, ComponentDescription& out)
{
    if (!describeComponent(data, 3, out)) {
        return false;
    }
    if (out.binary) {
        // The binary form always names the component, even with an empty text.
        out.name = out.name ? out.name : "";
    } else if (!out.className || !out.hasFileData) {
        return false;
    }
    return out.path && out.resourceType == 0;
}
}  // namespace

VLComAttribute::~VLComAttribute()
{
    vlReleaseNull(_values);
}

VLComAttribute* VLComAttribute::create()
{
    auto* component = new VLComAttribute();
    if (!component->init()) {
        delete component;
        return nullptr;
    }
    return static_cast<VLComAttribute*>(component->autorelease());
}

VLObject* VLComAttribute::createInstance()
{
    return create();
}

bool VLComAttribute::init()
{
    vlSetRetained(_values, VLDictionary::create());
    return _values != nullptr;
}

bool VLComAttribute::serialize(void* data)
{
    VL_RETURN_FALSE_IF(!data, "VLComAttribute: no description");
    ComponentDescription description;
    if (!attributeFile(*static_cast<SerData*>(data), description)) {
        return false;
    }
    setName(description.name ? description.name : description.className);
    return parse(VLFileUtils::sharedFileUtils()->fullPathForFilename(description.path));
}

bool VLComAttribute::parse(const std::string& jsonFile)
{
    rapidjson::Document parsed;
    if (!scenefiles::readJson(jsonFile.c_str(), parsed)) {
        return false;
    }
    _document.Swap(parsed);
    return true;
}

void VLComAttribute::store(const char* key, VLObject* value)
{
    if (key) {
        _values->setObject(value, key);
    }
}

VLObject* VLComAttribute::stored(const char* key) const
{
    return key ? _values->objectForKey(key) : nullptr;
}

const rapidjson::Value* VLComAttribute::fromFile(const char* key) const
{
    if (!key || !_document.IsObject() || !_document.HasMember(key)) {
        return nullptr;
    }
    return &_document;
}

void VLComAttribute::setInt(const char* key, int value)
{
    store(key, VLInteger::create(value));
}

void VLComAttribute::setFloat(const char* key, float value)
{
    store(key, VLFloat::create(value));
}

void VLComAttribute::setBool(const char* key, bool value)
{
    store(key, VLBool::create(value));
}

void VLComAttribute::setCString(const char* key, const char* value)
{
    store(key, VLString::create(value ? value : ""));
}

int VLComAttribute::getInt(const char* key, int def) const
{
    if (VLObject* value = stored(key)) {
        return boxedOr<VLInteger>(value, def);
    }
    const rapidjson::Value* file = fromFile(key);
    return file ? helper().getIntValue_json(*file, key, 0) : def;
}

float VLComAttribute::getFloat(const char* key, float def) const
{
    if (VLObject* value = stored(key)) {
        return boxedOr<VLFloat>(value, def);
    }
    const rapidjson::Value* file = fromFile(key);
    return file ? helper().getFloatValue_json(*file, key, 0.0f) : def;
}

bool VLComAttribute::getBool(const char* key, bool def) const
{
    if (VLObject* value = stored(key)) {
        return boxedOr<VLBool>(value, def);
    }
    const rapidjson::Value* file = fromFile(key);
    return file ? helper().getBooleanValue_json(*file, key, false) : def;
}

const char* VLComAttribute::getCString(const char* key, const char* def) const
{
    if (VLObject* value = stored(key)) {
        auto* text = dynamic_cast<VLString*>(value);
        return text ? text->getCString() : def;
    }
    const rapidjson::Value* file = fromFile(key);
    return file ? helper().getStringValue_json(*file, key, nullptr) : def;
}

}  // namespace vela::extension
