/*
 * Configures a text input from JSON or binary options. The JSON path runs the common step first,
 * fills gaps with default texts and font settings, and ends with the text area and colour
 * properties. The binary path makes a single walk in which common keys go to the basic step and
 * the field's own keys are applied as they come. Position, size, colour, opacity and anchor are
 * held back there until the end step.
 */
#include "Reader/WidgetReader/TextFieldReader/TextFieldReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "platform/VLCommon.h"

namespace vela::extension {

using reader_values::enumOf;

VL_IMPLEMENT_WIDGET_READER(TextFieldReader, instanceTextFieldReader)

void TextFieldReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* field = dynamic_cast<ui::TextField*>(widget);
    VL_RETURN_IF(!field, , "a text field reader needs a text field");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    field->setPlaceHolder(json.getStringValue_json(options, "placeHolder", "inputs words here"));
    field->setText(json.getStringValue_json(options, "text", "Text Field"));
    field->setFontSize(json.getIntValue_json(options, "fontSize", 20));
    field->setFontName(json.getStringValue_json(options, "fontName", "微软雅黑"));
    // Both dimensions must be present; with only one of them the field keeps the touch size it
    // had.
    if (json.checkObjectExist_json(options, "touchSizeWidth") &&
        json.checkObjectExist_json(options, "touchSizeHeight")) {
        field->setTouchSize(VLSize(json.getFloatValue_json(options, "touchSizeWidth"),
                                   json.getFloatValue_json(options, "touchSizeHeight")));
    }
    const bool maxLengthEnabled = json.getBooleanValue_json(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    // The limit is written only when it is switched on, and is then 10 if the file gives none.
    if (maxLengthEnabled) {
        field->setMaxLength(json.getIntValue_json(options, "maxLength", 10));
    }
    const bool passwordEnabled = json.getBooleanValue_json(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    // The mask text follows the same pattern: it is read only in password mode, with an asterisk
    // as the default.
    if (passwordEnabled) {
        field->setPasswordStyleText(json.getStringValue_json(options, "passwordStyleText", "*"));
    }
    reader_values::applyTextArea(field, options);
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void TextFieldReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* field = dynamic_cast<ui::TextField*>(widget);
    VL_RETURN_IF(!field || !loader || !options, , "a text field reader needs a text field and its options");
    // Unlike the JSON path there is no separate common pass here, so this call must precede the
    // walk, which writes into the pending values.
    beginSetBasicProperties(widget);
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "placeHolder") {
            field->setPlaceHolder(value);
        } else if (key == "text") {
            field->setText(value);
        } else if (key == "fontSize") {
            field->setFontSize(valueToInt(value));
        } else if (key == "fontName") {
            field->setFontName(value);
        } else if (key == "touchSizeWidth") {
            // Each dimension is its own child, so the other one is read back from the field. Width
            // 120 followed by height 40 passes through 120 by the old height and ends as 120 by
            // 40, in either order.
            field->setTouchSize(VLSize(valueToFloat(value), field->getTouchSize().height));
        } else if (key == "touchSizeHeight") {
            field->setTouchSize(VLSize(field->getTouchSize().width, valueToFloat(value)));
        } else if (key == "maxLengthEnable") {
            field->setMaxLengthEnabled(valueToBool(value));
        } else if (key == "maxLength") {
            // Stored whether or not the limit is enabled, since maxLengthEnable may come later in
            // the walk.
            field->setMaxLength(valueToInt(value));
        } else if (key == "passwordEnable") {
            field->setPasswordEnabled(valueToBool(value));
        } else if (key == "passwordStyleText") {
            field->setPasswordStyleText(value.c_str());
        }
    });
    // Runs after the texts and fonts have been applied, so the size and position from the file are
    // the last ones written.
    endSetBasicProperties(widget);
}

}  // namespace vela::extension
