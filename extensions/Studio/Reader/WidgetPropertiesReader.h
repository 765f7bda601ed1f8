#pragma once

#include "Reader/ReaderLimits.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <string>

namespace vela::ui {
class Widget;
class Button;
class Label;
class Layout;
class ScrollView;
class TextField;
}  // namespace vela::ui

namespace vela::extension {

class StudioLoader;
struct stExpStudioNode;
class WidgetReaderProtocol;

// The base of the two tree readers of layout files: the old format
// (WidgetPropertiesReader0250) and the current one (WidgetPropertiesReader0300).
// It knows how a node's class name gives its widget class and its property
// reader, attaches children as each container wants them, stores a file's
// design size and bounds the depth of every tree walk. It also holds the
// property setters both formats share (colour, label, text field, button
// title, layout background, scroll view).
//
// A reader lives for one file: the UI file reader makes it, calls one
// createWidget, and deletes it. Main thread only.
class WidgetPropertiesReader : public VLObject {
public:
    // Deeper nodes are dropped (with a log line).
    static constexpr int kMaxTreeDepth = reader_limits::kMaxWidgetDepth;

    // A layout file's JSON document: its sprite sheets under fullPath, its
    // design size for fileName, the widget tree (sized to the design size when
    // it has no size of its own) and its animations.
    virtual ui::Widget* createWidget(const rapidjson::Value& data, const char* fullPath, const char* fileName);
    virtual ui::Widget* widgetFromJsonDictionary(const rapidjson::Value& data) = 0;
    virtual void setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                                        const rapidjson::Value& options) = 0;
    virtual void setPropsForAllCustomWidgetFromJsonDictionary(const std::string& classType, ui::Widget* widget,
                                                              const rapidjson::Value& customOptions) = 0;
    virtual ui::Widget* createWidgetFromBinary(const StudioLoader* loader, const stExpStudioNode* root,
                                               const char* fileName) = 0;
    virtual ui::Widget* widgetFromBinary(const StudioLoader* loader, const stExpStudioNode* node) = 0;
    virtual void setPropsForAllWidgetFromBinary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                                const StudioLoader* loader, const stExpStudioNode* options) = 0;

    // The factory's mapping of old widget names (ObjectFactory::getGUIClassName).
    static std::string getGUIClassName(const std::string& name);
    // The factory's widget of the mapped name (ObjectFactory::createGUI), else null.
    static ui::Widget* createGUI(const std::string& classname);
    // The reader the factory holds under that name, or null.
    static WidgetReaderProtocol* createWidgetReaderProtocol(const std::string& readerName);
    // The reader name of a node's class name ("Panel" -> "LayoutReader", ...).
    static std::string getWidgetReaderClassName(const std::string& classname);
    // The reader name of a widget by its most derived known class; "" for null.
    static std::string getWidgetReaderClassName(ui::Widget* widget);


protected:
    // An image to load: its name ("" for nothing) and resource type.
    struct Image {
        std::string name;
        ui::TextureResType type = ui::UI_TEX_TYPE_LOCAL;
    };

    // Counts the depth of the node being read; false (and a log line) past kMaxTreeDepth.
    class DepthGuard : public reader_limits::DepthGuard {
    public:
        explicit DepthGuard(int& depth) : reader_limits::DepthGuard(depth, kMaxTreeDepth, "widget tree") {}
    };

    // A page view takes container children as pages, a list view as items; others add the child.
    static void attachChild(ui::Widget* parent, ui::Widget* child);
    // Stores (width, height) for the file, or the window size when either is not above 0.
    static void storeDesignSize(const char* fileName, float width, float height);
    // Adds the sprite frames of filePath + name to the cache; empty or null names are skipped.
    void addSpriteSheet(const char* name) const;
    // Hand a file's "animation" member (JSON, or the binary node) to the UI animation manager.
    static void initAnimations(const char* fileName, const rapidjson::Value& animation, ui::Widget* root);
    static void initAnimationsFromBinary(const char* fileName, ui::Widget* root, const StudioLoader* loader,
                                         const stExpStudioNode* animation);

    // Setters both formats share; each reads its keys as the old format does.
    static void applyColorProps(ui::Widget* widget, const rapidjson::Value& options);
    static void applyButtonTitle(ui::Button* button, const rapidjson::Value& options);
    static void applyLabelProps(ui::Label* label, const rapidjson::Value& options);
    static void applyTextFieldProps(ui::TextField* field, const rapidjson::Value& options);
    // Clipping (not for scroll views), nine-slice switch, colours, vector and opacity of the background.
    static void applyLayoutBackground(ui::Layout* layout, const rapidjson::Value& options);
    // Inner size, direction (a float truncated) and bounce.
    static void applyScrollProps(ui::ScrollView* scroll, const rapidjson::Value& options);

    std::string filePath;
    int depth = 0;
};

}  // namespace vela::extension
