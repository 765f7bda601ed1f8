#pragma once

#include "Reader/ReaderLimits.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <string>

namespace vela::ui {
class Widget;
class ImageView;
class Layout;
class ScrollView;
}  // namespace vela::ui

namespace vela::extension {

class StudioLoader;
struct stExpStudioNode;
class WidgetReaderProtocol;

// The base of the two tree readers of layout files: the old format
// (WidgetPropertiesReader0250) and the current one (WidgetPropertiesReader0300).
// It knows how a node's class name gives its widget class and its property
// reader, attaches children as each container wants them, stores a file's
// design size and bounds the depth of every tree walk.
//
// It also holds the built-in property setters as the old format applies
// them; the current format overrides those it applies with more keys or in
// another order. Each format reads image and file options its own way
// (imageOf, fileOf) and the item size of an atlas label (atlasItemSizeOf).
// A setter checks the widget's class and reaches the common and colour
// setters through the virtual table, so that a derived reader can replace any.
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

    // The built-in property setters, as the old format applies them.
    virtual void setPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForButtonFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForImageViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLabelFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForSliderFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForTextFieldFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLayoutFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    // The layout's properties, then inner size, direction (a float truncated) and bounce, then the
    // colour pass once more.
    virtual void setPropsForScrollViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);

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

    // An image, file or atlas option under its key in each format: the old
    // one ("normal") and the current one ("normalData").
    struct ImageKey {
        const char* old;
        const char* current;
    };
    // The image an option names, by the format's rule; "" (nothing to load) for none.
    virtual Image imageOf(const rapidjson::Value& options, const ImageKey& key) const = 0;
    // The file an option names, with filePath in front; "" for none.
    virtual std::string fileOf(const rapidjson::Value& options, const ImageKey& key) const = 0;
    // An atlas label's item width or height in points.
    virtual int atlasItemSizeOf(const rapidjson::Value& options, const char* key) const = 0;
    // The reader's name in its log lines ("WidgetPropertiesReader0250", ...).
    virtual const char* formatName() const = 0;
    // Calls (widget->*load)(name, type) with the image an option names.
    template <class W>
    void loadImage(W* widget, void (W::*load)(const char*, ui::TextureResType), const rapidjson::Value& options,
                   const ImageKey& key) const
    {
        const Image image = imageOf(options, key);
        (widget->*load)(image.name.c_str(), image.type);
    }

    // A setter's steps around its own: the widget as W (else a log line and nothing more), the widget's
    // own properties, `apply` on the typed widget, then the colour pass.
    template <class W, class Apply>
    void applyAs(ui::Widget* widget, const rapidjson::Value& options, const char* setter, Apply apply);

    // Tag, action tag, touch, name, position, scale, rotation, visibility and z-order.
    static void applyCommonProps(ui::Widget* widget, const rapidjson::Value& options);
    // Clipping (not for scroll views), nine-slice switch, colours, vector and
    // opacity of the background, its image and the image's cap insets.
    void applyLayoutBackground(ui::Layout* layout, const rapidjson::Value& options) const;
    // Inner container size and direction (a float truncated) of a scroll or list view.
    static void applyScrollArea(ui::ScrollView* scroll, const rapidjson::Value& options);
    // The size (when both keys are there) and cap insets of a nine-slice image view.
    static void applyImageViewScale9(ui::ImageView* imageView, const rapidjson::Value& options);

    std::string filePath;
    int depth = 0;
};

}  // namespace vela::extension
