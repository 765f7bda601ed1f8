/*
 * Routes touches from a layer into a tree of widgets under one root. A touch that begins is
 * offered to the tree from the front, and the widget it hits is retained in a map under the touch
 * ID. Later moves go straight to that widget without a new search, and an end or cancel takes the
 * claim out of the map before telling the widget.
 */
#include "Studio/GUI/System/UITouchGroup.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UIHelper.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::ui {

TouchGroup::~TouchGroup()
{
    // Each claim still in the map owns one reference, given back here.
    for (auto& claim : selectedWidgets) {
        claim.second->release();
    }
    vlReleaseNull(rootWidget);
}

TouchGroup* TouchGroup::create()
{
    auto* group = new TouchGroup();
    return vlAutoreleasedIfInit(group, group->init());
}

bool TouchGroup::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    // The group holds its own reference to the root, which the destructor releases.
    vlSetRetained(rootWidget, Widget::create());
    addChild(rootWidget);
    return true;
}

void TouchGroup::onEnter()
{
    setTouchMode(kVLTouchesOneByOne);
    setTouchEnabled(true);
    VLLayer::onEnter();
}

void TouchGroup::onExit()
{
    setTouchEnabled(false);
    VLLayer::onExit();
}

void TouchGroup::addWidget(Widget* widget)
{
    rootWidget->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget)
{
    rootWidget->removeChild(widget);
}

void TouchGroup::clear()
{
    rootWidget->removeAllChildren();
}

Widget* TouchGroup::getWidgetByTag(int tag)
{
    return rootWidget ? UIHelper::seekWidgetByTag(rootWidget, tag) : nullptr;
}

Widget* TouchGroup::getWidgetByName(const char* name)
{
    return rootWidget ? UIHelper::seekWidgetByName(rootWidget, name) : nullptr;
}

bool TouchGroup::checkTouchEvent(Widget* widget, VLTouch* touch, VLEvent* event)
{
    // A listener may free the widget, this group or any child. From the last
    // child: it is drawn on top.
    VLKeepAlive alive(this, widget);
    const bool claimedByChild = vlForEachStillListed(
        widget->getChildren(),
        [&](VLObject* child) { return checkTouchEvent(static_cast<Widget*>(child), touch, event); },
        VLWalkOrder::Backward);
    if (claimedByChild) {
        return true;
    }
    // Reached only when no child took the touch, so a parent gets it after everything drawn above
    // it. A widget may return true without being hit: that result goes up to the caller, but no
    // claim is stored.
    const bool began = widget->onTouchBegan(touch, event);
    if (widget->hitted()) {
        // Retain before releasing the old claim: if both are the same widget, the reverse order
        // could free it.
        widget->retain();
        // Adds a null entry for a new ID, filled just below, so an ID is in the map only while a
        // widget holds it.
        Widget*& claimed = selectedWidgets[touch->getID()];
        if (claimed) {
            claimed->release();
        }
        claimed = widget;
        return true;
    }
    return began;
}

bool TouchGroup::checkEventWidget(VLTouch* touch, VLEvent* event)
{
    // Claimed only when this touch hit a widget: a second finger on nothing
    // must not take over (and end) the first finger's press.
    checkTouchEvent(rootWidget, touch, event);
    // If touch 0 holds a widget and touch 1 hits nothing, ID 1 has no entry and the result is
    // false.
    return selectedWidgets.count(touch->getID()) > 0;
}

bool TouchGroup::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    return checkEventWidget(touch, event);
}

void TouchGroup::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    auto claim = selectedWidgets.find(touch->getID());
    if (claim == selectedWidgets.end()) {
        return;
    }
    Widget* widget = claim->second;
    VLKeepAlive alive(this, widget);  // a listener may end the claim
    widget->onTouchMoved(touch, event);
}

// Hands the map's reference to the caller, which must release the widget. Null means the touch has
// no claim.
Widget* TouchGroup::takeClaim(VLTouch* touch)
{
    auto claim = selectedWidgets.find(touch->getID());
    if (claim == selectedWidgets.end()) {
        return nullptr;
    }
    Widget* widget = claim->second;
    selectedWidgets.erase(claim);
    return widget;
}

void TouchGroup::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    if (Widget* widget = takeClaim(touch)) {
        // The claim is already erased, so if a listener drops the group, its destructor won't
        // release this widget a second time.
        VLKeepAlive alive(this);
        widget->onTouchEnded(touch, event);
        widget->release();
    }
}

void TouchGroup::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    if (Widget* widget = takeClaim(touch)) {
        VLKeepAlive alive(this);
        widget->onTouchCancelled(touch, event);
        widget->release();
    }
}

}  // namespace vela::ui
