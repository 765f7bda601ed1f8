/*
 * Applies the font file and text of an exported bitmap-font label to a ui::LabelBMFont. In the
 * JSON form the font is set before the text, and a missing text gets a default. The binary form
 * sets each as its child turns up and leaves the label's own value where a child is absent.
 */
#include "Reader/WidgetReader/LabelBMFontReader/LabelBMFontReader.h"

#include "Json/DictionaryHelper.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(LabelBMFontReader, instanceLabelBMFontReader)

void LabelBMFontReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<ui::LabelBMFont*>(widget);
    VL_RETURN_IF(!label, , "a bitmap-font label reader needs a bitmap-font label");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    const std::string prefix = getFilePath();
    // Only a font file with a non-empty path: otherwise the label keeps its font.
    std::string file;
    ui::TextureResType type = ui::UI_TEX_TYPE_LOCAL;
    if (jsonTextureName(json.getSubDictionary_json(options, "fileNameData"), prefix, file, type) &&
        type == ui::UI_TEX_TYPE_LOCAL) {
        label->setFntFile(file.c_str());
    }
    // Stands outside the font check, so a label without a usable font file still receives its
    // text, or "Text Label" if none is given.
    label->setText(json.getStringValue_json(options, "text", "Text Label"));
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void LabelBMFontReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                           const stExpStudioNode* options)
{
    auto* label = dynamic_cast<ui::LabelBMFont*>(widget);
    VL_RETURN_IF(!label || !loader || !options, ,
                 "a bitmap-font label reader needs a bitmap-font label and its options");
    beginSetBasicProperties(widget);
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        // Common keys are consumed here and never compared with the label's own.
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "fileNameData") {
            std::string path;
            // The starting value does not matter: type is tested only after readTextureData has
            // reported success.
            int type = 0;
            if (readTextureData(loader, child, path, type) && type == ui::UI_TEX_TYPE_LOCAL) {
                // path lives only for this child, so the pointer is good for the duration of the
                // call.
                label->setFntFile(path.c_str());
            }
        } else if (key == "text") {
            label->setText(value.c_str());
        }
    });
    endSetBasicProperties(widget);
}

}  // namespace vela::extension
