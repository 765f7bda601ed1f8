#include "Reader/WidgetPropertiesReader0250.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/Layouts/UILayout.h"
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

#include <cstdio>
#include <cstring>

namespace vela::extension {

using namespace reader_values;

namespace {

using Setter = void (WidgetPropertiesReader0250::*)(ui::Widget*, const rapidjson::Value&);

struct OldClass {
    const char* name;
    ui::Widget* (*create)();
    Setter setter;
};

template <typename T>
ui::Widget* make()
{
    return T::create();
}

// Matched in this order, exactly; no other name makes a widget.
const OldClass kOldClasses[] = {
    {"Button", &make<ui::Button>, &WidgetPropertiesReader0250::setPropsForButtonFromJsonDictionary},
    {"CheckBox", &make<ui::CheckBox>, &WidgetPropertiesReader0250::setPropsForCheckBoxFromJsonDictionary},
    {"Label", &make<ui::Label>, &WidgetPropertiesReader0250::setPropsForLabelFromJsonDictionary},
    {"LabelAtlas", &make<ui::LabelAtlas>, &WidgetPropertiesReader0250::setPropsForLabelAtlasFromJsonDictionary},
    {"LoadingBar", &make<ui::LoadingBar>, &WidgetPropertiesReader0250::setPropsForLoadingBarFromJsonDictionary},
    {"ScrollView", &make<ui::ScrollView>, &WidgetPropertiesReader0250::setPropsForScrollViewFromJsonDictionary},
    {"TextArea", &make<ui::Label>, &WidgetPropertiesReader0250::setPropsForLabelFromJsonDictionary},
    {"TextButton", &make<ui::Button>, &WidgetPropertiesReader0250::setPropsForButtonFromJsonDictionary},
    {"TextField", &make<ui::TextField>, &WidgetPropertiesReader0250::setPropsForTextFieldFromJsonDictionary},
    {"ImageView", &make<ui::ImageView>, &WidgetPropertiesReader0250::setPropsForImageViewFromJsonDictionary},
    {"Panel", &make<ui::Layout>, &WidgetPropertiesReader0250::setPropsForLayoutFromJsonDictionary},
    {"Slider", &make<ui::Slider>, &WidgetPropertiesReader0250::setPropsForSliderFromJsonDictionary},
    {"LabelBMFont", &make<ui::LabelBMFont>, &WidgetPropertiesReader0250::setPropsForLabelBMFontFromJsonDictionary},
    {"DragPanel", &make<ui::ScrollView>, &WidgetPropertiesReader0250::setPropsForScrollViewFromJsonDictionary},
};

// An item size of the atlas in points: pixels over the content scale, truncated.
int atlasItemSize(const rapidjson::Value& options, const char* key)
{
    const float scale = VLDirector::sharedDirector()->getContentScaleFactor();
    const float points = static_cast<float>(dic()->getIntValue_json(options, key)) / (scale > 0 ? scale : 1.0f);
    return static_cast<int>(points);
}

}  // namespace

ui::Widget* WidgetPropertiesReader0250::widgetFromJsonDictionary(const rapidjson::Value& data)
{
    DepthGuard guard(depth);
    if (!guard.ok()) {
        return nullptr;
    }
    ui::Widget* widget =
        createWithProps(dic()->getStringValue_json(data, "classname"), dic()->getSubDictionary_json(data, "options"));
    // Children of a node without a widget have nothing to hang on: the subtree is dropped.
    if (!widget) {
        return nullptr;
    }
    const int count = dic()->getArrayCount_json(data, "children");
    for (int i = 0; i < count; ++i) {
        if (ui::Widget* child = widgetFromJsonDictionary(dic()->getDictionaryFromArray_json(data, "children", i))) {
            widget->addChild(child);
        }
    }
    return widget;
}

ui::Widget* WidgetPropertiesReader0250::createWithProps(const char* classname, const rapidjson::Value& options)
{
    if (!classname) {
        return nullptr;
    }
    for (const OldClass& oldClass : kOldClasses) {
        if (std::strcmp(classname, oldClass.name) == 0) {
            ui::Widget* widget = oldClass.create();
            (this->*oldClass.setter)(widget, options);
            return widget;
        }
    }
    return nullptr;
}

WidgetPropertiesReader0250::Image WidgetPropertiesReader0250::imageOf(const rapidjson::Value& options,
                                                                      const char* key) const
{
    const char* text = dic()->getStringValue_json(options, key, "");
    if (dic()->getBooleanValue_json(options, "useMergedTexture")) {
        return {text, ui::UI_TEX_TYPE_PLIST};
    }
    return {*text ? filePath + text : std::string(), ui::UI_TEX_TYPE_LOCAL};
}

void WidgetPropertiesReader0250::setPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    if (has(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(dic()->getBooleanValue_json(options, "ignoreSize"));
    }
    widget->setSize(VLSize(dic()->getFloatValue_json(options, "width"), dic()->getFloatValue_json(options, "height")));
    widget->setTag(dic()->getIntValue_json(options, "tag"));
    widget->setActionTag(dic()->getIntValue_json(options, "actiontag"));
    widget->setTouchEnabled(dic()->getBooleanValue_json(options, "touchAble"));
    widget->setName(dic()->getStringValue_json(options, "name", "default"));
    widget->setPosition(VLPoint(dic()->getFloatValue_json(options, "x"), dic()->getFloatValue_json(options, "y")));
    if (has(options, "scaleX")) {
        widget->setScaleX(dic()->getFloatValue_json(options, "scaleX"));
    }
    if (has(options, "scaleY")) {
        widget->setScaleY(dic()->getFloatValue_json(options, "scaleY"));
    }
    if (has(options, "rotation")) {
        widget->setRotation(dic()->getFloatValue_json(options, "rotation"));
    }
    if (has(options, "visible")) {
        widget->setVisible(dic()->getBooleanValue_json(options, "visible"));
    }
    widget->setZOrder(dic()->getIntValue_json(options, "ZOrder"));
}

void WidgetPropertiesReader0250::setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                          const rapidjson::Value& options)
{
    applyColorProps(widget, options);
}

void WidgetPropertiesReader0250::setPropsForButtonFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    auto* button = as<ui::Button>(widget, __func__);
    if (!button) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    const Image normal = imageOf(options, "normal");
    const Image pressed = imageOf(options, "pressed");
    const Image disabled = imageOf(options, "disabled");
    button->loadTextures(normal.name.c_str(), pressed.name.c_str(), disabled.name.c_str(), normal.type);
    if (scale9) {
        button->setCapInsets(capInsetsOf(options));
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            button->setSize(VLSize(dic()->getFloatValue_json(options, "scale9Width"),
                                   dic()->getFloatValue_json(options, "scale9Height")));
        }
    }
    applyButtonTitle(button, options);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    auto* checkBox = as<ui::CheckBox>(widget, __func__);
    if (!checkBox) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const Image background = imageOf(options, "backGroundBox");
    const Image selected = imageOf(options, "backGroundBoxSelected");
    const Image cross = imageOf(options, "frontCross");
    const Image backgroundDisabled = imageOf(options, "backGroundBoxDisabled");
    const Image crossDisabled = imageOf(options, "frontCrossDisabled");
    checkBox->loadTextures(background.name.c_str(), selected.name.c_str(), cross.name.c_str(),
                           backgroundDisabled.name.c_str(), crossDisabled.name.c_str(), background.type);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForImageViewFromJsonDictionary(ui::Widget* widget,
                                                                        const rapidjson::Value& options)
{
    auto* imageView = as<ui::ImageView>(widget, __func__);
    if (!imageView) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const Image image = imageOf(options, "fileName");
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    imageView->loadTexture(image.name.c_str(), image.type);
    if (scale9) {
        if (has(options, "scale9Width") && has(options, "scale9Height")) {
            imageView->setSize(VLSize(dic()->getFloatValue_json(options, "scale9Width"),
                                      dic()->getFloatValue_json(options, "scale9Height")));
        }
        imageView->setCapInsets(capInsetsOf(options));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLabelFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* label = as<ui::Label>(widget, __func__);
    if (!label) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    applyLabelProps(label, options);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget,
                                                                         const rapidjson::Value& options)
{
    auto* atlas = as<ui::LabelAtlas>(widget, __func__);
    if (!atlas) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const bool complete = has(options, "stringValue") && has(options, "charMapFile") && has(options, "itemWidth") &&
                          has(options, "itemHeight") && has(options, "startCharMap");
    const char* charMap = textOf(options, "charMapFile");
    if (complete && *charMap) {
        const int itemWidth = atlasItemSize(options, "itemWidth");
        const int itemHeight = atlasItemSize(options, "itemHeight");
        // A cell of no size cannot cut the map into characters.
        if (itemWidth > 0 && itemHeight > 0) {
            atlas->setProperty(textOf(options, "stringValue"), filePath + charMap, itemWidth, itemHeight,
                               textOf(options, "startCharMap"));
        } else {
            VLLog("WidgetPropertiesReader0250: atlas label with an item size of 0 skipped");
        }
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget,
                                                                          const rapidjson::Value& options)
{
    auto* label = as<ui::LabelBMFont>(widget, __func__);
    if (!label) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    if (const char* font = dic()->getStringValue_json(options, "fileName")) {
        label->setFntFile((filePath + font).c_str());
    }
    label->setText(dic()->getStringValue_json(options, "text"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget,
                                                                         const rapidjson::Value& options)
{
    auto* bar = as<ui::LoadingBar>(widget, __func__);
    if (!bar) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    const Image texture = imageOf(options, "texture");
    bar->loadTexture(texture.name.c_str(), texture.type);
    bar->setDirection(enumOf(dic()->getIntValue_json(options, "direction"), ui::LoadingBarTypeRight));
    bar->setPercent(dic()->getIntValue_json(options, "percent"));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForSliderFromJsonDictionary(ui::Widget* widget,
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
        const Image bar = imageOf(options, "barFileName");
        slider->loadBarTexture(bar.name.c_str(), bar.type);
        if (scale9) {
            slider->setSize(VLSize(length, slider->getContentSize().height));
        }
    }
    const Image normal = imageOf(options, "ballNormal");
    const Image pressed = imageOf(options, "ballPressed");
    const Image disabled = imageOf(options, "ballDisabled");
    slider->loadSlidBallTextures(normal.name.c_str(), pressed.name.c_str(), disabled.name.c_str(), normal.type);
    slider->setPercent(dic()->getIntValue_json(options, "percent"));
    const Image progress = imageOf(options, "progressBarFileName");
    slider->loadProgressBarTexture(progress.name.c_str(), progress.type);
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForTextFieldFromJsonDictionary(ui::Widget* widget,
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

void WidgetPropertiesReader0250::setPropsForLayoutFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    auto* layout = as<ui::Layout>(widget, __func__);
    if (!layout) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    applyLayoutBackground(layout, options);
    const Image image = imageOf(options, "backGroundImage");
    layout->setBackGroundImage(image.name.c_str(), image.type);
    if (dic()->getBooleanValue_json(options, "backGroundScale9Enable")) {
        layout->setBackGroundImageCapInsets(capInsetsOf(options));
    }
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0250::setPropsForScrollViewFromJsonDictionary(ui::Widget* widget,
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

}  // namespace vela::extension
