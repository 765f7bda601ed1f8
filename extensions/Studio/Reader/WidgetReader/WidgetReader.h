#pragma once

#include "Reader/StudioLoader.h"
#include "Reader/VLObjectFactory.h"
#include "Reader/WidgetReader/WidgetReaderProtocol.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <string>

namespace vela::extension {

// Declares the per-class singleton of a reader class: getInstance creates
// the one reader on first use (it is never freed), createInstance hands it
// to the object factory, and building Type registers the class name.
#define VL_DECLARE_WIDGET_READER(ClassName) \
public:                                     \
    static ClassName* getInstance();        \
    static VLObject* createInstance();      \
    static ObjectFactory::TInfo Type;

#define VL_IMPLEMENT_WIDGET_READER(ClassName, instancePointer)                    \
    static ClassName* instancePointer = nullptr;                                  \
    ObjectFactory::TInfo ClassName::Type(#ClassName, &ClassName::createInstance); \
    ClassName* ClassName::getInstance()                                           \
    {                                                                             \
        if (!instancePointer) {                                                   \
            instancePointer = new ClassName();                                    \
        }                                                                         \
        return instancePointer;                                                   \
    }                                                                             \
    VLObject* ClassName::createInstance()                                         \
    {                                                                             \
        return getInstance();                                                     \
    }

// The property reader of what every widget has: size and position (absolute
// and percent), tag, action tags, touch, name, scale, rotation, visibility,
// z-order, layout parameter, colour, opacity, anchor point and flip. The
// whole reader of a widget of no known class, and the base of the per-class
// readers, which read their own keys between the common ones.
//
// The binary form of a per-class reader keeps the common size, position,
// colour, opacity and anchor point pending between beginSetBasicProperties
// and endSetBasicProperties and applies them at the end, so that the
// widget's own keys cannot undo them; each widget starts from its own values.
//
// Threads: main thread only, while a layout file is read.
class WidgetReader : public VLObject, public WidgetReaderProtocol {
    VL_DECLARE_WIDGET_READER(WidgetReader)

public:
    WidgetReader();

    // The common JSON keys; a missing or null key takes its default.
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    // Opacity, colour (only when all three channels are present), anchor point and flip.
    virtual void setColorPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    // The common binary keys, each applied to the widget at once, in file order.
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;

    // Binary values are decimal texts; numbers out of range clamp.
    static int valueToInt(const std::string& value);
    // True only for a text that reads as the integer 1.
    static bool valueToBool(const std::string& value);
    static float valueToFloat(const std::string& value);

    // Makes the widget's layout parameter of a JSON "layoutParameter" object:
    // type 1 linear, 2 relative (a missing name reads as the empty one), with
    // its margin; another type leaves the widget's parameters as they are.
    static void setLayoutParameterFromJson(ui::Widget* widget, const rapidjson::Value& parameter);
    // The image name of a JSON texture-data object ("resourceType", "path"):
    // the directory prefix and the path for a file, the path for a sprite
    // frame; false when there is nothing to load (another type, no or an empty path).
    static bool jsonTextureName(const rapidjson::Value& data, const std::string& prefix, std::string& name,
                                ui::TextureResType& type);

    // The directory prefix of the layout file being read: the UI file reader's file path.
    static std::string getFilePath();

protected:
    // Starts the pending common values from the widget's own and turns its colour white.
    void beginSetBasicProperties(ui::Widget* widget);
    // Applies the pending percents, opacity, colour, size, anchor point and position.
    void endSetBasicProperties(ui::Widget* widget);
    // Handles one row of the common binary block; false for a key it does not know.
    bool setBasicPropertyFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode& child,
                                    const std::string& key, const std::string& value);

    // Calls visit(child, name, value text) for each child of node, in file order.
    template <class Visit>
    static void forEachChild(const StudioLoader* loader, const stExpStudioNode* node, Visit visit)
    {
        if (!node) {
            return;
        }
        for (const stExpStudioNode& child : node->GetChildren(loader)) {
            const char* name = child.GetName(loader);
            const char* value = child.GetValue(loader);
            visit(child, std::string(name ? name : ""), std::string(value ? value : ""));
        }
    }

    // The image path of a texture-data node (child 0) for a resource type:
    // the directory prefix and the path for a file, the path for a sprite
    // frame, empty for a path under 3 characters or another type.
    std::string getResourcePath(const StudioLoader* loader, const stExpStudioNode* node, int type) const;
    // Path and resource type (child 2) of a texture-data node; false when the
    // node lacks those children, so that the widget keeps its image.
    bool readTextureData(const StudioLoader* loader, const stExpStudioNode& node, std::string& path, int& type) const;

    // Calls load(name, type) with the image of a texture-data node, when it names one.
    template <class Load>
    void loadBinaryTexture(const StudioLoader* loader, const stExpStudioNode& node, Load load) const
    {
        std::string path;
        int type = 0;
        if (readTextureData(loader, node, path, type) && !path.empty()) {
            load(path.c_str(), static_cast<ui::TextureResType>(type));
        }
    }
    // Calls load(name, type) with the image of a JSON texture-data object, when it names one.
    template <class Load>
    static void loadJsonTexture(const rapidjson::Value& data, const std::string& prefix, Load load)
    {
        std::string name;
        ui::TextureResType type = ui::UI_TEX_TYPE_LOCAL;
        if (jsonTextureName(data, prefix, name, type)) {
            load(name.c_str(), type);
        }
    }

    float pendingSizePercentX = 0.0f;
    float pendingSizePercentY = 0.0f;
    float pendingPositionPercentX = 0.0f;
    float pendingPositionPercentY = 0.0f;
    float pendingWidth = 0.0f;
    float pendingHeight = 0.0f;
    vlColor3B pendingColor;
    int pendingOpacity = 0;
    VLPoint pendingPosition;
    bool adaptToScreen = false;
    VLPoint pendingAnchorPoint;

private:
    void setLayoutParameterFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode& node);
    // A row of the immediate pass; false for a key it does not know.
    bool setImmediatePropertyFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode& child,
                                        const std::string& key, const std::string& value);
    // A row that the immediate pass and the pending block apply alike, at once.
    bool setSharedPropertyFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode& child,
                                     const std::string& key, const std::string& value);
};

}  // namespace vela::extension
