/*
 * Applies the properties of an exported check box to a ui::CheckBox, with one table pairing each
 * image key with the member function that loads it. The JSON form goes through the table and looks
 * up each key, so images load in table order. The binary form goes through the children and
 * searches the table for each key, so they load in file order.
 */
#include "Reader/WidgetReader/CheckBoxReader/CheckBoxReader.h"

#include "Json/DictionaryHelper.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(CheckBoxReader, instanceCheckBoxReader)

namespace {

using Loader = void (ui::CheckBox::*)(const char*, ui::TextureResType);

// The five images in the order in which the JSON form loads them.
struct Image {
    // Has to equal the key in the layout data exactly, as it serves both for the JSON lookup and
    // for the binary comparison.
    const char* key;
    // A pointer to member, so it needs a check box to be called on.
    Loader load;
};
// An image added here is picked up by both forms without further code.
const Image kImages[] = {
    {"backGroundBoxData", &ui::CheckBox::loadTextureBackGround},
    {"backGroundBoxSelectedData", &ui::CheckBox::loadTextureBackGroundSelected},
    {"frontCrossData", &ui::CheckBox::loadTextureFrontCross},
    {"backGroundBoxDisabledData", &ui::CheckBox::loadTextureBackGroundDisabled},
    {"frontCrossDisabledData", &ui::CheckBox::loadTextureFrontCrossDisabled},
};

}  // namespace

void CheckBoxReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* checkBox = dynamic_cast<ui::CheckBox*>(widget);
    VL_RETURN_IF(!checkBox, , "a check box reader needs a check box");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    const std::string prefix = getFilePath();
    for (const Image& image : kImages) {
        loadJsonTexture(DictionaryHelper::shareHelper()->getSubDictionary_json(options, image.key), prefix,
                        [&](const char* name, ui::TextureResType type) { (checkBox->*image.load)(name, type); });
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void CheckBoxReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* checkBox = dynamic_cast<ui::CheckBox*>(widget);
    VL_RETURN_IF(!checkBox || !loader || !options, , "a check box reader needs a check box and its options");
    // The checks above return before this point, so each begin is matched by the end step below.
    beginSetBasicProperties(widget);
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        for (const Image& image : kImages) {
            // Compares characters, not pointers, because key is a std::string.
            if (key == image.key) {
                loadBinaryTexture(loader, child, [&](const char* name, ui::TextureResType type) {
                    (checkBox->*image.load)(name, type);
                });
                // Leaves the lambda for this child only; the walk goes on with the next one.
                return;
            }
        }
    });
    endSetBasicProperties(widget);
}

}  // namespace vela::extension
