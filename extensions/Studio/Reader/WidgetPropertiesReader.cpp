/*
 * Turns a layout file's JSON document into a widget tree and holds the helpers that both file
 * formats share. createWidget fixes the order of the work: sprite sheets, design size, tree, root
 * size, animations; the tree itself comes from the derived reader through the virtual
 * widgetFromJsonDictionary. The class-name helpers go through ObjectFactory, so a widget or
 * property reader can be made only if its name is registered there. filePath, set at the start of
 * createWidget, is the prefix for the files loaded afterwards.
 */
#include "Reader/WidgetPropertiesReader.h"

#include "Action/ActionManager.h"
#include "Json/DictionaryHelper.h"
#include "Reader/GUIReader.h"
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
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <cmath>
#include <cstdio>

namespace vela::extension {

ui::Widget* WidgetPropertiesReader::createWidget(const rapidjson::Value& data, const char* fullPath,
                                                 const char* fileName)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    // Must come before the sheets and the tree, since addSpriteSheet and the format's file options
    // put filePath in front of their names.
    filePath = fullPath ? fullPath : "";
    const int sheets = dic->getArrayCount_json(data, "textures");
    // Sheets are loaded before the tree so that image options naming a sprite frame can find it in
    // the cache.
    for (int i = 0; i < sheets; ++i) {
        addSpriteSheet(dic->getStringValueFromArray_json(data, "textures", i));
    }
    const float width = dic->getFloatValue_json(data, "designWidth");
    const float height = dic->getFloatValue_json(data, "designHeight");
    // Only reports the problem; loading goes on, and storeDesignSize falls back to the window
    // size.
    if (width <= 0 || height <= 0) {
        std::printf("Read design size error!\n");
    }
    storeDesignSize(fileName, width, height);
    ui::Widget* root = widgetFromJsonDictionary(dic->getSubDictionary_json(data, "widgetTree"));
    // The root is null when its node gives no widget. With a 960 x 640 design, a root of size 0 x
    // 0 becomes 960 x 640, while a root with a size of its own keeps it.
    if (root && root->getContentSize().equals(VLSize(0, 0))) {
        root->setSize(VLSize(width, height));
    }
    // Comes last because the animations are handed the finished root.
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
    // The cast also works when the protocol is a second base beside VLObject. An unknown name and
    // an object that is not a property reader both give null, without the log line that createGUI
    // writes for a wrong kind.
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
    // The general rule: "Slider" gives "SliderReader". The result is only a name; whether such a
    // reader exists shows when createWidgetReaderProtocol looks it up.
    return classname + "Reader";
}

// Each test also accepts subclasses, so a custom widget derived from Button gets "ButtonReader". A
// new widget class needs its test above those of its bases, or the base's reader is chosen.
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
    // Reached by a plain ui::Widget and by any class that none of the tests above knows.
    return "WidgetReader";
}

// The parent must not be null: both casts would fail and the last branch calls through it. A child
// that is not a layout, such as a button, is not attached to a page view at all.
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
    // One bad value replaces both: (960, 0) stores the whole window size, not 960 with the
    // window's height. The finite test is needed because infinity would pass the test for being
    // above 0.
    const VLSize size = usable ? VLSize(width, height) : VLDirector::sharedDirector()->getWinSize();
    GUIReader::shareReader()->storeFileDesignSize(fileName, size);
}

void WidgetPropertiesReader::addSpriteSheet(const char* name) const
{
    if (!name || !*name) {
        return;
    }
    // The two parts are joined as they stand, so filePath has to end with its separator: "ui/" and
    // "a.plist" load "ui/a.plist".
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile((filePath + name).c_str());
}

void WidgetPropertiesReader::initAnimations(const char* fileName, const rapidjson::Value& animation, ui::Widget* root)
{
    ActionManager::shareManager()->initWithDictionary(fileName, animation, root);
}

void WidgetPropertiesReader::initAnimationsFromBinary(const char* fileName, ui::Widget* root,
                                                      const StudioLoader* loader, const stExpStudioNode* animation)
{
    // The node is a view whose names and values can be read only through its loader, so the two
    // travel together.
    ActionManager::shareManager()->initWithBinary(fileName, root, loader, animation);
}

}  // namespace vela::extension
