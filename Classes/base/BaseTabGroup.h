#pragma once

#include "base/BaseButton.h"
#include "base_nodes/VLNode.h"

#include <vector>

// A tab: a button whose pressed image is its selected look; a selected
// (toggled) tab takes no touches.
class BaseTab : public BaseButton {
public:
    static BaseTab* create(const char* normalFile, const char* selectedFile, vela::VLObject* target,
                           SEL_VLTouchEvent listener, int touchPriority);
};

// How a group lays its tabs out: a column going up, or a row going right.
enum TAB_DIRECTION {
    TAB_DIRECTION_VERTICAL = 0,
    TAB_DIRECTION_HORIZONTAL = 1,
};

// A group's handlers: a member of the target taking a tab.
typedef void (vela::VLObject::*SEL_TabEvent)(vela::VLObject* tab);
#define tabeventselector(member) static_cast<SEL_TabEvent>(&member)

// A row or column of tabs of one size of which exactly one is selected once
// one is appended. A touch released on another tab selects it and tells the
// switch handler; a touch released on a grey tab tells the grey-tab handler
// with the tab selected before and changes nothing. Appending selects
// without telling: in a column the tab appended last, in a row the first.
// The handler target is not retained. Main thread only.
//
//     BaseTabGroup* tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
//     tabs->appendTab(BaseTab::create("ui/tab.png", "ui/tab_on.png", nullptr, nullptr, priority), 4);
//     tabs->addSwitchTabHander(this, tabeventselector(Panel::onTab));
class BaseTabGroup : public vela::VLNode {
public:
    ~BaseTabGroup() override;
    static BaseTabGroup* create(TAB_DIRECTION direction);

    using VLNode::init;
    virtual bool init(TAB_DIRECTION direction);
    void appendTab(BaseTab* tab, float gap);
    void addSwitchTabHander(vela::VLObject* target, SEL_TabEvent switchHandler);
    void addHandleTabEventListener(vela::VLObject* target, SEL_TabEvent switchHandler, SEL_TabEvent grayHandler);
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
    void tell(SEL_TabEvent handler, BaseTab* tab);

    std::vector<BaseTab*> tabs;  // retained
    BaseTab* current = nullptr;
    TAB_DIRECTION direction = TAB_DIRECTION_VERTICAL;
    vela::VLObject* handlerTarget = nullptr;
    SEL_TabEvent switchHandler = nullptr;
    SEL_TabEvent grayHandler = nullptr;
};
