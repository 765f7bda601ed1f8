#pragma once

#include "cocoa/VLObject.h"

#include <map>
#include <string>

namespace vela {
class VLComponent;
namespace ui {
class Widget;
}
}  // namespace vela

namespace vela::extension {

// The class registry of the export readers: maps the class names that
// exported files write to creator functions. Made with every widget class
// (ui::registerWidgetTypes) and filled further during static initialisation
// by the `Type` records of the registrable classes; looked up afterwards on
// the main thread only. Creators return autoreleased
// objects (or shared instances): callers never own the result.
class ObjectFactory {
public:
    using Creator = VLObject* (*)();

    struct TInfo {
        TInfo() = default;
        // Registers the record with the factory (the first record of a name wins).
        TInfo(const std::string& type, Creator ins);
        TInfo(const TInfo& other) = default;
        TInfo& operator=(const TInfo& other) = default;
        ~TInfo();

        std::string _typeName;
        Creator _creator = nullptr;
    };

    static ObjectFactory* getInstance();
    virtual ~ObjectFactory();

    // Inserts a copy of the record; a name already present keeps its record.
    void registerType(const TInfo& t);
    // The creator's result, or null for a name without a creator.
    VLObject* createObject(std::string name);
    // Maps the node class names of scene files to their component first;
    // null when the result is not a component.
    VLComponent* createComponent(std::string name);
    // Maps the old widget names of layout files first; null when the result
    // is not a widget.
    ui::Widget* createGUI(std::string name);
    // "Panel" -> "Layout", "TextArea" -> "Label", "TextButton" -> "Button"; others unchanged.
    static std::string getGUIClassName(const std::string& name);

private:
    ObjectFactory() = default;

    static ObjectFactory* _sharedFactory;
    std::map<std::string, TInfo> _types;
};

}  // namespace vela::extension
