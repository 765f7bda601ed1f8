/*
 * Reads a slider's textures, length and percent from JSON or binary options. A small table pairs
 * each texture key with the slider method that loads it, and both paths go through that table, so
 * a key is spelled in one place. The order matters in both: in nine-slice mode the slider's height
 * is taken from its content size, which is read after the bar texture has been loaded.
 */
#include "Reader/WidgetReader/SliderReader/SliderReader.h"

#include "Json/DictionaryHelper.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(SliderReader, instanceSliderReader)

namespace {

using Loader = void (ui::Slider::*)(const char*, ui::TextureResType);

// Pairs an options key with the slider member function that takes the texture found under it.
struct Texture {
    const char* key;
    Loader load;
};
// Kept apart from the ball textures because the JSON path sizes the slider between loading the bar
// and loading the balls.
const Texture kBar{"barFileNameData", &ui::Slider::loadBarTexture};
const Texture kBalls[] = {
    {"ballNormalData", &ui::Slider::loadSlidBallTextureNormal},
    {"ballPressedData", &ui::Slider::loadSlidBallTexturePressed},
    {"ballDisabledData", &ui::Slider::loadSlidBallTextureDisabled},
};
const Texture kProgressBar{"progressBarData", &ui::Slider::loadProgressBarTexture};

}  // namespace

void SliderReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* slider = dynamic_cast<ui::Slider*>(widget);
    VL_RETURN_IF(!slider, , "a slider reader needs a slider");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    const std::string prefix = getFilePath();
    auto load = [&](const Texture& texture) {
        loadJsonTexture(json.getSubDictionary_json(options, texture.key), prefix,
                        [&](const char* name, ui::TextureResType type) { (slider->*texture.load)(name, type); });
    };
    const bool scale9 = json.getBooleanValue_json(options, "scale9Enable");
    slider->setScale9Enabled(scale9);
    const float length = json.getFloatValue_json(options, "length", 290.0f);
    load(kBar);
    // Only the length comes from the file; the height is whatever the content measures now that
    // the bar is loaded. With no length key the slider becomes 290 wide.
    if (scale9) {
        slider->setSize(VLSize(length, slider->getContentSize().height));
    }
    for (const Texture& ball : kBalls) {
        load(ball);
    }
    slider->setPercent(json.getIntValue_json(options, "percent"));
    load(kProgressBar);
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void SliderReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* slider = dynamic_cast<ui::Slider*>(widget);
    VL_RETURN_IF(!slider || !loader || !options, , "a slider reader needs a slider and its options");
    beginSetBasicProperties(widget);
    // Without a length key a nine-slice slider read from binary gets length 0, not the 290 of the
    // JSON path.
    float length = 0.0f;
    int percent = 0;
    // Returns true when the key belongs to this texture, which lets the chain of tests in the walk
    // stop at the first match.
    auto loadIf = [&](const Texture& texture, const std::string& key, const stExpStudioNode& child) {
        if (key != texture.key) {
            return false;
        }
        loadBinaryTexture(loader, child,
                          [&](const char* name, ui::TextureResType type) { (slider->*texture.load)(name, type); });
        return true;
    };
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        // Common keys are taken first, so the branches below see only what the basic and shared
        // steps did not recognise.
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "scale9Enable") {
            slider->setScale9Enabled(valueToBool(value));
        } else if (key == "percent") {
            percent = valueToInt(value);
        } else if (key == "length") {
            length = valueToFloat(value);
        } else if (!loadIf(kBar, key, child) && !loadIf(kProgressBar, key, child)) {
            for (const Texture& ball : kBalls) {
                loadIf(ball, key, child);
            }
        }
    });
    endSetBasicProperties(widget);
    // After the end step: the nine-slice length wins over the common width.
    slider->setPercent(percent);
    // The mode is asked of the slider because scale9Enable may come before or after length among
    // the children.
    if (slider->isScale9Enabled()) {
        slider->setSize(VLSize(length, slider->getContentSize().height));
    }
}

}  // namespace vela::extension
