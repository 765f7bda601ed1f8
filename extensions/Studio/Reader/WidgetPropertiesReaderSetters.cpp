// The built-in property setters of the tree readers: as the old format applies them, then those that the
// current-format reader applies its own way.

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Reader/WidgetPropertiesReader.h"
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

// Text, font size and font name are written only if the options have them, so the button's own
// defaults survive. The title colour is written on every call.
void applyButtonTitle(ui::Button* button, const rapidjson::Value& options)
{
    if (const char* text = dic()->getStringValue_json(options, "text")) {
        button->setTitleText(text);
    }
    button->setTitleColor(colorOrWhiteOf(options, kTextColorKeys));
    if (has(options, "fontSize")) {
        button->setTitleFontSize(static_cast<float>(dic()->getIntValue_json(options, "fontSize")));
    }
    if (const char* font = dic()->getStringValue_json(options, "fontName")) {
        button->setTitleFontName(font);
    }
}

// Unlike the font options, the text and the touch scale switch are written even when missing, so a
// label that is set up twice does not keep its earlier text.
void applyLabelProps(ui::Label* label, const rapidjson::Value& options)
{
    label->setTouchScaleChangeEnabled(dic()->getBooleanValue_json(options, "touchScaleEnable"));
    label->setText(textOf(options, "text"));
    if (has(options, "fontSize")) {
        label->setFontSize(dic()->getIntValue_json(options, "fontSize"));
    }
    if (const char* font = dic()->getStringValue_json(options, "fontName")) {
        label->setFontName(font);
    }
    applyTextArea(label, options);
}

void applyTextFieldProps(ui::TextField* field, const rapidjson::Value& options)
{
    if (const char* placeHolder = dic()->getStringValue_json(options, "placeHolder")) {
        field->setPlaceHolder(placeHolder);
    }
    field->setText(textOf(options, "text"));
    if (has(options, "fontSize")) {
        field->setFontSize(dic()->getIntValue_json(options, "fontSize"));
    }
    if (const char* font = dic()->getStringValue_json(options, "fontName")) {
        field->setFontName(font);
    }
    // Both dimensions are required: a lone "touchSizeWidth" leaves the touch area as it was.
    if (has(options, "touchSizeWidth") && has(options, "touchSizeHeight")) {
        field->setTouchSize(sizeOf(options, "touchSizeWidth", "touchSizeHeight"));
    }
    const bool maxLengthEnabled = dic()->getBooleanValue_json(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    // The limit is read only while it is switched on. With "maxLengthEnable" false and "maxLength"
    // 10, the field is told that the limit is off and the 10 is never passed.
    if (maxLengthEnabled) {
        field->setMaxLength(dic()->getIntValue_json(options, "maxLength"));
    }
    const bool passwordEnabled = dic()->getBooleanValue_json(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    // The masking text follows the same rule as the length limit: it is ignored unless the
    // password mode is on.
    if (passwordEnabled) {
        field->setPasswordStyleText(textOf(options, "passwordStyleText"));
    }
}

}  // namespace

// ---- shared parts ----

template <class W, class Apply>
void WidgetPropertiesReader::applyAs(ui::Widget* widget, const rapidjson::Value& options, const char* setter,
                                     Apply apply)
{
    // The frame shared by most setters: check the class, apply the common properties, run the
    // setter's own part, finish with colour, anchor and flips. The common setter is virtual, so a
    // derived reader's version runs here even for a setter it has not overridden. If the cast
    // fails, apply is not run and the widget stays unchanged.
    if (auto* typed = as<W>(widget, setter)) {
        setPropsForWidgetFromJsonDictionary(widget, options);
        apply(typed);
        setColorPropsForWidgetFromJsonDictionary(widget, options);
    }
}

// Holds the properties that both formats read alike. It leaves out the size, since the old format
// sets it beforehand and the current one does not set it in the common setter.
void WidgetPropertiesReader::applyCommonProps(ui::Widget* widget, const rapidjson::Value& options)
{
    widget->setTag(dic()->getIntValue_json(options, "tag"));
    widget->setActionTag(dic()->getIntValue_json(options, "actiontag"));
    widget->setTouchEnabled(dic()->getBooleanValue_json(options, "touchAble"));
    // Nodes without a name all become "default", so a lookup by that name cannot tell them apart.
    widget->setName(dic()->getStringValue_json(options, "name", "default"));
    widget->setPosition(VLPoint(dic()->getFloatValue_json(options, "x"), dic()->getFloatValue_json(options, "y")));
    // Scale, rotation and visibility are guarded, because an unguarded read would replace the
    // widget's own value with the lookup's fallback when the option is missing. Each axis is
    // checked separately.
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

void WidgetPropertiesReader::applyLayoutBackground(ui::Layout* layout, const rapidjson::Value& options) const
{
    // Scroll views are layouts too, but "clipAble" is not applied to them: they keep the clipping
    // they set up themselves.
    if (!dynamic_cast<ui::ScrollView*>(layout)) {
        layout->setClippingEnabled(dic()->getBooleanValue_json(options, "clipAble"));
    }
    const bool scale9 = dic()->getBooleanValue_json(options, "backGroundScale9Enable");
    // The switch is set before the image is loaded, and the cap insets go in after it.
    layout->setBackGroundImageScale9Enabled(scale9);
    // The solid colour and both gradient ends are read and stored whatever "colorType" says; black
    // stands in for a missing one.
    const vlColor3B solid = colorOf(options, kBackGroundColorKeys, vlBLACK);
    const vlColor3B start = colorOf(options, kBackGroundStartColorKeys, vlBLACK);
    const vlColor3B end = colorOf(options, kBackGroundEndColorKeys, vlBLACK);
    layout->setBackGroundColorVector(
        VLPoint(dic()->getFloatValue_json(options, "vectorX"), dic()->getFloatValue_json(options, "vectorY")));
    const int opacity = dic()->getIntValue_json(options, "bgColorOpacity");
    layout->setBackGroundColorType(enumOf(dic()->getIntValue_json(options, "colorType"), ui::LAYOUT_COLOR_GRADIENT));
    // The two overloads fill different fields: the pair gives the gradient's ends, the single
    // colour the solid fill.
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(solid);
    layout->setBackGroundColorOpacity(byteOf(opacity));
    // imageOf is virtual, so the same pair of keys serves both formats: the old one first, then
    // the one for the current format's image object.
    const Image image = imageOf(options, {"backGroundImage", "backGroundImageData"});
    layout->setBackGroundImage(image.name.c_str(), image.type);
    if (scale9) {
        layout->setBackGroundImageCapInsets(capInsetsOf(options));
    }
}

// Callers use this only with nine-slice on. The size needs both options, so "scale9Width" 120
// without a height changes nothing, whereas the cap insets are written in either case.
void WidgetPropertiesReader::applyImageViewScale9(ui::ImageView* imageView, const rapidjson::Value& options)
{
    if (has(options, "scale9Width") && has(options, "scale9Height")) {
        imageView->setSize(sizeOf(options, "scale9Width", "scale9Height"));
    }
    imageView->setCapInsets(capInsetsOf(options));
}

// Used for scroll views and, in the current format, for list views, after the layout setter has
// given the widget its outer size.
void WidgetPropertiesReader::applyScrollArea(ui::ScrollView* scroll, const rapidjson::Value& options)
{
    scroll->setInnerContainerSize(sizeOf(options, "innerWidth", "innerHeight"));
    scroll->setDirection(enumOf(truncated(options, "direction"), ui::SCROLLVIEW_DIR_BOTH));
}

// ---- the setters ----

void WidgetPropertiesReader::setPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    // Decides whether the widget follows its content's size, and is set before the explicit size
    // is written. A missing option leaves the widget's own setting alone.
    if (has(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(dic()->getBooleanValue_json(options, "ignoreSize"));
    }
    // The size is written unconditionally here. The current format's override does not do this, so
    // code that relies on a size from the common setter holds for the old format only.
    widget->setSize(sizeOf(options, "width", "height"));
    applyCommonProps(widget, options);
}

// Run as the last step of the setters. Besides the colour it sets the anchor point and the flips,
// so leaving it out would lose more than the tint.
void WidgetPropertiesReader::setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                      const rapidjson::Value& options)
{
    if (has(options, "opacity")) {
        widget->setOpacity(byteOf(dic()->getIntValue_json(options, "opacity")));
    }
    widget->setColor(colorOrWhiteOf(options, kColorKeys));
    // The default anchor depends on the widget's type: the centre for WidgetTypeWidget, the corner
    // at 0, 0 for other types. Each axis falls back on its own, so "anchorPointX" 1 without a Y
    // gives (1, 0.5) for the first kind and (1, 0) for the rest.
    const float fallback = widget->getWidgetType() == ui::WidgetTypeWidget ? 0.5f : 0.0f;
    const float ax = has(options, "anchorPointX") ? dic()->getFloatValue_json(options, "anchorPointX") : fallback;
    const float ay = has(options, "anchorPointY") ? dic()->getFloatValue_json(options, "anchorPointY") : fallback;
    widget->setAnchorPoint(VLPoint(ax, ay));
    widget->setFlipX(dic()->getBooleanValue_json(options, "flipX"));
    widget->setFlipY(dic()->getBooleanValue_json(options, "flipY"));
}

void WidgetPropertiesReader::setPropsForButtonFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    // __func__ is evaluated here, outside the lambda, so it names this setter. The lambda can
    // capture by reference because applyAs runs it before it returns.
    applyAs<ui::Button>(widget, options, __func__, [&](ui::Button* button) {
        const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
        button->setScale9Enabled(scale9);
        // loadImage takes the member function to call along with the keys, so the three states
        // differ just in these arguments.
        loadImage(button, &ui::Button::loadTextureNormal, options, {"normal", "normalData"});
        loadImage(button, &ui::Button::loadTexturePressed, options, {"pressed", "pressedData"});
        loadImage(button, &ui::Button::loadTextureDisabled, options, {"disabled", "disabledData"});
        // Insets and size come after the textures. This size replaces the one from the common
        // setter, but only if both dimensions are present.
        if (scale9) {
            button->setCapInsets(capInsetsOf(options));
            if (has(options, "scale9Width") && has(options, "scale9Height")) {
                button->setSize(sizeOf(options, "scale9Width", "scale9Height"));
            }
        }
        applyButtonTitle(button, options);
    });
}

void WidgetPropertiesReader::setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    // The five images have their own keys and are loaded one by one. Nothing here reads whether
    // the box is checked, nor any nine-slice option.
    applyAs<ui::CheckBox>(widget, options, __func__, [&](ui::CheckBox* checkBox) {
        loadImage(checkBox, &ui::CheckBox::loadTextureBackGround, options, {"backGroundBox", "backGroundBoxData"});
        loadImage(checkBox, &ui::CheckBox::loadTextureBackGroundSelected, options,
                  {"backGroundBoxSelected", "backGroundBoxSelectedData"});
        loadImage(checkBox, &ui::CheckBox::loadTextureFrontCross, options, {"frontCross", "frontCrossData"});
        loadImage(checkBox, &ui::CheckBox::loadTextureBackGroundDisabled, options,
                  {"backGroundBoxDisabled", "backGroundBoxDisabledData"});
        loadImage(checkBox, &ui::CheckBox::loadTextureFrontCrossDisabled, options,
                  {"frontCrossDisabled", "frontCrossDisabledData"});
    });
}

void WidgetPropertiesReader::setPropsForImageViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    applyAs<ui::ImageView>(widget, options, __func__, [&](ui::ImageView* imageView) {
        // The old format turns nine-slice on before it loads the image; the current format's
        // override does it the other way round. The size and insets follow the load in both.
        const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
        imageView->setScale9Enabled(scale9);
        loadImage(imageView, &ui::ImageView::loadTexture, options, {"fileName", "fileNameData"});
        if (scale9) {
            applyImageViewScale9(imageView, options);
        }
    });
}

void WidgetPropertiesReader::setPropsForLabelFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    applyAs<ui::Label>(widget, options, __func__, [&](ui::Label* label) { applyLabelProps(label, options); });
}

void WidgetPropertiesReader::setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    applyAs<ui::LabelAtlas>(widget, options, __func__, [&](ui::LabelAtlas* atlas) {
        // All five options must exist before the map file is looked up; if one is missing, the
        // label is left without a character map and nothing is logged. The old key "charMapFile"
        // is required even by the current format, whose image object sits under "charMapFileData".
        const bool complete = has(options, "stringValue") && has(options, "charMapFile") && has(options, "itemWidth") &&
                              has(options, "itemHeight") && has(options, "startCharMap");
        const std::string charMap = complete ? fileOf(options, {"charMapFile", "charMapFileData"}) : std::string();
        if (!charMap.empty()) {
            // Read through a virtual method, because the formats may store the cell size
            // differently. A width of 24 with a height of 0 ends in the log line below, and
            // setProperty is not called.
            const int itemWidth = atlasItemSizeOf(options, "itemWidth");
            const int itemHeight = atlasItemSizeOf(options, "itemHeight");
            // A cell of no size cannot cut the map into characters.
            if (itemWidth > 0 && itemHeight > 0) {
                atlas->setProperty(textOf(options, "stringValue"), charMap, itemWidth, itemHeight,
                                   textOf(options, "startCharMap"));
            } else {
                VLLog("%s: atlas label with an item size of 0 skipped", formatName());
            }
        }
    });
}

void WidgetPropertiesReader::setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget,
                                                                      const rapidjson::Value& options)
{
    applyAs<ui::LabelBMFont>(widget, options, __func__, [&](ui::LabelBMFont* label) {
        // fileOf gives "" when there is no font file to load, for example when the current format
        // names a sprite frame. The label then keeps the font it has.
        const std::string font = fileOf(options, {"fileName", "fileNameData"});
        if (!font.empty()) {
            label->setFntFile(font.c_str());
        }
        label->setText(dic()->getStringValue_json(options, "text"));
    });
}

void WidgetPropertiesReader::setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    applyAs<ui::LoadingBar>(widget, options, __func__, [&](ui::LoadingBar* bar) {
        // The old format has no nine-slice for loading bars, so the size stays the one that the
        // common setter wrote.
        loadImage(bar, &ui::LoadingBar::loadTexture, options, {"texture", "textureData"});
        bar->setDirection(enumOf(dic()->getIntValue_json(options, "direction"), ui::LoadingBarTypeRight));
        bar->setPercent(dic()->getIntValue_json(options, "percent"));
    });
}

void WidgetPropertiesReader::setPropsForSliderFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    applyAs<ui::Slider>(widget, options, __func__, [&](ui::Slider* slider) {
        const bool scale9 = dic()->getBooleanValue_json(options, "barTextureScale9Enable");
        slider->setScale9Enabled(scale9);
        // Has an effect only with nine-slice on and a bar image present; otherwise the value is
        // read and dropped.
        const float length = dic()->getFloatValue_json(options, "length");
        // Both formats check the old key: the current one loads its image object only beside it.
        if (has(options, "barFileName")) {
            loadImage(slider, &ui::Slider::loadBarTexture, options, {"barFileName", "barFileNameData"});
            if (scale9) {
                // Only the length is stored, so the height comes from the slider's content size.
                // The bar texture must therefore be loaded first: with a content height of 18, a
                // "length" of 200 gives 200 by 18.
                slider->setSize(VLSize(length, slider->getContentSize().height));
            }
        }
        loadImage(slider, &ui::Slider::loadSlidBallTextureNormal, options, {"ballNormal", "ballNormalData"});
        loadImage(slider, &ui::Slider::loadSlidBallTexturePressed, options, {"ballPressed", "ballPressedData"});
        loadImage(slider, &ui::Slider::loadSlidBallTextureDisabled, options, {"ballDisabled", "ballDisabledData"});
        slider->setPercent(dic()->getIntValue_json(options, "percent"));
        // The second key is "progressBarData", not "progressBarFileNameData" as the pattern of the
        // bar's pair would suggest. It has to match the layout data, so do not rename it to fit.
        loadImage(slider, &ui::Slider::loadProgressBarTexture, options, {"progressBarFileName", "progressBarData"});
    });
}

void WidgetPropertiesReader::setPropsForTextFieldFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    applyAs<ui::TextField>(widget, options, __func__,
                           [&](ui::TextField* field) { applyTextFieldProps(field, options); });
}

void WidgetPropertiesReader::setPropsForLayoutFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    // Sets the background and clipping only. Through applyAs the old format has already written
    // the size, while the current format's override adds it along with the layout type.
    applyAs<ui::Layout>(widget, options, __func__, [&](ui::Layout* layout) { applyLayoutBackground(layout, options); });
}

void WidgetPropertiesReader::setPropsForScrollViewFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    auto* scroll = as<ui::ScrollView>(widget, __func__);
    if (!scroll) {
        return;
    }
    // A virtual call, so in the current format a scroll view also gets the window size or stored
    // size and the layout type. It includes the common setter, which is why this method does its
    // own cast and does not go through applyAs.
    setPropsForLayoutFromJsonDictionary(widget, options);
    applyScrollArea(scroll, options);
    scroll->setBounceEnabled(dic()->getBooleanValue_json(options, "bounceEnable"));
    // The layout setter has already made this pass. Repeating it writes the same option values
    // again, now after the scroll options.
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

WidgetPropertiesReader0300::Image WidgetPropertiesReader0300::imageOf(const rapidjson::Value& options,
                                                                      const ImageKey& key) const
{
    Image image;
    // Name and type are filled together and belong together: the type says whether the name is a
    // frame or a file path. On failure both are dropped in favour of a default Image.
    if (!WidgetReader::jsonTextureName(dic()->getSubDictionary_json(options, key.current), filePath, image.name,
                                       image.type)) {
        return {};
    }
    return image;
}

std::string WidgetPropertiesReader0300::fileOf(const rapidjson::Value& options, const ImageKey& key) const
{
    const Image image = imageOf(options, key);
    // Label maps and bitmap fonts call this and take "" to mean that there is nothing to load, so
    // a frame name must not get through.
    return image.type == ui::UI_TEX_TYPE_LOCAL ? image.name : std::string();
}

int WidgetPropertiesReader0300::atlasItemSizeOf(const rapidjson::Value& options, const char* key) const
{
    return dic()->getIntValue_json(options, key);
}

void WidgetPropertiesReader0300::setPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    if (has(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(dic()->getBooleanValue_json(options, "ignoreSize"));
    }
    // The types and percents are written on every call, even for a node that uses absolute values,
    // so nothing remains from an earlier set of options.
    widget->setSizeType(enumOf(dic()->getIntValue_json(options, "sizeType"), ui::SIZE_PERCENT));
    widget->setPositionType(enumOf(dic()->getIntValue_json(options, "positionType"), ui::POSITION_PERCENT));
    widget->setSizePercent(VLPoint(dic()->getFloatValue_json(options, "sizePercentX"),
                                   dic()->getFloatValue_json(options, "sizePercentY")));
    widget->setPositionPercent(VLPoint(dic()->getFloatValue_json(options, "positionPercentX"),
                                       dic()->getFloatValue_json(options, "positionPercentY")));
    applyCommonProps(widget, options);
    // Checked first, so that a node without the object does not have its layout parameter
    // replaced.
    if (has(options, "layoutParameter")) {
        WidgetReader::setLayoutParameterFromJson(widget, dic()->getSubDictionary_json(options, "layoutParameter"));
    }
}

void WidgetPropertiesReader0300::setPropsForImageViewFromJsonDictionary(ui::Widget* widget,
                                                                        const rapidjson::Value& options)
{
    applyAs<ui::ImageView>(widget, options, __func__, [&](ui::ImageView* imageView) {
        // Loaded before the nine-slice switch, in the reverse of the old format's order. The size
        // and cap insets still come last.
        loadImage(imageView, &ui::ImageView::loadTexture, options, {"fileName", "fileNameData"});
        const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
        imageView->setScale9Enabled(scale9);
        if (scale9) {
            applyImageViewScale9(imageView, options);
        }
    });
}

void WidgetPropertiesReader0300::setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget,
                                                                         const rapidjson::Value& options)
{
    applyAs<ui::LoadingBar>(widget, options, __func__, [&](ui::LoadingBar* bar) {
        loadImage(bar, &ui::LoadingBar::loadTexture, options, {"texture", "textureData"});
        const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
        bar->setScale9Enabled(scale9);
        // With nine-slice off, the size is left alone: this class's common setter does not write
        // one, and "width" and "height" are not read.
        if (scale9) {
            bar->setCapInsets(capInsetsOf(options));
            bar->setSize(sizeOf(options, "width", "height"));
        }
        bar->setDirection(enumOf(dic()->getIntValue_json(options, "direction"), ui::LoadingBarTypeRight));
        bar->setPercent(dic()->getIntValue_json(options, "percent"));
    });
}

void WidgetPropertiesReader0300::setPropsForLayoutFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    applyAs<ui::Layout>(widget, options, __func__, [&](ui::Layout* layout) {
        // The size has to be set here because this class's common setter omits it. With
        // "adaptScreen" on, the window size is used and the stored "width" and "height" are
        // ignored.
        layout->setSize(dic()->getBooleanValue_json(options, "adaptScreen") ? VLDirector::sharedDirector()->getWinSize()
                                                                            : sizeOf(options, "width", "height"));
        applyLayoutBackground(layout, options);
        // Comes from an option that the old format's setter does not read.
        layout->setLayoutType(enumOf(dic()->getIntValue_json(options, "layoutType"), ui::LAYOUT_RELATIVE));
    });
}

void WidgetPropertiesReader0300::setPropsForPageViewFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    // Anything but a page view is refused here; the layout setter alone would accept any layout.
    if (as<ui::PageView>(widget, __func__)) {
        setPropsForLayoutFromJsonDictionary(widget, options);
    }
}

void WidgetPropertiesReader0300::setPropsForListViewFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    auto* list = as<ui::ListView>(widget, __func__);
    if (!list) {
        return;
    }
    // Already covers the common properties, background and colours, so what follows is just the
    // part that belongs to scrolling and lists.
    setPropsForLayoutFromJsonDictionary(widget, options);
    applyScrollArea(list, options);
    // Gravity and item margin are written without a presence check, so a missing option replaces
    // the list's own setting with the lookup's fallback.
    list->setGravity(enumOf(dic()->getIntValue_json(options, "gravity"), ui::LISTVIEW_GRAVITY_CENTER_VERTICAL));
    list->setItemsMargin(dic()->getFloatValue_json(options, "itemMargin"));
}

}  // namespace vela::extension
