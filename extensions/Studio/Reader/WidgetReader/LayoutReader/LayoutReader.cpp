/*
 * Applies the properties of an exported container to a ui::Layout: size, clipping, background
 * colours and image, and the arrangement of its children. The JSON form reads every value by name
 * and takes missing background colours from a set chosen by the kind of container. The binary form
 * walks the children once, gathers colours, vector, insets and numbers in locals, and applies them
 * after the walk. There the layout type is set last, after endSetBasicProperties.
 */
#include "Reader/WidgetReader/LayoutReader/LayoutReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "VLDirector.h"
#include "platform/VLCommon.h"

namespace vela::extension {

using namespace reader_values;

VL_IMPLEMENT_WIDGET_READER(LayoutReader, instanceLayoutReader)

namespace {

// The JSON defaults of the background colours: colour, gradient start, gradient end.
struct BackgroundDefaults {
    vlColor3B color;
    vlColor3B start;
    vlColor3B end;
};

// Picks the colour set by the runtime type of the layout. The sets are function statics, built on
// the first call, so the returned reference stays valid.
const BackgroundDefaults& defaultsOf(ui::Layout* layout)
{
    static const BackgroundDefaults page{{150, 150, 100}, {255, 255, 255}, {255, 150, 100}};
    static const BackgroundDefaults list{{150, 150, 255}, {255, 255, 255}, {150, 150, 255}};
    static const BackgroundDefaults scroll{{255, 150, 100}, {255, 255, 255}, {255, 150, 100}};
    static const BackgroundDefaults other{{150, 200, 255}, {255, 255, 255}, {150, 200, 255}};
    if (dynamic_cast<ui::PageView*>(layout)) {
        return page;
    }
    // Tested before ScrollView, so a layout that is both a list view and a scroll view gets the
    // list colours.
    if (dynamic_cast<ui::ListView*>(layout)) {
        return list;
    }
    // A plain layout matches none of the casts and ends up with the last set.
    return dynamic_cast<ui::ScrollView*>(layout) ? scroll : other;
}

}  // namespace

void LayoutReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* layout = dynamic_cast<ui::Layout*>(widget);
    VL_RETURN_IF(!layout, , "a layout reader needs a layout");
    // Runs before the size is set below, so that the size chosen here has the last word over the
    // common properties.
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    const std::string prefix = getFilePath();
    // With adaptScreen on, the layout takes the window size and the width and height in the file
    // are not read.
    if (json.getBooleanValue_json(options, "adaptScreen")) {
        layout->setSize(VLDirector::sharedDirector()->getWinSize());
    } else {
        layout->setSize(VLSize(json.getFloatValue_json(options, "width"), json.getFloatValue_json(options, "height")));
    }
    layout->setClippingEnabled(json.getBooleanValue_json(options, "clipAble"));
    const bool scale9 = json.getBooleanValue_json(options, "backGroundScale9Enable");
    layout->setBackGroundImageScale9Enabled(scale9);
    const BackgroundDefaults& defaults = defaultsOf(layout);
    // The three colours fall back separately: a page view that gives only its start colour still
    // gets 150, 150, 100 as its plain colour and 255, 150, 100 as its gradient end.
    const vlColor3B color = colorOf(options, kBackGroundColorKeys, defaults.color);
    const vlColor3B start = colorOf(options, kBackGroundStartColorKeys, defaults.start);
    const vlColor3B end = colorOf(options, kBackGroundEndColorKeys, defaults.end);
    // Without vectorY the second component is -0.5.
    layout->setBackGroundColorVector(
        VLPoint(json.getFloatValue_json(options, "vectorX"), json.getFloatValue_json(options, "vectorY", -0.5f)));
    const int opacity = json.getIntValue_json(options, "bgColorOpacity", 100);
    // A missing colorType counts as 1 here, whereas the binary form starts from 0.
    layout->setBackGroundColorType(enumOf(json.getIntValue_json(options, "colorType", 1), ui::LAYOUT_COLOR_GRADIENT));
    // The overload with two colours sets the gradient and the one with a single colour the plain
    // fill. Both are supplied whatever the colour type is.
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(color);
    // The value has to lie within 0 to 255 to pass the narrowing unchanged, as the default of 100
    // does.
    layout->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    loadJsonTexture(json.getSubDictionary_json(options, "backGroundImageData"), prefix,
                    [&](const char* name, ui::TextureResType type) { layout->setBackGroundImage(name, type); });
    // The image has its own tint and opacity, read from other keys than the background colour;
    // without them it is white and fully opaque.
    layout->setBackGroundImageColor(colorOf(options, kColorKeys, vlWHITE));
    layout->setBackGroundImageOpacity(static_cast<uint8_t>(json.getIntValue_json(options, "opacity", 255)));
    // The same flag that was given to the layout above, so insets are set only in nine-slice mode.
    if (scale9) {
        layout->setBackGroundImageCapInsets(reader_values::capInsetsOf(options, 1.0f));
    }
    layout->setLayoutType(enumOf(json.getIntValue_json(options, "layoutType"), ui::LAYOUT_RELATIVE));
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void LayoutReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* layout = dynamic_cast<ui::Layout*>(widget);
    VL_RETURN_IF(!layout || !loader || !options, , "a layout reader needs a layout and its options");
    WidgetReader::setPropsFromBinary(widget, loader, options);
    beginSetBasicProperties(widget);
    // The binary form does not use the per-kind colour sets: a colour without any child stays
    // black. In the walk, the three colorKey calls are tried in turn, and the first that takes the
    // key ends the chain.
    vlColor3B color = vlBLACK;
    vlColor3B start = vlBLACK;
    vlColor3B end = vlBLACK;
    VLPoint vector;
    VLRect capInsets;
    // Without a bgColorOpacity child the background colour gets opacity 0, unlike the JSON default
    // of 100.
    int opacity = 0;
    int colorType = 0;
    int layoutType = 0;
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "clipAble") {
            layout->setClippingEnabled(valueToBool(value));
        } else if (key == "backGroundScale9Enable") {
            // Takes effect at once, so that the layout itself can be asked for the mode after the
            // walk.
            layout->setBackGroundImageScale9Enabled(valueToBool(value));
        } else if (colorKey(key, value, kBackGroundColorKeys, color) ||
                   colorKey(key, value, kBackGroundStartColorKeys, start) ||
                   colorKey(key, value, kBackGroundEndColorKeys, end)) {
        } else if (key == "vectorX") {
            vector.x = valueToFloat(value);
        } else if (key == "vectorY") {
            vector.y = valueToFloat(value);
        } else if (key == "bgColorOpacity") {
            opacity = valueToInt(value);
        } else if (key == "colorType") {
            colorType = valueToInt(value);
        } else if (key == "backGroundImageData") {
            loadBinaryTexture(loader, child, [&](const char* name, ui::TextureResType type) {
                layout->setBackGroundImage(name, type);
            });
        } else if (reader_values::capInsetKey(key, value, capInsets)) {
        } else if (key == "layoutType") {
            layoutType = valueToInt(value);
        }
    });
    // Applied only now because the setters want whole values, while the file delivers x, y and the
    // colour parts as separate children.
    layout->setBackGroundColorVector(vector);
    layout->setBackGroundColorType(enumOf(colorType, ui::LAYOUT_COLOR_GRADIENT));
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(color);
    layout->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    // pendingColor and pendingOpacity are not locals of this method. They are read after the walk,
    // when all children have been handled.
    layout->setBackGroundImageColor(pendingColor);
    layout->setBackGroundImageOpacity(static_cast<uint8_t>(pendingOpacity));
    // Whenever the flag is on by now, whichever came first in the file.
    if (layout->isBackGroundImageScale9Enabled()) {
        // In plain mode the gathered insets are dropped.
        layout->setBackGroundImageCapInsets(capInsets);
    }
    endSetBasicProperties(widget);
    // Starts from 0 when the file has no layoutType child, and is set once the common properties
    // are finished.
    layout->setLayoutType(enumOf(layoutType, ui::LAYOUT_RELATIVE));
}

}  // namespace vela::extension
