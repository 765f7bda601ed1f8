/*
 * Lays tabs out in a line and routes their touches to the group's two handlers. Appending a tab
 * places it, retains it and hooks its touches to onTouchTabHandler. From there a released touch
 * goes to the grey handler or through select to the switch handler. Calls from code take the same
 * path by way of setToggleTab, and both selecting and telling stay in one private method each.
 */
#include "base/BaseTabGroup.h"

#include "cocoa/VLKeepAlive.h"

using namespace vela;

BaseTab* BaseTab::create(const char* normalFile, const char* selectedFile, VLObject* owner, VLTouchListener listener,
                         int touchPriority)
{
    auto* tab = new BaseTab();
    return vlAutoreleasedIfInit(tab, tab->init(normalFile, selectedFile, owner, std::move(listener), touchPriority));
}

BaseTabGroup::~BaseTabGroup()
{
    // Pairs with the retain in appendTab; current has no retain of its own, so it is not released
    // here.
    for (BaseTab* tab : tabs) {
        tab->release();
    }
}

BaseTabGroup* BaseTabGroup::create(TAB_DIRECTION direction)
{
    auto* group = new BaseTabGroup();
    return vlAutoreleasedIfInit(group, group->init(direction));
}

bool BaseTabGroup::init(TAB_DIRECTION tabDirection)
{
    if (!VLNode::init()) {
        return false;
    }
    direction = tabDirection;
    current = nullptr;
    return true;
}

void BaseTabGroup::appendTab(BaseTab* tab, float gap)
{
    if (!tab) {
        return;
    }
    // Counted before the tab is pushed, so it is the new tab's place: with a width of 100 and a
    // gap of 4 a row lands at x 0, 104 and 208. The sum uses only this tab's size and gap, so they
    // have to match the earlier ones for even spacing.
    const float n = static_cast<float>(tabs.size());
    const VLSize size = tab->getContentSize();
    tab->setPosition(direction == TAB_DIRECTION_VERTICAL ? VLPoint(0, (size.height + gap) * n)
                                                         : VLPoint((size.width + gap) * n, 0));
    tab->addTouchEventListener(this,
                               [this](VLObject* sender, VLTouchEventType type) { onTouchTabHandler(sender, type); });
    tab->retain();
    tabs.push_back(tab);
    addChild(tab);
    if (direction == TAB_DIRECTION_VERTICAL || tabs.size() == 1) {
        select(tab);
    }
}

void BaseTabGroup::addSwitchTabHandler(VLObject* owner, TabListener handler)
{
    switchHandler = {owner, std::move(handler)};
}

void BaseTabGroup::addHandleTabEventListener(VLObject* owner, TabListener handler, TabListener grayTabHandler)
{
    switchHandler = {owner, std::move(handler)};
    grayHandler = {owner, std::move(grayTabHandler)};
}

void BaseTabGroup::select(BaseTab* tab)
{
    if (current) {
        current->setToggled(false);
    }
    current = tab;
    current->setToggled(true);
}

void BaseTabGroup::tell(const ViewCallback<void(VLObject*)>& handler, BaseTab* tab)
{
    // The handler may take the tab out of the group, so the tab is held until the call returns.
    VLKeepAlive alive(tab);
    handler.send(this, tab);
}

void BaseTabGroup::setToggleTab(BaseTab* tab)
{
    if (!tab || tab == current) {
        return;
    }
    // Selected before telling, so the handler already gets the new tab from getCurrentTab().
    // Greyness is not looked at here, so code can select a tab that a touch could not.
    select(tab);
    tell(switchHandler, tab);
}

void BaseTabGroup::setToggleTabByTabTag(int tag)
{
    for (BaseTab* tab : tabs) {
        if (tab->getTag() == tag) {
            setToggleTab(tab);
            return;
        }
    }
}

void BaseTabGroup::onTouchTabHandler(VLObject* sender, VLTouchEventType event)
{
    if (event != VL_TOUCH_EVENT_ENDED) {
        return;
    }
    auto* tab = dynamic_cast<BaseTab*>(sender);
    if (!tab) {
        return;
    }
    // Tested before select, so that a grey tab never replaces the current one by touch.
    if (tab->isGray()) {
        tell(grayHandler, current);
        return;
    }
    // A toggled tab takes no touches, so the sender is never the current one.
    select(tab);
    tell(switchHandler, tab);
}
