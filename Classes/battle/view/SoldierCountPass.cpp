#include "battle/view/SoldierCountPass.h"

#include "cocoa/VLAffineTransform.h"
#include "cocoa/VLArray.h"
#include "math/VLGLMatrix.h"

#include <algorithm>
#include <cfloat>
#include <climits>

using vela::VLNode;

SoldierCountPass* SoldierCountPass::s_open = nullptr;

// The node before the units that opens its pass.
class SoldierCountPass::Opening : public VLNode {
public:
    explicit Opening(SoldierCountPass* pass) : pass(pass) {}
    void visit() override
    {
        if (pass != nullptr && isVisible()) {
            pass->open();
        }
    }
    void drop() { pass = nullptr; }

private:
    SoldierCountPass* pass;  // null once the pass is gone
};

SoldierCountPass* SoldierCountPass::showOn(VLNode* picture, int unitsZ)
{
    SoldierCountPass* pass = vela::vlCreate<SoldierCountPass>();
    pass->opening = new Opening(pass);
    pass->opening->init();
    picture->addChild(pass->opening, unitsZ - 1);
    picture->addChild(pass, unitsZ + 1);
    return pass;
}

void SoldierCountPass::hide()
{
    opening->removeFromParent();
    removeFromParent();
    forget();
}

SoldierCountPass::~SoldierCountPass()
{
    forget();
    opening->drop();
    vela::vlReleaseNull(opening);
}

void SoldierCountPass::open()
{
    forget();
    s_open = this;
}

void SoldierCountPass::forget()
{
    if (s_open == this) {
        s_open = nullptr;
    }
    for (const Waiting& panel : waiting) {
        panel.panel->release();
    }
    waiting.clear();
}

bool SoldierCountPass::defer(VLNode* panel)
{
    if (s_open == nullptr) {
        return false;
    }
    vela::kmGLPushMatrix();
    panel->transform();
    Waiting entry{panel, {}};
    vela::kmGLGetMatrix(vela::kmGLModelViewMode, &entry.modelView);
    vela::kmGLPopMatrix();
    panel->retain();
    s_open->waiting.push_back(entry);
    return true;
}

namespace {

// The panel's children from `from` on, at the panel's place.
void visitPanelChildren(VLNode* panel, const vela::kmMat4& modelView, unsigned int from, unsigned int to)
{
    vela::VLArray* children = panel->getChildren();
    const unsigned int end = children != nullptr ? std::min(to, children->count()) : 0;
    for (unsigned int i = from; i < end; ++i) {
        vela::kmGLPushMatrix();
        vela::kmGLLoadMatrix(&modelView);
        static_cast<VLNode*>(children->objectAtIndex(i))->visit();
        vela::kmGLPopMatrix();
    }
}

// What the panel's children cover, in eye space.
vela::VLRect placeOf(VLNode* panel, const vela::kmMat4& modelView)
{
    float left = FLT_MAX;
    float bottom = FLT_MAX;
    float right = -FLT_MAX;
    float top = -FLT_MAX;
    if (vela::VLArray* children = panel->getChildren()) {
        for (vela::VLObject* child : *children) {
            const vela::VLRect box = static_cast<VLNode*>(child)->boundingBox();
            left = std::min(left, box.getMinX());
            bottom = std::min(bottom, box.getMinY());
            right = std::max(right, box.getMaxX());
            top = std::max(top, box.getMaxY());
        }
    }
    if (left > right) {
        return vela::VLRect();
    }
    const float* m = modelView.mat;
    return vela::VLRectApplyAffineTransform(vela::VLRect(left, bottom, right - left, top - bottom),
                                            vela::VLAffineTransform{m[0], m[1], m[4], m[5], m[12], m[13]});
}

}  // namespace

void SoldierCountPass::visit()
{
    if (s_open == this) {
        s_open = nullptr;
    }
    if (isVisible()) {
        drawWaiting();
    }
    forget();
}

void SoldierCountPass::drawWaiting()
{
    // A panel's picture (its first child) draws at once, the rest of it
    // (its number) later with the others', unless a later panel covers it:
    // then the numbers waiting draw first, so that overlapping panels cover
    // each other as drawn one by one.
    std::vector<const Waiting*> numbers;
    std::vector<vela::VLRect> covered;
    const auto drawNumbers = [&] {
        for (const Waiting* entry : numbers) {
            visitPanelChildren(entry->panel, entry->modelView, 1, UINT_MAX);
        }
        numbers.clear();
        covered.clear();
    };
    for (const Waiting& entry : waiting) {
        entry.panel->sortAllChildren();
        const vela::VLRect place = placeOf(entry.panel, entry.modelView);
        if (std::any_of(covered.begin(), covered.end(),
                        [&](const vela::VLRect& box) { return box.intersectsRect(place); })) {
            drawNumbers();
        }
        visitPanelChildren(entry.panel, entry.modelView, 0, 1);
        numbers.push_back(&entry);
        covered.push_back(place);
    }
    drawNumbers();
}
