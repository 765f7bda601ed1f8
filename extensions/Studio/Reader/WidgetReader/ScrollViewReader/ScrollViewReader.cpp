/*
 * Sets up the scrolling part of a container once LayoutReader has handled the container itself.
 * The JSON path reads each value with a default and finishes with the colour properties, while the
 * binary path walks the children and reacts to the keys it finds. List views run through the same
 * two methods before adding their own values, so a change here reaches them too.
 */
#include "Reader/WidgetReader/ScrollViewReader/ScrollViewReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "platform/VLCommon.h"

namespace vela::extension {

using reader_values::enumOf;

VL_IMPLEMENT_WIDGET_READER(ScrollViewReader, instanceScrollViewReader)

void ScrollViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* scrollView = dynamic_cast<ui::ScrollView*>(widget);
    VL_RETURN_IF(!scrollView, , "a scroll view reader needs a scroll view");
    LayoutReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    // Missing dimensions become 200 each, so a file with only innerWidth 500 gives an inner
    // container of 500 by 200.
    scrollView->setInnerContainerSize(VLSize(json.getFloatValue_json(options, "innerWidth", 200.0f),
                                             json.getFloatValue_json(options, "innerHeight", 200.0f)));
    scrollView->setDirection(directionOf(json.getFloatValue_json(options, "direction", 1.0f)));
    scrollView->setBounceEnabled(json.getBooleanValue_json(options, "bounceEnable"));
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void ScrollViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                          const stExpStudioNode* options)
{
    auto* scrollView = dynamic_cast<ui::ScrollView*>(widget);
    VL_RETURN_IF(!scrollView || !loader || !options, , "a scroll view reader needs a scroll view and its options");
    LayoutReader::setPropsFromBinary(widget, loader, options);
    // Width and height come as separate children, so they are collected and applied together after
    // the walk. The size is set even when neither key occurs.
    VLSize inner;
    forEachChild(loader, options, [&](const stExpStudioNode&, const std::string& key, const std::string& value) {
        if (key == "innerWidth") {
            inner.width = valueToFloat(value);
        } else if (key == "innerHeight") {
            inner.height = valueToFloat(value);
        } else if (key == "direction") {
            scrollView->setDirection(enumOf(valueToInt(value), ui::SCROLLVIEW_DIR_BOTH));
        } else if (key == "bounceEnable") {
            scrollView->setBounceEnabled(valueToBool(value));
        }
    });
    scrollView->setInnerContainerSize(inner);
}

// Also used by ListViewReader for its JSON direction; a value of 1.9 counts as 1. The binary paths
// parse an integer instead.
ui::SCROLLVIEW_DIR ScrollViewReader::directionOf(float value)
{
    return enumOf(reader_values::truncatedInt(value), ui::SCROLLVIEW_DIR_BOTH);
}

}  // namespace vela::extension
