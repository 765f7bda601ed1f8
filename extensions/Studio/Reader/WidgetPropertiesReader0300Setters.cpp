// The built-in setters that the current-format reader applies its own way.

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Reader/WidgetPropertiesReader0300.h"
#include "Reader/WidgetReader/WidgetReader.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"

namespace vela::extension {

using namespace reader_values;

// Reads key.current and ignores the key of the old format. When jsonTextureName reports failure, a
// fresh Image is returned, so a partly filled one never reaches the caller.
WidgetPropertiesReader0300::Image WidgetPropertiesReader0300::imageOf(const rapidjson::Value& options,
                                                                      const ImageKey& key) const
{
    Image image;
    if (!WidgetReader::jsonTextureName(dic()->getSubDictionary_json(options, key.current), filePath, image.name,
                                       image.type)) {
        return {};
    }
    return image;
}

std::string WidgetPropertiesReader0300::fileOf(const rapidjson::Value& options, const ImageKey& key) const
{
    const Image image = imageOf(options, key);
    // A sprite frame name is no use to a caller that opens a file. With filePath "ui/", an image
    // object for the file "num.png" gives "ui/num.png", while one that names a frame gives "".
    return image.type == ui::UI_TEX_TYPE_LOCAL ? image.name : std::string();
}

int WidgetPropertiesReader0300::atlasItemSizeOf(const rapidjson::Value& options, const char* key) const
{
    return dic()->getIntValue_json(options, key);
}

// The other setters reach this one by virtual dispatch, so the percent and layout parameter
// handling applies to them as well. Since "width" and "height" are not read here, a setter that
// needs a size must set it itself, as the layout and loading bar ones do.
void WidgetPropertiesReader0300::setPropsForWidgetFromJsonDictionary(ui::Widget* widget,
                                                                     const rapidjson::Value& options)
{
    if (has(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(dic()->getBooleanValue_json(options, "ignoreSize"));
    }
    widget->setSizeType(enumOf(dic()->getIntValue_json(options, "sizeType"), ui::SIZE_PERCENT));
    widget->setPositionType(enumOf(dic()->getIntValue_json(options, "positionType"), ui::POSITION_PERCENT));
    widget->setSizePercent(VLPoint(dic()->getFloatValue_json(options, "sizePercentX"),
                                   dic()->getFloatValue_json(options, "sizePercentY")));
    widget->setPositionPercent(VLPoint(dic()->getFloatValue_json(options, "positionPercentX"),
                                       dic()->getFloatValue_json(options, "positionPercentY")));
    // Runs after the types and percents, so the absolute "x" and "y" are written last.
    applyCommonProps(widget, options);
    // Without the option, the widget keeps the layout parameter it already has.
    if (has(options, "layoutParameter")) {
        WidgetReader::setLayoutParameterFromJson(widget, dic()->getSubDictionary_json(options, "layoutParameter"));
    }
}

void WidgetPropertiesReader0300::setPropsForImageViewFromJsonDictionary(ui::Widget* widget,
                                                                        const rapidjson::Value& options)
{
    auto* imageView = as<ui::ImageView>(widget, __func__);
    // A widget of another class is left wholly untouched, because the check comes before the
    // common setter.
    if (!imageView) {
        return;
    }
    setPropsForWidgetFromJsonDictionary(widget, options);
    loadImage(imageView, &ui::ImageView::loadTexture, options, {"fileName", "fileNameData"});
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    // "scale9Width", "scale9Height" and the cap insets have no effect while the switch is off.
    if (scale9) {
        applyImageViewScale9(imageView, options);
    }
    // This pass also sets the anchor point and the flips, so it is needed even for an image
    // without a colour.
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
    loadImage(bar, &ui::LoadingBar::loadTexture, options, {"texture", "textureData"});
    const bool scale9 = dic()->getBooleanValue_json(options, "scale9Enable");
    bar->setScale9Enabled(scale9);
    // The bar takes "width" and "height" from the options just for nine-slice. Otherwise this
    // setter writes no size at all, as the common setter leaves it out too.
    if (scale9) {
        bar->setCapInsets(capInsetsOf(options));
        bar->setSize(sizeOf(options, "width", "height"));
    }
    bar->setDirection(enumOf(dic()->getIntValue_json(options, "direction"), ui::LoadingBarTypeRight));
    bar->setPercent(dic()->getIntValue_json(options, "percent"));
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
    // "adaptScreen" wins over the stored size: in a 1136 by 640 window, a layout saved as 960 by
    // 640 becomes 1136 by 640.
    layout->setSize(dic()->getBooleanValue_json(options, "adaptScreen") ? VLDirector::sharedDirector()->getWinSize()
                                                                        : sizeOf(options, "width", "height"));
    applyLayoutBackground(layout, options);
    layout->setLayoutType(enumOf(dic()->getIntValue_json(options, "layoutType"), ui::LAYOUT_RELATIVE));
    setColorPropsForWidgetFromJsonDictionary(widget, options);
}

void WidgetPropertiesReader0300::setPropsForPageViewFromJsonDictionary(ui::Widget* widget,
                                                                       const rapidjson::Value& options)
{
    // The cast serves purely as a type check. A page view has no options of its own here, so the
    // layout setter does the whole job.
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
    // Applies the common, size, background and colour properties first. The list's own options
    // follow, and no second colour pass is needed because none of them touches what that pass
    // wrote.
    setPropsForLayoutFromJsonDictionary(widget, options);
    // Sets the inner size and scroll direction, the part that lists share with scroll views.
    applyScrollArea(list, options);
    list->setGravity(enumOf(dic()->getIntValue_json(options, "gravity"), ui::LISTVIEW_GRAVITY_CENTER_VERTICAL));
    list->setItemsMargin(dic()->getFloatValue_json(options, "itemMargin"));
}

}  // namespace vela::extension
