#pragma once

#include "base/BaseButton.h"
#include "base_nodes/VLNode.h"

#include <vector>

// A tab: a button whose pressed image is its selected look; a selected
// (toggled) tab takes no touches.
class BaseTab : public BaseButton {
public:
    static BaseTab* create(const char* normalFile, const char* selectedFile, vela::VLObject* owner,
                           VLTouchListener listener, int touchPriority);
};

// How a group lays its tabs out: a column going up, or a row going right.
enum TAB_DIRECTION {
    TAB_DIRECTION_VERTICAL = 0,
    TAB_DIRECTION_HORIZONTAL = 1,
};

// A group's handlers, taking a tab.
using TabListener = std::function<void(vela::VLObject* tab)>;

// A row or column of tabs of one size of which exactly one is selected once
// one is appended. A touch released on another tab selects it and tells the
// switch handler; a touch released on a grey tab tells the grey-tab handler
// with the tab selected before and changes nothing. Appending selects
// without telling: in a column the tab appended last, in a row the first.
// The handlers' owner is not retained; the group holds itself, the owner
// and the tab while a handler runs. Main thread only.
//
//     BaseTabGroup* tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
//     tabs->appendTab(BaseTab::create("ui/tab.png", "ui/tab_on.png", nullptr, nullptr, priority), 4);
//     tabs->addSwitchTabHandler(this, [this](vela::VLObject* tab) { showTab(tab); });
class BaseTabGroup : public vela::VLNode {
public:
    ~BaseTabGroup() override;
    static BaseTabGroup* create(TAB_DIRECTION direction);

    using VLNode::init;
    virtual bool init(TAB_DIRECTION direction);
    void appendTab(BaseTab* tab, float gap);
    void addSwitchTabHandler(vela::VLObject* owner, TabListener switchHandler);
    void addHandleTabEventListener(vela::VLObject* owner, TabListener switchHandler, TabListener grayHandler);
    // Selects the tab and tells the switch handler, unless it is selected already.
    void setToggleTab(BaseTab* tab);
    // The first tab of that node tag, in the order of appending; none changes nothing.
    void setToggleTabByTabTag(int tag);
    BaseTab* getCurrentTab() const { return current; }
    const std::vector<BaseTab*>& getTabs() const { return tabs; }

    void onTouchTabHandler(vela::VLObject* sender, VLTouchEventType event);

private:
    // Untoggles the current tab and toggles this one, telling nobody.
    void select(BaseTab* tab);
    void tell(const ViewCallback<void(vela::VLObject*)>& handler, BaseTab* tab);

    std::vector<BaseTab*> tabs;  // retained
    BaseTab* current = nullptr;
    TAB_DIRECTION direction = TAB_DIRECTION_VERTICAL;
    ViewCallback<void(vela::VLObject*)> switchHandler;
    ViewCallback<void(vela::VLObject*)> grayHandler;
};
