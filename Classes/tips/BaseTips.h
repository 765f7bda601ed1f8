#pragma once

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"

// A row of a tips stack that nudges itself once the stack has placed it:
// offset() adds its displacement to the position the layout gave it.
class ITips {
public:
    virtual void offset() = 0;

protected:
    ~ITips() = default;

    // (0, 0) until the row sets it.
    vela::VLPoint displacement;
};

// The floating tips built in code: a vertical stack of rows (text blocks,
// separator lines, empty spacers) on a background, kTipsWidth wide and as
// tall as its rows, with no margins or gaps. After each fresh layout every
// ITips row applies its offset once. Builders add their rows, then call
// updateSize once; the tips manager shows and removes it. Main thread only.
//
//     BaseTips* tips = BaseTips::create();
//     tips->addChild(BaseTipsBlock::create(vlWHITE, 28, VLSize(264, 32), VLPoint(42, 4), kVLTextAlignmentCenter,
//                                          kVLVerticalTextAlignmentCenter));
//     tips->addSeperateLine();
//     tips->updateSize();
class BaseTips : public vela::ui::Layout {
public:
    static constexpr float kTipsWidth = 354;

    static BaseTips* create();

    bool init() override;
    void doLayout() override;
    virtual void updateSize();

    void addSeperateLine();
    // The sum of the rows' heights; 0 for none.
    float getTotalHeight();
};

// A fixed-size text area of the stack: its size does not follow its text,
// which wraps inside it and is cut at its edge.
class BaseTipsBlock : public vela::ui::Label, public ITips {
public:
    static BaseTipsBlock* create(const vela::vlColor3B& color, int fontSize, const vela::VLSize& size,
                                 const vela::VLPoint& offset, vela::VLTextAlignment hAlign,
                                 vela::VLVerticalTextAlignment vAlign);

    using Label::init;
    virtual bool init(const vela::vlColor3B& color, int fontSize, const vela::VLSize& size, const vela::VLPoint& offset,
                      vela::VLTextAlignment hAlign, vela::VLVerticalTextAlignment vAlign);
    void offset() override;
};

// The separator line between the stack's parts, at its image's own size.
class BaseTipsSeperateLine : public vela::ui::ImageView {
public:
    static constexpr const char* kImage = "PopupTipsView/seperator.png";

    static BaseTipsSeperateLine* create();
    bool init() override;
};

// An empty row that takes the room its builder sets; anchored at its top centre.
class BaseTipsPlaceholder : public vela::ui::Widget {
public:
    static BaseTipsPlaceholder* create();
    bool init() override;
};
