// The pop-up menu a social view shows through the menu manager, as a test
// finds its items to tap them.
#pragma once

#include "cocoa/VLArray.h"
#include "tips/PopupMenuManager.h"

#include <vector>

namespace vela::test {

// The items of the menu shown, top to bottom; none while no menu is shown.
inline std::vector<VLMenuItem*> shownMenuItems()
{
    std::vector<VLMenuItem*> items;
    PopupMenuLayer* layer = PopupMenuManager::sharedPopupMenuManager()->currentLayer();
    VLArray* children = layer && layer->getParent() ? layer->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* menu = dynamic_cast<ExtendMenu*>(children->objectAtIndex(i));
        for (unsigned int j = 0; menu && j < menu->getChildrenCount(); ++j) {
            if (auto* item = dynamic_cast<VLMenuItem*>(menu->getChildren()->objectAtIndex(j))) {
                items.push_back(item);
            }
        }
    }
    return items;
}

}  // namespace vela::test
