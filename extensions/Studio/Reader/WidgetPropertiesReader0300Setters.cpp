// The built-in per-class setters of the current-format reader.

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Reader/WidgetPropertiesReader0300.h"
#include "Reader/WidgetReader/WidgetReader.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "platform/VLCommon.h"

namespace vela::extension {

using namespace reader_values;

namespace {

VLSize sizeOf(const rapidjson::Value& options, const char* width, const char* height)
{
    return VLSize(dic()->getFloatValue_json(options, width), dic()->getFloatValue_json(options, height));
}

}  // namespace

WidgetPropertiesReader0300::Image WidgetPropertiesReader0300::imageOf(const rapidjson::Value& options,
                                                                      const char* key) const
{
    Image image;
    if (!WidgetReader::jsonTextureName(dic()->getSubDictionary_json(options, key), filePath, image.name, image.type)) {
        return {};
    }
    return image;
}

std::string WidgetPropertiesReader0300::filePathOf(const rapidjson::Value& options, const char* key) const
{
    const Image image = imageOf(options, key);
    return image.type == ui::UI_TEX_TYPE_LOCAL ? image.name : std::string();
}

void WidgetPropertiesReader0300::setPropsForButtonFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    auto* button = as<ui::Button>(widget, __func__);
    if (!button) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    const Image normal = imageOf(options, "normalData");
    button->loadTextureNormal(normal.name.c_str(), normal.type);
    const Image pressed = imageOf(options, "pressedData");
    button->loadTexturePressed(pressed.name.c_str(), pressed.type);
    const Image disabled = imageOf(options, "disabledData");
    button->loadTextureDisabled(disabled.name.c_str(), disabled.type);
    if (scale9) {
        button->setCapInsets(capInsetsOf(options));
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            button->setSize(sizeOf(options, "scale9Width", "scale9Height"));
        }
    }
    applyButtonTitle(button, options);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    auto* checkBox = as<ui::CheckBox>(widget, __func__);
    if (!checkBox) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const Image background = imageOf(options, "backGroundBoxData");
    checkBox->loadTextureBackGround(background.name.c_str(), background.type);
    const Image selected = imageOf(options, "backGroundBoxSelectedData");
    checkBox->loadTextureBackGroundSelected(selected.name.c_str(), selected.type);
    const Image cross = imageOf(options, "frontCrossData");
    checkBox->loadTextureFrontCross(cross.name.c_str(), cross.type);
    const Image backgroundDisabled = imageOf(options, "backGroundBoxDisabledData");
    checkBox->loadTextureBackGroundDisabled(backgroundDisabled.name.c_str(), backgroundDisabled.type);
    const Image crossDisabled = imageOf(options, "frontCrossDisabledData");
    checkBox->loadTextureFrontCrossDisabled(crossDisabled.name.c_str(), crossDisabled.type);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForImageViewFromJsonDictionary(ui::Widget* widget,
                                                                        const rapidjson::Value& options)
{
    auto* imageView = as<ui::ImageView>(widget, __func__);
    if (!imageView) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const Image image = imageOf(options, "fileNameData");
    imageView->loadTexture(image.name.c_str(), image.type);
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    if (scale9) {
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            imageView->setSize(sizeOf(options, "scale9Width", "scale9Height"));
        }
        imageView->setCapInsets(capInsetsOf(options));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForLabelFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* label = as<ui::Label>(widget, __func__);
    if (!label) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    applyLabelProps(label, options);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget,
                                                                         const rapidjson::Value& options)
{
    auto* atlas = as<ui::LabelAtlas>(widget, __func__);
    if (!atlas) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool complete = has(options, "stringValue") && has(options, "charMapFile") && has(options, "itemWidth") &&
                          has(options, "itemHeight") && has(options, "startCharMap");
    const std::string charMap = complete ? filePathOf(options, "charMapFileData") : std::string();
    const int itemWidth = dic()->getIntValue_json(options, "itemWidth");
    const int itemHeight = dic()->getIntValue_json(options, "itemHeight");
    if (!charMap.empty() && itemWidth > 0 && itemHeight > 0) {
        atlas->setProperty(textOf(options, "stringValue"), charMap, itemWidth, itemHeight,
                           textOf(options, "startCharMap"));
    } else if (!charMap.empty()) {
        VLLog("WidgetPropertiesReader0300: atlas label with an item size of 0 skipped");
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget,
                                                                          const rapidjson::Value& options)
{
    auto* label = as<ui::LabelBMFont>(widget, __func__);
    if (!label) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const std::string font = filePathOf(options, "fileNameData");
    if (!font.empty()) {
        label->setFntFile(font.c_str());
    }
    label->setText(dic()->getStringValue_json(options, "text"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget,
                                                                         const rapidjson::Value& options)
{
    auto* bar = as<ui::LoadingBar>(widget, __func__);
    if (!bar) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const Image texture = imageOf(options, "textureData");
    bar->loadTexture(texture.name.c_str(), texture.type);
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    bar->setScale9Enabled(scale9);
    if (scale9) {
        bar->setCapInsets(capInsetsOf(options));
        bar->setSize(sizeOf(options, "width", "height"));
    }
    bar->setDirection(enumOf(dic()->getIntValue_json(options, "direction"), ui::LoadingBarTypeRight));
    bar->setPercent(dic()->getIntValue_json(options, "percent"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForSliderFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    auto* slider = as<ui::Slider>(widget, __func__);
    if (!slider) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool scale9 = dic()->getBooleanValue_json(options, "barTextureScale9Enable");
    slider->setScale9Enabled(scale9);
    const float length = dic()->getFloatValue_json(options, "length");
    if (has(options, "barFileName")) {
        const Image bar = imageOf(options, "barFileNameData");
        slider->loadBarTexture(bar.name.c_str(), bar.type);
        if (scale9) {
            slider->setSize(VLSize(length, slider->getContentSize().height));
        }
    }
    const Image normal = imageOf(options, "ballNormalData");
    slider->loadSlidBallTextureNormal(normal.name.c_str(), normal.type);
    const Image pressed = imageOf(options, "ballPressedData");
    slider->loadSlidBallTexturePressed(pressed.name.c_str(), pressed.type);
    const Image disabled = imageOf(options, "ballDisabledData");
    slider->loadSlidBallTextureDisabled(disabled.name.c_str(), disabled.type);
    slider->setPercent(dic()->getIntValue_json(options, "percent"));
    const Image progress = imageOf(options, "progressBarData");
    slider->loadProgressBarTexture(progress.name.c_str(), progress.type);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForTextFieldFromJsonDictionary(ui::Widget* widget,
                                                                        const rapidjson::Value& options)
{
    auto* field = as<ui::TextField>(widget, __func__);
    if (!field) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    applyTextFieldProps(field, options);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForLayoutFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    auto* layout = as<ui::Layout>(widget, __func__);
    if (!layout) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    layout->setSize(dic()->getBooleanValue_json(options, "adaptScreen") ? VLDirector::sharedDirector()->getWinSize()
                                                                        : sizeOf(options, "width", "height"));
    applyLayoutBackground(layout, options);
    const Image image = imageOf(options, "backGroundImageData");
    layout->setBackGroundImage(image.name.c_str(), image.type);
    if (dic()->getBooleanValue_json(options, "backGroundScale9Enable")) {
        layout->setBackGroundImageCapInsets(capInsetsOf(options));
    }
    layout->setLayoutType(enumOf(dic()->getIntValue_json(options, "layoutType"), ui::LAYOUT_RELATIVE));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForPageViewFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    if (as<ui::PageView>(widget, __func__)) {
        setPropsForLayoutFromJsonDictionary(widget, options);
    }
}

void WidgetPropertiesReader0300::setPropsForScrollViewFromJsonDictionary(ui::Widget* widget,
                                                                         const rapidjson::Value& options)
{
    auto* scroll = as<ui::ScrollView>(widget, __func__);
    if (!scroll) {
        return;
    }
    setPropsForLayoutFromJsonDictionary(widget, options);
    applyScrollProps(scroll, options);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForListViewFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    auto* list = as<ui::ListView>(widget, __func__);
    if (!list) {
        return;
    }
    setPropsForLayoutFromJsonDictionary(widget, options);
    list->setInnerContainerSize(sizeOf(options, "innerWidth", "innerHeight"));
    list->setDirection(enumOf(truncated(options, "direction"), ui::SCROLLVIEW_DIR_BOTH));
    list->setGravity(enumOf(dic()->getIntValue_json(options, "gravity"), ui::LISTVIEW_GRAVITY_CENTER_VERTICAL));
    list->setItemsMargin(dic()->getFloatValue_json(options, "itemMargin"));
}

}  // namespace vela::extension
