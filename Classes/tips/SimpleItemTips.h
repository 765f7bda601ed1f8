#pragma once

#include "tips/BaseTips.h"

namespace pb {
class GoodsTemplateDef;
}

// The floating tip of a goods template the player need not own (a reward, a
// shop item, a stage's drop): the name in its quality colour, a fashion
// piece's attribute bonuses, the description; or any title and text in the
// same frame. Texts are shown as given and cut at their fixed areas; the
// tips keeps no template. Main thread only.
//
//     TipsManager::showTips(SimpleItemTips::create(goods), point, true);
class SimpleItemTips : public BaseTips {
public:
    static SimpleItemTips* create(const pb::GoodsTemplateDef* goods);
    static SimpleItemTips* create(const char* title, const char* content);

    using BaseTips::init;
    virtual bool init(const pb::GoodsTemplateDef* goods);
    virtual bool init(const char* title, const char* content);

private:
    // The background, the top band and the title block; the block, or null when it could not be made.
    BaseTipsBlock* addFrame(const vela::vlColor3B& titleColor);
    BaseTipsBlock* addBlock(const vela::vlColor3B& color, int fontSize, const vela::VLSize& size,
                            const vela::VLPoint& offset, vela::VLTextAlignment hAlign);
    // The description's block, anchored at its top.
    BaseTipsBlock* addDescription();
};
