/*
 * Builds a vertical stack of tips rows and keeps each row's own displacement intact through
 * repeated layouts. A builder adds the rows first and then has the stack's size computed from
 * their heights; adding a row later does not update that size. At layout time the base class
 * places the rows, and those that are ITips then shift themselves from the place they were given.
 */
#include "tips/BaseTips.h"

#include "cocoa/VLArray.h"

using namespace vela;

BaseTips* BaseTips::create()
{
    return vlCreate<BaseTips>();
}

bool BaseTips::init()
{
    if (!Layout::init()) {
        return false;
    }
    setLayoutType(ui::LAYOUT_LINEAR_VERTICAL);
    // Makes the size set in updateSize count, instead of one taken from the content.
    ignoreContentAdaptWithSize(false);
    return true;
}

void BaseTips::doLayout()
{
    // Offsets go onto freshly computed positions only, so never twice onto one.
    const bool dirty = doLayoutDirty;
    Layout::doLayout();
    if (!dirty) {
        return;
    }
    // A row placed at (177, 300) with displacement (42, 4) ends at (219, 304), and stays there
    // until the next dirty layout places it afresh.
    for (VLObject* child : *getChildren()) {
        if (auto* row = dynamic_cast<ITips*>(child)) {
            row->offset();
        }
    }
}

void BaseTips::updateSize()
{
    setSize(VLSize(kTipsWidth, getTotalHeight()));
}

void BaseTips::addSeperateLine()
{
    if (BaseTipsSeperateLine* line = BaseTipsSeperateLine::create()) {
        addChild(line);
    }
}

float BaseTips::getTotalHeight()
{
    float height = 0;
    for (VLObject* child : *getChildren()) {
        // The cast is unchecked, so every child must be a widget. Rows of 32 and 50 give 82.
        height += static_cast<ui::Widget*>(child)->getSize().height;
    }
    return height;
}

BaseTipsBlock* BaseTipsBlock::create(const vlColor3B& color, int fontSize, const VLSize& size, const VLPoint& offset,
                                     VLTextAlignment hAlign, VLVerticalTextAlignment vAlign)
{
    return vlCreate<BaseTipsBlock>(color, fontSize, size, offset, hAlign, vAlign);
}

bool BaseTipsBlock::init(const vlColor3B& color, int fontSize, const VLSize& size, const VLPoint& offset,
                         VLTextAlignment hAlign, VLVerticalTextAlignment vAlign)
{
    if (!Label::init()) {
        return false;
    }
    setFontSize(fontSize);
    ignoreContentAdaptWithSize(false);
    setSize(size);
    setTextAreaSize(size);
    setColor(color);
    setTextHorizontalAlignment(hAlign);
    setTextVerticalAlignment(vAlign);
    displacement = offset;
    return true;
}

void BaseTipsBlock::offset()
{
    setPosition(getPosition() + displacement);
}

BaseTipsSeperateLine* BaseTipsSeperateLine::create()
{
    return vlCreate<BaseTipsSeperateLine>();
}

bool BaseTipsSeperateLine::init()
{
    if (!ImageView::init()) {
        return false;
    }
    loadTexture(kImage, ui::UI_TEX_TYPE_LOCAL);
    return true;
}

BaseTipsPlaceholder* BaseTipsPlaceholder::create()
{
    return vlCreate<BaseTipsPlaceholder>();
}

bool BaseTipsPlaceholder::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(VLPoint(0.5f, 1));
    return true;
}
