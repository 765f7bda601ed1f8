/*
 * Applies scrolling list settings on top of the scroll view's, from a JSON dictionary or from a
 * binary node. Both entry points check the widget type, run the ScrollViewReader step and then
 * write direction, gravity and item margin, so the list's values land last. The JSON path supplies
 * defaults for direction and gravity, while the binary path leaves the list's gravity and margin
 * alone when their keys are missing.
 */
#include "Reader/WidgetReader/ListViewReader/ListViewReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "platform/VLCommon.h"

namespace vela::extension {

using reader_values::enumOf;

VL_IMPLEMENT_WIDGET_READER(ListViewReader, instanceListViewReader)

void ListViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* listView = dynamic_cast<ui::ListView*>(widget);
    VL_RETURN_IF(!listView, , "a list view reader needs a list view");
    ScrollViewReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    // Replaces the direction the scroll view step has just set from the same key. The defaults
    // differ: without the key that step falls back to 1, and the list ends with 2.
    listView->setDirection(directionOf(json.getFloatValue_json(options, "direction", 2.0f)));
    listView->setGravity(enumOf(json.getIntValue_json(options, "gravity", 3), ui::LISTVIEW_GRAVITY_CENTER_VERTICAL));
    listView->setItemsMargin(json.getFloatValue_json(options, "itemMargin"));
}

void ListViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    auto* listView = dynamic_cast<ui::ListView*>(widget);
    VL_RETURN_IF(!listView || !loader || !options, , "a list view reader needs a list view and its options");
    ScrollViewReader::setPropsFromBinary(widget, loader, options);
    forEachChild(loader, options, [&](const stExpStudioNode&, const std::string& key, const std::string& value) {
        if (key == "direction") {
            listView->setDirection(enumOf(valueToInt(value), ui::SCROLLVIEW_DIR_BOTH));
        } else if (key == "gravity") {
            listView->setGravity(enumOf(valueToInt(value), ui::LISTVIEW_GRAVITY_CENTER_VERTICAL));
        } else if (key == "itemMargin") {
            listView->setItemsMargin(valueToFloat(value));
        }
    });
}

}  // namespace vela::extension
