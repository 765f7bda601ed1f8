#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/TouchRelay.h"

// A grid or list cell: a background, either an image view of its own made
// from a file or a widget a layout already holds (wrapped: it stays in its
// own parent), and on it one resource picture scaled to fit 8 points inside
// the cell. It is in use from setResource to clearCell, which is what grid
// owners look at to find a free cell. A wrapping cell forwards the wrapped
// widget's touches to its listener with itself as the sender; the
// listener's owner is not retained, and is held while the listener runs.
// Main thread only.
//
//     BaseCell* cell = vlCreate<BaseCell>("ui/cell_bg.png");
//     cell->setResource("ui/ico/sword.png");
class BaseCell : public vela::ui::Widget {
public:
    static constexpr float kImageInset = 8;

    ~BaseCell() override;

    using Widget::init;
    virtual bool init(const char* backgroundFile);
    virtual bool init(vela::ui::Widget* wrapped);
    virtual bool isUsing() const { return inUse; }
    virtual void setResource(const char* file);
    virtual void setBackground(const char* file);
    virtual void clearCell();
    virtual void addTouchEventListener(vela::VLObject* owner, WidgetTouchListener listener);
    virtual void removeTouchEventListener();
    virtual vela::VLNode* getImage() const { return image; }

    void setVisible(bool visible) override;
    void setTouchEnabled(bool enabled) override;
    vela::ui::Widget* getBackground() const { return background; }
    const vela::VLPoint& getTouchStartPos() const;
    bool wrapsWidget() const { return wraps; }

private:
    void removeImage();

    vela::ui::Widget* background = nullptr;
    vela::VLNode* image = nullptr;
    bool inUse = false;
    bool wraps = false;
    ViewCallback<void(vela::VLObject*, vela::ui::TouchEventType)> listener;
};
