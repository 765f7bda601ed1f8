/*
 * Fills a loading bar from JSON or binary options, including its texture, nine-slice setup,
 * direction and percent. Both paths start with the common WidgetReader properties and set the
 * percent after the texture and size. The binary path then walks the children a second time
 * between the begin and end steps, holding back values that depend on other keys.
 */
#include "Reader/WidgetReader/LoadingBarReader/LoadingBarReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "platform/VLCommon.h"

namespace vela::extension {

using reader_values::enumOf;

VL_IMPLEMENT_WIDGET_READER(LoadingBarReader, instanceLoadingBar)

void LoadingBarReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* bar = dynamic_cast<ui::LoadingBar*>(widget);
    VL_RETURN_IF(!bar, , "a loading bar reader needs a loading bar");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    loadJsonTexture(json.getSubDictionary_json(options, "textureData"), getFilePath(),
                    [&](const char* name, ui::TextureResType type) { bar->loadTexture(name, type); });
    const bool scale9 = json.getBooleanValue_json(options, "scale9Enable");
    bar->setScale9Enabled(scale9);
    // The common step applied width and height before the texture was loaded and the mode was set,
    // so nine-slice mode applies them again here, after both.
    if (scale9) {
        bar->setCapInsets(reader_values::capInsetsOf(options, 1.0f));
        bar->setSize(VLSize(json.getFloatValue_json(options, "width"), json.getFloatValue_json(options, "height")));
    }
    bar->setDirection(enumOf(json.getIntValue_json(options, "direction"), ui::LoadingBarTypeRight));
    bar->setPercent(json.getIntValue_json(options, "percent", 100));
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void LoadingBarReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                          const stExpStudioNode* options)
{
    auto* bar = dynamic_cast<ui::LoadingBar*>(widget);
    VL_RETURN_IF(!bar || !loader || !options, , "a loading bar reader needs a loading bar and its options");
    WidgetReader::setPropsFromBinary(widget, loader, options);
    // Takes its starting values from the widget as the walk above left it, so position and size
    // read there carry over into the pending values.
    beginSetBasicProperties(widget);
    // The insets arrive as separate keys, and the children may come in any order, so they are
    // gathered here and applied once the nine-slice mode is known.
    VLRect capInsets;
    // A binary bar without a percent key ends at 0, whereas the JSON path falls back to 100.
    int percent = 0;
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "scale9Enable") {
            bar->setScale9Enabled(valueToBool(value));
        } else if (key == "textureData") {
            loadBinaryTexture(loader, child,
                              [&](const char* name, ui::TextureResType type) { bar->loadTexture(name, type); });
        } else if (reader_values::capInsetKey(key, value, capInsets)) {
        } else if (key == "direction") {
            bar->setDirection(enumOf(valueToInt(value), ui::LoadingBarTypeRight));
        } else if (key == "percent") {
            percent = valueToInt(value);
        }
    });
    endSetBasicProperties(widget);
    // After the end step: the percent needs the bar's final length.
    bar->setPercent(percent);
    if (bar->isScale9Enabled()) {
        bar->setCapInsets(capInsets);
    }
}

}  // namespace vela::extension
