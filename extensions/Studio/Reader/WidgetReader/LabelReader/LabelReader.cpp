/*
 * Applies the properties of an exported text label to a ui::Label: text, font, touch scaling, text
 * area and alignments. The JSON form fills gaps with defaults and tells font files from plain font
 * names by their extension. The binary form sets each property as its child is met, so a property
 * without a child keeps the label's current value.
 */
#include "Reader/WidgetReader/LabelReader/LabelReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "platform/VLCommon.h"

#include <cctype>

namespace vela::extension {

using reader_values::enumOf;

VL_IMPLEMENT_WIDGET_READER(LabelReader, instanceLabelReader)

namespace {

// A font name ending in ".ttf" (any case) names a file beside the layout.
bool isFontFile(const std::string& name)
{
    // The last dot counts: "a.b.ttf" yields ".ttf" and matches, while "a.ttf.bak" yields ".bak"
    // and does not. A name without a dot is no file.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        // toupper is undefined for negative values other than EOF, and bytes of non-ASCII names
        // can be negative as plain char, hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension == ".TTF";
}

}  // namespace

void LabelReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<ui::Label*>(widget);
    VL_RETURN_IF(!label, , "a label reader needs a label");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    const std::string prefix = getFilePath();
    label->setTouchScaleChangeEnabled(json.getBooleanValue_json(options, "touchScaleEnable"));
    label->setText(json.getStringValue_json(options, "text", "Text Label"));
    label->setFontSize(json.getIntValue_json(options, "fontSize", 20));
    const std::string fontName = json.getStringValue_json(options, "fontName", "微软雅黑");
    // Only a file gets the path in front: with the prefix "ui/", "a.ttf" becomes "ui/a.ttf",
    // whereas the default font name is passed on bare.
    label->setFontName(isFontFile(fontName) ? prefix + fontName : fontName);
    reader_values::applyTextArea(label, options);
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void LabelReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* label = dynamic_cast<ui::Label*>(widget);
    VL_RETURN_IF(!label || !loader || !options, , "a label reader needs a label and its options");
    const std::string prefix = getFilePath();
    // From here on nothing returns early from the method, so the end step is always reached.
    beginSetBasicProperties(widget);
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "touchScaleEnable") {
            label->setTouchScaleChangeEnabled(valueToBool(value));
        } else if (key == "text") {
            label->setText(value);
        } else if (key == "fontSize") {
            label->setFontSize(valueToInt(value));
        } else if (key == "fontName") {
            label->setFontName(prefix + value);
        } else if (key == "areaWidth") {
            // Width and height are separate children, so each branch keeps the other dimension: an
            // area of 0 x 30 with areaWidth 100 becomes 100 x 30.
            label->setTextAreaSize(VLSize(valueToFloat(value), label->getTextAreaSize().height));
        } else if (key == "areaHeight") {
            label->setTextAreaSize(VLSize(label->getTextAreaSize().width, valueToFloat(value)));
        } else if (key == "hAlignment") {
            // The number from the file is turned into the enum by enumOf, which is given the
            // alignment type's Right value along with it.
            label->setTextHorizontalAlignment(enumOf(valueToInt(value), kVLTextAlignmentRight));
        } else if (key == "vAlignment") {
            label->setTextVerticalAlignment(enumOf(valueToInt(value), kVLVerticalTextAlignmentBottom));
        }
    });
    endSetBasicProperties(widget);
}

}  // namespace vela::extension
