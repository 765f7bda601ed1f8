#include "Reader/WidgetPropertiesReader.h"

#include "Action/ActionManager.h"
#include "Json/DictionaryHelper.h"
#include "Reader/GUIReader.h"
#include "Reader/ReaderValues.h"
#include "Reader/VLObjectFactory.h"
#include "Reader/WidgetReader/WidgetReaderProtocol.h"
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
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <cstdio>
#include <cmath>

namespace vela::extension {

using namespace reader_values;

ui::Widget* WidgetPropertiesReader::createWidget(const rapidjson::Value& data, const char* fullPath,
                                                 const char* fileName)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    filePath = fullPath ? fullPath : "";
    const int sheets = dic->getArrayCount_json(data, "textures");
    for (int i = 0; i < sheets; ++i) {
        addSpriteSheet(dic->getStringValueFromArray_json(data, "textures", i));
    }
    const float width = dic->getFloatValue_json(data, "designWidth");
    const float height = dic->getFloatValue_json(data, "designHeight");
    if (width <= 0 || height <= 0) {
        std::printf("Read design size error!\n");
    }
    storeDesignSize(fileName, width, height);
    ui::Widget* root = widgetFromJsonDictionary(dic->getSubDictionary_json(data, "widgetTree"));
    if (root && root->getContentSize().equals(VLSize(0, 0))) {
        root->setSize(VLSize(width, height));
    }
    initAnimations(fileName, dic->getSubDictionary_json(data, "animation"), root);
    return root;
}

std::string WidgetPropertiesReader::getGUIClassName(const std::string& name)
{
    return ObjectFactory::getGUIClassName(name);
}

ui::Widget* WidgetPropertiesReader::createGUI(const std::string& classname)
{
    return ObjectFactory::getInstance()->createGUI(classname);
}

WidgetReaderProtocol* WidgetPropertiesReader::createWidgetReaderProtocol(const std::string& readerName)
{
    return dynamic_cast<WidgetReaderProtocol*>(ObjectFactory::getInstance()->createObject(readerName));
}

std::string WidgetPropertiesReader::getWidgetReaderClassName(const std::string& classname)
{
    if (classname == "Panel") {
        return "LayoutReader";
    }
    if (classname == "LabelArea") {
        return "LabelReader";
    }
    if (classname == "TextButton") {
        return "ButtonReader";
    }
    return classname + "Reader";
}

std::string WidgetPropertiesReader::getWidgetReaderClassName(ui::Widget* widget)
{
    if (!widget) {
        return "";
    }
    // More derived classes first: a list view is also a scroll view and a layout.
    if (dynamic_cast<ui::Button*>(widget)) {
        return "ButtonReader";
    }
    if (dynamic_cast<ui::CheckBox*>(widget)) {
        return "CheckBoxReader";
    }
    if (dynamic_cast<ui::ImageView*>(widget)) {
        return "ImageViewReader";
    }
    if (dynamic_cast<ui::LabelAtlas*>(widget)) {
        return "LabelAtlasReader";
    }
    if (dynamic_cast<ui::LabelBMFont*>(widget)) {
        return "LabelBMFontReader";
    }
    if (dynamic_cast<ui::Label*>(widget)) {
        return "LabelReader";
    }
    if (dynamic_cast<ui::LoadingBar*>(widget)) {
        return "LoadingBarReader";
    }
    if (dynamic_cast<ui::Slider*>(widget)) {
        return "SliderReader";
    }
    if (dynamic_cast<ui::TextField*>(widget)) {
        return "TextFieldReader";
    }
    if (dynamic_cast<ui::ListView*>(widget)) {
        return "ListViewReader";
    }
    if (dynamic_cast<ui::PageView*>(widget)) {
        return "PageViewReader";
    }
    if (dynamic_cast<ui::ScrollView*>(widget)) {
        return "ScrollViewReader";
    }
    if (dynamic_cast<ui::Layout*>(widget)) {
        return "LayoutReader";
    }
    return "WidgetReader";
}

void WidgetPropertiesReader::attachChild(ui::Widget* parent, ui::Widget* child)
{
    if (auto* pageView = dynamic_cast<ui::PageView*>(parent)) {
        // Only layouts can be pages; addPage refuses null.
        pageView->addPage(dynamic_cast<ui::Layout*>(child));
    } else if (auto* listView = dynamic_cast<ui::ListView*>(parent)) {
        listView->pushBackCustomItem(child);
    } else {
        parent->addChild(child);
    }
}

void WidgetPropertiesReader::storeDesignSize(const char* fileName, float width, float height)
{
    // A size that is not a positive finite number stands for the window's.
    const bool usable = std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
    const VLSize size = usable ? VLSize(width, height) : VLDirector::sharedDirector()->getWinSize();
    GUIReader::shareReader()->storeFileDesignSize(fileName, size);
}

void WidgetPropertiesReader::addSpriteSheet(const char* name) const
{
    if (!name || !*name) {
        return;
    }
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile((filePath + name).c_str());
}

void WidgetPropertiesReader::initAnimations(const char* fileName, const rapidjson::Value& animation, ui::Widget* root)
{
    ActionManager::shareManager()->initWithDictionary(fileName, animation, root);
}

void WidgetPropertiesReader::initAnimationsFromBinary(const char* fileName, ui::Widget* root,
                                                      const StudioLoader* loader, const stExpStudioNode* animation)
{
    ActionManager::shareManager()->initWithBinary(fileName, root, loader, animation);
}

void WidgetPropertiesReader::applyColorProps(ui::Widget* widget, const rapidjson::Value& options)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    if (dic->checkObjectExist_json(options, "opacity")) {
        widget->setOpacity(byteOf(dic->getIntValue_json(options, "opacity")));
    }
    widget->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    const float fallback = widget->getWidgetType() == ui::WidgetTypeWidget ? 0.5f : 0.0f;
    const float ax = dic->checkObjectExist_json(options, "anchorPointX")
                         ? dic->getFloatValue_json(options, "anchorPointX")
                         : fallback;
    const float ay = dic->checkObjectExist_json(options, "anchorPointY")
                         ? dic->getFloatValue_json(options, "anchorPointY")
                         : fallback;
    widget->setAnchorPoint(VLPoint(ax, ay));
    widget->setFlipX(dic->getBooleanValue_json(options, "flipX"));
    widget->setFlipY(dic->getBooleanValue_json(options, "flipY"));
}

void WidgetPropertiesReader::applyButtonTitle(ui::Button* button, const rapidjson::Value& options)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    if (const char* text = dic->getStringValue_json(options, "text")) {
        button->setTitleText(text);
    }
    button->setTitleColor(colorOf(options, "textColorR", "textColorG", "textColorB"));
    if (dic->checkObjectExist_json(options, "fontSize")) {
        button->setTitleFontSize(static_cast<float>(dic->getIntValue_json(options, "fontSize")));
    }
    if (const char* font = dic->getStringValue_json(options, "fontName")) {
        button->setTitleFontName(font);
    }
}

void WidgetPropertiesReader::applyLabelProps(ui::Label* label, const rapidjson::Value& options)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    label->setTouchScaleChangeEnabled(dic->getBooleanValue_json(options, "touchScaleEnable"));
    label->setText(textOf(options, "text"));
    if (dic->checkObjectExist_json(options, "fontSize")) {
        label->setFontSize(dic->getIntValue_json(options, "fontSize"));
    }
    if (const char* font = dic->getStringValue_json(options, "fontName")) {
        label->setFontName(font);
    }
    if (dic->checkObjectExist_json(options, "areaWidth") && dic->checkObjectExist_json(options, "areaHeight")) {
        label->setTextAreaSize(
            VLSize(dic->getFloatValue_json(options, "areaWidth"), dic->getFloatValue_json(options, "areaHeight")));
    }
    if (dic->checkObjectExist_json(options, "hAlignment")) {
        label->setTextHorizontalAlignment(
            enumOf(dic->getIntValue_json(options, "hAlignment"), kVLTextAlignmentRight));
    }
    if (dic->checkObjectExist_json(options, "vAlignment")) {
        label->setTextVerticalAlignment(
            enumOf(dic->getIntValue_json(options, "vAlignment"), kVLVerticalTextAlignmentBottom));
    }
}

void WidgetPropertiesReader::applyTextFieldProps(ui::TextField* field, const rapidjson::Value& options)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    if (const char* placeHolder = dic->getStringValue_json(options, "placeHolder")) {
        field->setPlaceHolder(placeHolder);
    }
    field->setText(textOf(options, "text"));
    if (dic->checkObjectExist_json(options, "fontSize")) {
        field->setFontSize(dic->getIntValue_json(options, "fontSize"));
    }
    if (const char* font = dic->getStringValue_json(options, "fontName")) {
        field->setFontName(font);
    }
    if (dic->checkObjectExist_json(options, "touchSizeWidth") &&
        dic->checkObjectExist_json(options, "touchSizeHeight")) {
        field->setTouchSize(VLSize(dic->getFloatValue_json(options, "touchSizeWidth"),
                                   dic->getFloatValue_json(options, "touchSizeHeight")));
    }
    const bool maxLengthEnabled = dic->getBooleanValue_json(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    if (maxLengthEnabled) {
        field->setMaxLength(dic->getIntValue_json(options, "maxLength"));
    }
    const bool passwordEnabled = dic->getBooleanValue_json(options, "passwordEnable");
    field->setPasswordEnabled(passwordEnabled);
    if (passwordEnabled) {
        field->setPasswordStyleText(textOf(options, "passwordStyleText"));
    }
}

void WidgetPropertiesReader::applyLayoutBackground(ui::Layout* layout, const rapidjson::Value& options)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    if (!dynamic_cast<ui::ScrollView*>(layout)) {
        layout->setClippingEnabled(dic->getBooleanValue_json(options, "clipAble"));
    }
    layout->setBackGroundImageScale9Enabled(dic->getBooleanValue_json(options, "backGroundScale9Enable"));
    const vlColor3B solid = channelsOf(options, "bgColorR", "bgColorG", "bgColorB");
    const vlColor3B start = channelsOf(options, "bgStartColorR", "bgStartColorG", "bgStartColorB");
    const vlColor3B end = channelsOf(options, "bgEndColorR", "bgEndColorG", "bgEndColorB");
    layout->setBackGroundColorVector(
        VLPoint(dic->getFloatValue_json(options, "vectorX"), dic->getFloatValue_json(options, "vectorY")));
    const int opacity = dic->getIntValue_json(options, "bgColorOpacity");
    layout->setBackGroundColorType(
        enumOf(dic->getIntValue_json(options, "colorType"), ui::LAYOUT_COLOR_GRADIENT));
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(solid);
    layout->setBackGroundColorOpacity(byteOf(opacity));
}

void WidgetPropertiesReader::applyScrollProps(ui::ScrollView* scroll, const rapidjson::Value& options)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    scroll->setInnerContainerSize(
        VLSize(dic->getFloatValue_json(options, "innerWidth"), dic->getFloatValue_json(options, "innerHeight")));
    scroll->setDirection(enumOf(truncated(options, "direction"), ui::SCROLLVIEW_DIR_BOTH));
    scroll->setBounceEnabled(dic->getBooleanValue_json(options, "bounceEnable"));
}

}  // namespace vela::extension
