/*
 * Applies the properties of an exported image view to a ui::ImageView: its picture, nine-slice
 * mode, size and cap insets. The JSON form reads the mode first and touches size and insets only
 * when it is on. The binary form takes the children as they come, updating the size one dimension
 * at a time and holding the insets back until the mode is known.
 */
#include "Reader/WidgetReader/ImageViewReader/ImageViewReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(ImageViewReader, instanceImageViewReader)

void ImageViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* imageView = dynamic_cast<ui::ImageView*>(widget);
    VL_RETURN_IF(!imageView, , "an image view reader needs an image view");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    loadJsonTexture(json.getSubDictionary_json(options, "fileNameData"), getFilePath(),
                    [&](const char* name, ui::TextureResType type) { imageView->loadTexture(name, type); });
    const bool scale9 = json.getBooleanValue_json(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    if (scale9) {
        // A missing dimension falls back to 80 on its own, so scale9Width 200 without a height
        // gives 200 x 80.
        imageView->setSize(VLSize(json.getFloatValue_json(options, "scale9Width", 80.0f),
                                  json.getFloatValue_json(options, "scale9Height", 80.0f)));
        imageView->setCapInsets(reader_values::capInsetsOf(options, 1.0f));
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void ImageViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* imageView = dynamic_cast<ui::ImageView*>(widget);
    VL_RETURN_IF(!imageView || !loader || !options, , "an image view reader needs an image view and its options");
    WidgetReader::setPropsFromBinary(widget, loader, options);
    beginSetBasicProperties(widget);
    // The insets arrive as separate children, so they are gathered here and handed over as one
    // rectangle after the walk.
    VLRect capInsets;
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "scale9Enable") {
            imageView->setScale9Enabled(valueToBool(value));
        } else if (key == "fileNameData") {
            loadBinaryTexture(loader, child,
                              [&](const char* name, ui::TextureResType type) { imageView->loadTexture(name, type); });
        } else if (key == "scale9Width") {
            // Replaces the width and keeps the height: with a custom size of 50 x 60, a value of
            // 200 sets 200 x 60. The height branch does the reverse, so the two may come in either
            // order.
            imageView->setSize(VLSize(valueToFloat(value), imageView->getCustomSize().height));
        } else if (key == "scale9Height") {
            imageView->setSize(VLSize(imageView->getCustomSize().width, valueToFloat(value)));
        } else if (reader_values::capInsetKey(key, value, capInsets)) {
        }
    });
    // Checked after the walk because scale9Enable may follow the inset keys in the file.
    if (imageView->isScale9Enabled()) {
        imageView->setCapInsets(capInsets);
    }
    endSetBasicProperties(widget);
}

}  // namespace vela::extension
