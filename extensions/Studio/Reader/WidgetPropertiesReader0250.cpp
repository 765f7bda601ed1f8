/*
 * Builds widgets from the old layout format by walking the JSON tree depth first. Each node's
 * class name is looked up in kOldClasses, which gives both the function that creates the widget
 * and the setter that applies its options; the children are then read the same way and added. The
 * overrides at the end tell the base's setters how this format writes image names, file names and
 * atlas sizes. The walk shares the depth counter inherited from the base.
 */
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

#include <cstring>

namespace vela::extension {

using namespace reader_values;

namespace {

using Setter = void (WidgetPropertiesReader::*)(ui::Widget*, const rapidjson::Value&);

// The setter is a pointer to a member of the base class, and calling it still dispatches
// virtually. The table compiles only while WidgetPropertiesReader0250 inherits these setters: an
// override declared in that class would change the pointer's type, which does not convert back to
// the base's. Classes derived from it can override freely.
struct OldClass {
    const char* name;
    ui::Widget* (*create)();
    Setter setter;
};

// Gives every creator the same signature; pointers to the create functions themselves would differ
// in return type and not fit one table.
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

}  // namespace

ui::Widget* WidgetPropertiesReader0250::widgetFromJsonDictionary(const rapidjson::Value& data)
{
    // Has to live for the whole call, because the children are read while this node still counts.
    // A node past the limit gives null, so its parent skips it and goes on with the next sibling.
    DepthGuard guard(depth);
    if (!guard.ok()) {
        return nullptr;
    }
    // The options are applied before any child is read, so a setter sees the widget without
    // children.
    ui::Widget* widget =
        createWithProps(dic()->getStringValue_json(data, "classname"), dic()->getSubDictionary_json(data, "options"));
    // Children of a node without a widget have nothing to hang on: the subtree is dropped.
    if (!widget) {
        return nullptr;
    }
    const int count = dic()->getArrayCount_json(data, "children");
    for (int i = 0; i < count; ++i) {
        if (ui::Widget* child = widgetFromJsonDictionary(dic()->getDictionaryFromArray_json(data, "children", i))) {
            // Plain addChild is enough here: the table makes no page view or list view, the two
            // parents that attachChild treats differently. Children keep their file order, and one
            // that gave no widget leaves no gap.
            widget->addChild(child);
        }
    }
    return widget;
}

ui::Widget* WidgetPropertiesReader0250::createWithProps(const char* classname, const rapidjson::Value& options)
{
    // strcmp must not be given null.
    if (!classname) {
        return nullptr;
    }
    for (const OldClass& oldClass : kOldClasses) {
        // The match is case-sensitive and on the whole name, so "button" finds nothing and the
        // node is dropped with its children.
        if (std::strcmp(classname, oldClass.name) == 0) {
            ui::Widget* widget = oldClass.create();
            (this->*oldClass.setter)(widget, options);
            return widget;
        }
    }
    return nullptr;
}

WidgetPropertiesReader0250::Image WidgetPropertiesReader0250::imageOf(const rapidjson::Value& options,
                                                                      const ImageKey& key) const
{
    // With filePath "ui/" and the name "ok.png", a merged texture gives the frame name "ok.png",
    // and otherwise the file "ui/ok.png". Frame names get no path because they are looked up in
    // the sprite frame cache, not on disk.
    if (dic()->getBooleanValue_json(options, "useMergedTexture")) {
        return {textOf(options, key.old), ui::UI_TEX_TYPE_PLIST};
    }
    return {fileOf(options, key), ui::UI_TEX_TYPE_LOCAL};
}

std::string WidgetPropertiesReader0250::fileOf(const rapidjson::Value& options, const ImageKey& key) const
{
    const char* text = textOf(options, key.old);
    // An empty name must stay empty: filePath alone would look like a file to load.
    return *text ? filePath + text : std::string();
}

int WidgetPropertiesReader0250::atlasItemSizeOf(const rapidjson::Value& options, const char* key) const
{
    const float scale = VLDirector::sharedDirector()->getContentScaleFactor();
    // 25 pixels at a content scale of 2 are 12.5 points, returned as 12. A scale that is not above
    // 0 counts as 1, which avoids a division by zero.
    const float points = static_cast<float>(dic()->getIntValue_json(options, key)) / (scale > 0 ? scale : 1.0f);
    return static_cast<int>(points);
}

}  // namespace vela::extension
