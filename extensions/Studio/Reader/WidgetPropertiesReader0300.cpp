/*
 * Builds a widget tree from a layout, given either as JSON or as the binary export. Both walks
 * recurse alike: create the widget from its class name, pick a property reader through readerOf,
 * apply the options, then attach the children that could be built. Binary input enters at
 * createWidgetFromBinary, which sets filePath before it reads a node and hands the top-level
 * members to readBinaryMember. Both walks take a DepthGuard on the same depth member, so nesting
 * is bounded. Custom options are JSON text in both formats and go to a callback registered with
 * GUIReader.
 */
#include "Reader/WidgetPropertiesReader0300.h"

#include "Json/DictionaryHelper.h"
#include "Reader/GUIReader.h"
#include "Reader/PathParts.h"
#include "Reader/ReaderValues.h"
#include "Reader/StudioLoader.h"
#include "Reader/VLObjectFactory.h"
#include "Reader/WidgetReader/WidgetReader.h"
#include "Reader/WidgetReader/WidgetReaderProtocol.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"

#include <cstring>

namespace vela::extension {

using namespace reader_values;

namespace {

// The custom options of a node, parsed into document; a null value when absent or not JSON.
const rapidjson::Value& parseCustom(rapidjson::Document& document, const char* text)
{
    // Static because the function returns a reference: a local null value would be gone when the
    // caller reads it.
    static const rapidjson::Value none;
    if (!text || !*text) {
        return none;
    }
    // On success the reference is to the caller's own document, so that document has to live as
    // long as the value is in use.
    return vela::json::parse(document, text, std::strlen(text), "custom options") ? document : none;
}

}  // namespace

// ---- the JSON walk ----

WidgetReaderProtocol* WidgetPropertiesReader0300::readerOf(const std::string& classname, ui::Widget* widget,
                                                           bool& custom) const
{
    custom = false;
    // The class name is tried first. When it yields no reader, the widget object itself supplies
    // the name for a second try. custom stays true even if that try returns null too, so callers
    // check the pointer before they look at the flag.
    if (WidgetReaderProtocol* reader = createWidgetReaderProtocol(getWidgetReaderClassName(classname))) {
        return reader;
    }
    custom = true;
    return createWidgetReaderProtocol(getWidgetReaderClassName(widget));
}

ui::Widget* WidgetPropertiesReader0300::widgetFromJsonDictionary(const rapidjson::Value& data)
{
    // Each level of the recursion takes its own guard. Once the guard is not ok the node yields
    // null, and its parent skips it like a node of unknown class.
    DepthGuard guard(depth);
    const char* classname = dic()->getStringValue_json(data, "classname");
    // A node without a widget is dropped with its subtree: its children have nothing to hang on.
    ui::Widget* widget = guard.ok() && classname ? ObjectFactory::getInstance()->createGUI(classname) : nullptr;
    if (!widget) {
        return nullptr;
    }
    const rapidjson::Value& options = dic()->getSubDictionary_json(data, "options");
    bool custom = false;
    if (WidgetReaderProtocol* reader = readerOf(classname, widget, custom)) {
        // The reader is called whether or not the node has "options"; the binary walk, by
        // contrast, skips this step when they are absent.
        setPropsForAllWidgetFromJsonDictionary(reader, widget, options);
        if (custom) {
            rapidjson::Document document;
            const rapidjson::Value& customOptions =
                parseCustom(document, dic()->getStringValue_json(options, "customProperty"));
            setPropsForAllCustomWidgetFromJsonDictionary(classname, widget, customOptions);
        }
    }
    // Children come after the parent's own properties and keep their array order. A child that
    // could not be built is left out and its siblings still go in.
    const int count = dic()->getArrayCount_json(data, "children");
    for (int i = 0; i < count; ++i) {
        if (ui::Widget* child = widgetFromJsonDictionary(dic()->getDictionaryFromArray_json(data, "children", i))) {
            attachChild(widget, child);
        }
    }
    return widget;
}

void WidgetPropertiesReader0300::setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol* reader,
                                                                        ui::Widget* widget,
                                                                        const rapidjson::Value& options)
{
    reader->setPropsFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForAllCustomWidgetFromJsonDictionary(const std::string& classType,
                                                                              ui::Widget* widget,
                                                                              const rapidjson::Value& customOptions)
{
    GUIReader* guiReader = GUIReader::shareReader();
    // Both maps are held in local variables, so the iterators below stay valid even if the
    // callback registers further classes.
    const GUIReader::ParseObjectMap objects = guiReader->getParseObjectMap();
    const GUIReader::ParseCallBackMap callbacks = guiReader->getParseCallBackMap();
    const auto object = objects.find(classType);
    const auto callback = callbacks.find(classType);
    // The object and the member function are registered in separate maps. Unless both exist under
    // this class name and neither is null, the custom options are dropped without a message.
    if (object != objects.end() && callback != callbacks.end() && object->second && callback->second) {
        (object->second->*callback->second)(classType, widget, customOptions);
    }
}

// ---- the binary walk ----

ui::Widget* WidgetPropertiesReader0300::createWidgetFromBinary(const StudioLoader* loader, const stExpStudioNode* root,
                                                               const char* fileName)
{
    VL_RETURN_NULL_IF(!loader || !root || !fileName, "no binary export to read");
    // imageOf puts filePath in front of file names, so the folder must be known before the members
    // are read.
    filePath = folderOf(VLFileUtils::sharedFileUtils()->fullPathForFilename(fileName));
    float width = 0;
    float height = 0;
    ui::Widget* widget = nullptr;
    for (const stExpStudioNode& child : root->GetChildren(loader)) {
        readBinaryMember(loader, child, fileName, width, height, widget);
    }
    // Looked up after the loop, so the animation may stand before or after "widgetTree" in the
    // file.
    if (const stExpStudioNode* animation = root->FindChild(loader, "animation")) {
        initAnimationsFromBinary(fileName, widget, loader, animation);
    }
    return widget;
}

void WidgetPropertiesReader0300::readBinaryMember(const StudioLoader* loader, const stExpStudioNode& child,
                                                  const char* fileName, float& width, float& height, ui::Widget*& root)
{
    const char* name = child.GetName(loader);
    if (std::strcmp(name, "textures") == 0) {
        for (const stExpStudioNode& sheet : child.GetChildren(loader)) {
            addSpriteSheet(sheet.GetValue(loader));
        }
    } else if (std::strcmp(name, "designWidth") == 0) {
        width = textToFloat(child.GetValue(loader));
    } else if (std::strcmp(name, "designHeight") == 0) {
        height = textToFloat(child.GetValue(loader));
    } else if (std::strcmp(name, "widgetTree") == 0) {
        // Stores what has been read so far: with the members designWidth 960, widgetTree,
        // designHeight 640 in this order, the stored size is 960 by 0.
        storeDesignSize(fileName, width, height);
        if (child.GetType(loader) == kStudioObject) {
            root = widgetFromBinary(loader, &child);
        }
        // The design size is a fallback for a root layout whose content size is exactly 0 by 0. A
        // root that has a size, or is not a layout, keeps what its options gave it.
        if (root && root->getContentSize().equals(VLSize(0, 0)) && dynamic_cast<ui::Layout*>(root)) {
            root->setSize(VLSize(width, height));
        }
    }
}

ui::Widget* WidgetPropertiesReader0300::widgetFromBinary(const StudioLoader* loader, const stExpStudioNode* node)
{
    DepthGuard guard(depth);
    if (!guard.ok()) {
        return nullptr;
    }
    std::string classname;
    ui::Widget* widget = nullptr;
    const stExpStudioNode* children = nullptr;
    const stExpStudioNode* options = nullptr;
    // The members may come in any order, so this loop creates the widget but just remembers where
    // the options and children are. They are used after the loop, when the class is known.
    for (const stExpStudioNode& member : node->GetChildren(loader)) {
        const char* name = member.GetName(loader);
        if (std::strcmp(name, "classname") == 0) {
            const char* value = member.GetValue(loader);
            // An empty class name creates nothing, and the node is then dropped together with its
            // children.
            if (*value) {
                classname = value;
                widget = createGUI(classname);
            }
        } else if (std::strcmp(name, "children") == 0) {
            children = &member;
        } else if (std::strcmp(name, "options") == 0) {
            options = &member;
        }
    }
    if (!widget) {
        return nullptr;
    }
    bool custom = false;
    WidgetReaderProtocol* reader = readerOf(classname, widget, custom);
    if (reader && options) {
        setPropsForAllWidgetFromBinary(reader, widget, loader, options);
        if (custom) {
            const stExpStudioNode* property = options->FindChild(loader, "customProperty");
            // A missing "customProperty" does not stop the callback: parseCustom turns the null
            // text into a null value, which is passed on.
            const char* text = property ? property->GetValue(loader) : nullptr;
            rapidjson::Document document;
            setPropsForAllCustomWidgetFromJsonDictionary(classname, widget, parseCustom(document, text));
        }
    }
    if (children && children->GetType(loader) == kStudioArray) {
        for (const stExpStudioNode& element : children->GetChildren(loader)) {
            // An array element that is not an object cannot describe a widget, so it is passed
            // over and the loop goes on.
            if (element.GetType(loader) != kStudioObject) {
                continue;
            }
            if (ui::Widget* child = widgetFromBinary(loader, &element)) {
                attachChild(widget, child);
            }
        }
    }
    return widget;
}

void WidgetPropertiesReader0300::setPropsForAllWidgetFromBinary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                                                const StudioLoader* loader,
                                                                const stExpStudioNode* options)
{
    reader->setPropsFromBinary(widget, loader, options);
}

}  // namespace vela::extension
