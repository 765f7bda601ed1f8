#include "Studio/GUI/System/UITouchGroup.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UIHelper.h"
#include "cocoa/VLArray.h"

namespace vela::ui {

TouchGroup::~TouchGroup()
{
    if (_selectedWidgets) {
        _selectedWidgets->removeAllObjects();
    }
    vlReleaseNull(_selectedWidgets);
    vlReleaseNull(_rootWidget);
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
    vlSetRetained(_selectedWidgets, VLArray::create());
    vlSetRetained(_rootWidget, Widget::create());
    addChild(_rootWidget);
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
    _rootWidget->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget)
{
    _rootWidget->removeChild(widget);
}

void TouchGroup::clear()
{
    _rootWidget->removeAllChildren();
}

Widget* TouchGroup::getWidgetByTag(int tag)
{
    return _rootWidget ? UIHelper::seekWidgetByTag(_rootWidget, tag) : nullptr;
}

Widget* TouchGroup::getWidgetByName(const char* name)
{
    return _rootWidget ? UIHelper::seekWidgetByName(_rootWidget, name) : nullptr;
}

bool TouchGroup::checkTouchEvent(Widget* widget, VLTouch* touch, VLEvent* event)
{
    VLArray* children = widget->getChildren();
    // From the last child: it is drawn on top.
    for (unsigned int i = children->count(); i > 0; --i) {
        if (checkTouchEvent(static_cast<Widget*>(children->objectAtIndex(i - 1)), touch, event)) {
            return true;
        }
    }
    const bool began = widget->onTouchBegan(touch, event);
    if (widget->hitted()) {
        _selectedWidgets->addObject(widget);
        return true;
    }
    return began;
}

bool TouchGroup::checkEventWidget(VLTouch* touch, VLEvent* event)
{
    // Claimed only when this touch hit a widget: a second finger on nothing
    // must not take over (and end) the first finger's press.
    const unsigned int before = _selectedWidgets->count();
    checkTouchEvent(_rootWidget, touch, event);
    return _selectedWidgets->count() > before;
}

bool TouchGroup::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    return checkEventWidget(touch, event);
}

void TouchGroup::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    VLArray* widgets = VLArray::createWithArray(_selectedWidgets);
    for (VLObject* widget : *widgets) {
        static_cast<Widget*>(widget)->onTouchMoved(touch, event);
    }
}

void TouchGroup::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    const unsigned int count = _selectedWidgets->count();
    for (unsigned int i = 0; i < count && _selectedWidgets->count() > 0; ++i) {
        auto* widget = static_cast<Widget*>(_selectedWidgets->objectAtIndex(0));
        widget->retain();
        widget->onTouchEnded(touch, event);
        _selectedWidgets->removeObject(widget);
        widget->release();
    }
}

void TouchGroup::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    const unsigned int count = _selectedWidgets->count();
    for (unsigned int i = 0; i < count && _selectedWidgets->count() > 0; ++i) {
        auto* widget = static_cast<Widget*>(_selectedWidgets->objectAtIndex(0));
        widget->retain();
        _selectedWidgets->removeObject(widget);
        widget->onTouchCancelled(touch, event);
        widget->release();
    }
}

}  // namespace vela::ui
