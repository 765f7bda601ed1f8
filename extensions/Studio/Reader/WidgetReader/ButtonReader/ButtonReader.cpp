/*
 * Applies the properties of an exported button to a ui::Button, from either a JSON dictionary or a
 * binary node tree. The JSON form looks keys up by name, so it works in a fixed order and can
 * supply defaults. The binary form meets the properties as children in file order: it applies
 * independent ones at once and keeps those made of several parts in locals until the walk is over.
 * Its walk runs between beginSetBasicProperties and endSetBasicProperties, and the nine-slice
 * values follow the end step.
 */
#include "Reader/WidgetReader/ButtonReader/ButtonReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(ButtonReader, instanceButtonReader)

namespace {

// Used by the JSON form alone; a binary button without a fontName child keeps the title font it
// has.
const char* const kDefaultFontName = "微软雅黑";

}  // namespace

void ButtonReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    // A null widget gives a null cast as well, so the one check below covers both a missing and a
    // wrong widget.
    auto* button = dynamic_cast<ui::Button*>(widget);
    VL_RETURN_IF(!button, , "a button reader needs a button");
    // The common properties come first, so that the nine-slice size set further down replaces
    // theirs.
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    const std::string prefix = getFilePath();
    const bool scale9 = json.getBooleanValue_json(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    loadJsonTexture(json.getSubDictionary_json(options, "normalData"), prefix,
                    [&](const char* name, ui::TextureResType type) { button->loadTextureNormal(name, type); });
    loadJsonTexture(json.getSubDictionary_json(options, "pressedData"), prefix,
                    [&](const char* name, ui::TextureResType type) { button->loadTexturePressed(name, type); });
    loadJsonTexture(json.getSubDictionary_json(options, "disabledData"), prefix,
                    [&](const char* name, ui::TextureResType type) { button->loadTextureDisabled(name, type); });
    if (scale9) {
        button->setCapInsets(reader_values::capInsetsOf(options));
        // Both dimensions must be present. With only scale9Width given, the size is left alone
        // rather than set with a made-up height.
        if (json.checkObjectExist_json(options, "scale9Width") && json.checkObjectExist_json(options, "scale9Height")) {
            button->setSize(VLSize(json.getFloatValue_json(options, "scale9Width"),
                                   json.getFloatValue_json(options, "scale9Height")));
        }
    }
    // A null string leaves the title text untouched.
    if (const char* text = json.getStringValue_json(options, "text")) {
        button->setTitleText(text);
    }
    button->setTitleColor(reader_values::colorOf(options, reader_values::kTextColorKeys, vlWHITE));
    button->setTitleFontSize(json.getFloatValue_json(options, "fontSize", 14.0f));
    button->setTitleFontName(json.getStringValue_json(options, "fontName", kDefaultFontName));
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void ButtonReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* button = dynamic_cast<ui::Button*>(widget);
    VL_RETURN_IF(!button || !loader || !options, , "a button reader needs a button and its options");
    WidgetReader::setPropsFromBinary(widget, loader, options);
    beginSetBasicProperties(widget);
    // Filled piece by piece during the walk. capInsetKey and colorKey store a value when the key
    // is theirs, so their branches below have nothing left to do.
    VLRect capInsets;
    // For children scale9Width 120, scale9Enable, scale9Height 40, this holds 120 x 40 by the end
    // and is applied once.
    VLSize scale9Size;
    vlColor3B titleColor = vlWHITE;
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        // A key taken by the common step goes no further.
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "scale9Enable") {
            button->setScale9Enabled(valueToBool(value));
        } else if (key == "normalData") {
            loadBinaryTexture(loader, child, [&](const char* name, ui::TextureResType type) {
                button->loadTextureNormal(name, type);
            });
        } else if (key == "pressedData") {
            loadBinaryTexture(loader, child, [&](const char* name, ui::TextureResType type) {
                button->loadTexturePressed(name, type);
            });
        } else if (key == "disabledData") {
            loadBinaryTexture(loader, child, [&](const char* name, ui::TextureResType type) {
                button->loadTextureDisabled(name, type);
            });
        } else if (key == "text") {
            button->setTitleText(value);
        } else if (reader_values::capInsetKey(key, value, capInsets)) {
        } else if (key == "scale9Width") {
            scale9Size.width = valueToFloat(value);
        } else if (key == "scale9Height") {
            scale9Size.height = valueToFloat(value);
        } else if (reader_values::colorKey(key, value, reader_values::kTextColorKeys, titleColor)) {
        } else if (key == "fontSize") {
            button->setTitleFontSize(valueToFloat(value));
        } else if (key == "fontName") {
            button->setTitleFontName(value.c_str());
        }
    });
    endSetBasicProperties(widget);
    // After the end step, so that the nine-slice size wins over the common one.
    if (button->isScale9Enabled()) {
        // Asking the button for its mode after the walk lets scale9Enable stand before or after
        // the insets and sizes.
        button->setCapInsets(capInsets);
        button->setSize(scale9Size);
    }
    // Stays white when no child carries a title colour.
    button->setTitleColor(titleColor);
}

}  // namespace vela::extension
