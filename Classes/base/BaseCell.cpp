/*
 * Both init overloads end in the same background pointer, and pictures are placed through it
 * whether the cell made that widget or was given it. The wraps flag marks the difference: a
 * wrapped widget is not a child of the cell, so visibility, touch state and listeners have to be
 * passed on to it by hand. An init must have succeeded before the other methods run, since several
 * of them use background unchecked.
 */
#include "base/BaseCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "manager/ViewManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

using namespace vela;

BaseCell::~BaseCell()
{
    // Only a wrapped widget was retained by init; an own image view is held by the cell as its
    // parent and needs no release here.
    if (wraps && background) {
        // The wrapped widget may outlive the cell: it must not call back into it.
        TouchRelay::listen(background, nullptr, nullptr);
        background->release();
    }
}

bool BaseCell::init(const char* backgroundFile)
{
    if (!Widget::init()) {
        return false;
    }
    wraps = false;
    image = nullptr;
    ui::ImageView* view = ui::ImageView::create();
    view->loadTexture(backgroundFile);
    addChild(view);
    background = view;
    ignoreContentAdaptWithSize(false);
    setSize(view->getSize());
    return true;
}

bool BaseCell::init(ui::Widget* wrapped)
{
    VL_RETURN_FALSE_IF(!wrapped, "no widget to wrap");
    if (!Widget::init()) {
        return false;
    }
    wraps = true;
    image = nullptr;
    // Held so that the cell never reaches a widget its layout has let go.
    wrapped->retain();
    background = wrapped;
    // A layout's image takes its picture's size; kept as the widget's own size once it no longer follows it.
    const VLSize shown = background->getSize();
    background->ignoreContentAdaptWithSize(false);
    background->setSize(shown);
    ignoreContentAdaptWithSize(false);
    setSize(background->getSize());
    setPosition(background->getPosition());
    return true;
}

void BaseCell::setBackground(const char* file)
{
    auto* view = dynamic_cast<ui::ImageView*>(background);
    VL_RETURN_IF(!view, , "the cell's background is no image view for %s", file ? file : "(null)");
    view->loadTexture(file);
}

void BaseCell::setResource(const char* file)
{
    // Set before the picture is tried, so a cell given a null or unloadable file still counts as
    // taken until clearCell.
    inUse = true;
    removeImage();
    VLSprite* sprite = file ? VLSprite::create(file) : nullptr;
    if (!sprite) {
        return;
    }
    // A 100 x 100 cell gives its picture a box of 92 x 92.
    ViewManager::autoFit(sprite, VLSize(getSize().width - kImageInset, getSize().height - kImageInset));
    background->addNode(sprite);
    image = sprite;
}

void BaseCell::removeImage()
{
    // Through the widget, which lists its nodes apart from its children.
    if (image && image->getParent() == background) {
        background->removeNode(image);
    } else if (image && image->getParent()) {
        image->removeFromParent();
    }
    image = nullptr;
}

void BaseCell::clearCell()
{
    removeImage();
    inUse = false;
}

void BaseCell::addTouchEventListener(VLObject* owner, WidgetTouchListener touched)
{
    if (!wraps) {
        TouchRelay::listen(this, owner, std::move(touched));
        return;
    }
    listener = {owner, std::move(touched)};
    // The lambda keeps a bare pointer to the cell, which is why the destructor has to clear the
    // background's listener.
    TouchRelay::listen(background, this,
                       [this](VLObject*, ui::TouchEventType event) { listener.send(this, this, event); });
}

void BaseCell::removeTouchEventListener()
{
    if (wraps) {
        listener = {};
    }
    TouchRelay::listen(this, nullptr, nullptr);
}

void BaseCell::setTouchEnabled(bool enabled)
{
    if (wraps) {
        background->setTouchEnabled(enabled);
    }
    Widget::setTouchEnabled(enabled);
}

void BaseCell::setVisible(bool visible)
{
    if (wraps) {
        background->setVisible(visible);
    }
    Widget::setVisible(visible);
}

const VLPoint& BaseCell::getTouchStartPos() const
{
    // Touches on a wrapping cell land on the wrapped widget, so that is where their start is
    // recorded.
    return wraps ? background->getTouchStartPos() : Widget::getTouchStartPos();
}
