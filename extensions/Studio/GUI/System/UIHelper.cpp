/*
 * Finds widgets by tag, name, action tag or relative name. The first three share one recursive
 * search and differ in the test they hand it, while the relative name lookup checks direct
 * children only.
 */
#include "Studio/GUI/System/UIHelper.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"

#include <cstring>

namespace vela::ui {

namespace {
// Tests the root before its children and finishes each child's subtree before the next, so with
// duplicates the earliest in that order wins. The cast is unchecked: getChildren() must hold
// widgets only.
template <typename Match>
Widget* seek(Widget* root, Match match)
{
    if (!root) {
        return nullptr;
    }
    if (match(root)) {
        return root;
    }
    for (VLObject* child : *root->getChildren()) {
        if (Widget* found = seek(static_cast<Widget*>(child), match)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

Widget* UIHelper::seekWidgetByTag(Widget* root, int tag)
{
    return seek(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* UIHelper::seekWidgetByName(Widget* root, const char* name)
{
    VL_RETURN_NULL_IF(!name, "no name");
    return seek(root, [name](Widget* w) { return std::strcmp(w->getName(), name) == 0; });
}

Widget* UIHelper::seekActionWidgetByActionTag(Widget* root, int tag)
{
    return seek(root, [tag](Widget* w) { return w->getActionTag() == tag; });
}

Widget* UIHelper::seekWidgetByRelativeName(Widget* root, const char* name)
{
    if (!root) {
        return nullptr;
    }
    VL_RETURN_NULL_IF(!name, "no name");
    for (VLObject* object : *root->getChildren()) {
        auto* child = static_cast<Widget*>(object);
        RelativeLayoutParameter* parameter = child->getRelativeLayoutParameter();
        // Children without a relative parameter are skipped; if two share a name, the first in the
        // list is returned.
        if (parameter && std::strcmp(parameter->getRelativeName(), name) == 0) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace vela::ui
