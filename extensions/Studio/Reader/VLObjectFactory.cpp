/*
 * Keeps one shared table from class name to creator function and makes objects from it by name.
 * Records enter through registerType, which the TInfo constructor calls; createObject looks them
 * up, and createComponent and createGUI put a name mapping before that lookup and a type check
 * after it. The factory is built on first use, so a record can register before anything else has
 * asked for it.
 */
#include "Studio/Reader/VLObjectFactory.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UIWidgetTypes.h"
#include "platform/VLCommon.h"
#include "support/component/VLComponent.h"

namespace vela::extension {

// Constant-initialised, so it is already null when static TInfo records elsewhere register during
// static initialisation.
ObjectFactory* ObjectFactory::_sharedFactory = nullptr;

ObjectFactory::TInfo::TInfo(const std::string& type, Creator ins) : _typeName(type), _creator(ins)
{
    // Both fields are set by now, so the table copies a complete record; the defaulted copy
    // constructor does not register again.
    ObjectFactory::getInstance()->registerType(*this);
}

ObjectFactory::TInfo::~TInfo()
{
    _typeName.clear();
    _creator = nullptr;
}

ObjectFactory* ObjectFactory::getInstance()
{
    if (!_sharedFactory) {
        // Assigned before the widget types are registered: a TInfo built during that call comes
        // back to getInstance and must find this factory, not start another.
        _sharedFactory = new ObjectFactory();
        ui::registerWidgetTypes(_sharedFactory);
    }
    return _sharedFactory;
}

ObjectFactory::~ObjectFactory()
{
    _types.clear();
}

void ObjectFactory::registerType(const TInfo& t)
{
    _types.emplace(t._typeName, t);
}

VLObject* ObjectFactory::createObject(std::string name)
{
    // find, not operator[]: an unknown name must not insert an empty record.
    auto found = _types.find(name);
    // A default-constructed TInfo can be registered too, and its creator is null.
    if (found == _types.end() || !found->second._creator) {
        return nullptr;
    }
    return found->second._creator();
}

namespace {
std::string componentNameOf(const std::string& name)
{
    if (name == "VLSprite" || name == "VLTMXTiledMap" || name == "VLParticleSystemQuad" || name == "VLArmature" ||
        name == "GUIComponent") {
        return "VLComRender";
    }
    if (name == "VLBackgroundAudio") {
        return "VLComAudio";
    }
    return name;
}

// A registered object of another kind is refused rather than reinterpreted.
template <typename T>
T* checkedCast(VLObject* object, const std::string& name, const char* kind)
{
    // An unknown name passes through silently; only an object of the wrong kind is logged.
    if (!object) {
        return nullptr;
    }
    T* result = dynamic_cast<T*>(object);
    if (!result) {
        VLLog("ObjectFactory: \"%s\" is not a %s", name.c_str(), kind);
    }
    return result;
}
}  // namespace

VLComponent* ObjectFactory::createComponent(std::string name)
{
    // For "VLSprite" both the lookup and a possible log line use "VLComRender".
    const std::string registered = componentNameOf(name);
    return checkedCast<VLComponent>(createObject(registered), registered, "component");
}

std::string ObjectFactory::getGUIClassName(const std::string& name)
{
    if (name == "Panel") {
        return "Layout";
    }
    if (name == "TextArea") {
        return "Label";
    }
    if (name == "TextButton") {
        return "Button";
    }
    return name;
}

ui::Widget* ObjectFactory::createGUI(std::string name)
{
    const std::string registered = getGUIClassName(name);
    return checkedCast<ui::Widget>(createObject(registered), registered, "widget");
}

}  // namespace vela::extension
