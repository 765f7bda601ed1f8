/*
 * Collects the panels visited during a picture's draw and draws them together afterwards. The
 * opening node's visit sets the shared s_open pointer, defer adds panels to that pass while it is
 * set, and the pass's own visit clears it, draws the list and releases it. This needs the opening
 * node visited before the panels and the pass after them, which the z orders given in showOn
 * arrange.
 */
#include "battle/view/SoldierCountPass.h"

#include "cocoa/VLArray.h"
#include "math/VLGLMatrix.h"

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
    // Called by the pass's destructor, because the picture may still hold this node then; its
    // visit does nothing afterwards.
    void drop() { pass = nullptr; }

private:
    SoldierCountPass* pass;  // null once the pass is gone
};

SoldierCountPass* SoldierCountPass::showOn(VLNode* picture, int unitsZ)
{
    SoldierCountPass* pass = vela::vlCreate<SoldierCountPass>();
    // The reference from new is the pass's own, beside the one the picture takes, and the
    // destructor gives it back.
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
    // Drops panels left over when the closing visit did not come since the last opening, so none
    // is drawn with an old matrix.
    forget();
    s_open = this;
}

void SoldierCountPass::forget()
{
    // Another pass may be the open one by now, and it must stay open.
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
    // The push and pop leave the caller's model-view as it was; only the copy in the entry
    // includes the panel's transform.
    vela::kmGLPushMatrix();
    panel->transform();
    Waiting entry{panel, {}};
    vela::kmGLGetMatrix(vela::kmGLModelViewMode, &entry.modelView);
    vela::kmGLPopMatrix();
    panel->retain();
    s_open->waiting.push_back(entry);
    return true;
}

void SoldierCountPass::visit()
{
    // Closed before drawing, so that a panel visited during the draw draws itself instead of
    // growing the list being walked.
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
    // The panels lie all over memory, out of the cache since their units'
    // visits: while one draws, those after it are asked for a step deeper
    // each (the panel, its children's list, their slots, the children).
    const auto fetchAhead = [this](size_t at) __attribute__((always_inline))
    {
        // For at = 0 this asks for panel 1's children, panel 2's child slots and panel 3 itself;
        // past the end it gives null.
        const auto panelAt = [this](size_t k) { return k < waiting.size() ? waiting[k].panel : nullptr; };
        if (VLNode* next = panelAt(at + 1); next != nullptr && next->VLNode::getChildren() != nullptr) {
            for (const vela::VLObject* child : *next->VLNode::getChildren()) {
                __builtin_prefetch(child);
                __builtin_prefetch(reinterpret_cast<const char*>(child) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(child) + 128);
                __builtin_prefetch(reinterpret_cast<const char*>(child) + 192);
            }
        }
        if (VLNode* later = panelAt(at + 2); later != nullptr && later->VLNode::getChildren() != nullptr) {
            __builtin_prefetch(later->VLNode::getChildren()->begin());
        }
        if (const VLNode* last = panelAt(at + 3)) {
            __builtin_prefetch(last);
            __builtin_prefetch(reinterpret_cast<const char*>(last) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(last) + 128);
            __builtin_prefetch(reinterpret_cast<const char*>(last) + 192);
        }
    };
    for (size_t at = 0; at < waiting.size(); ++at) {
        const Waiting& entry = waiting[at];
        fetchAhead(at);
        vela::kmGLPushMatrix();
        vela::kmGLLoadMatrix(&entry.modelView);
        // The panel's own visit is not called here, so its children are put in z order first.
        entry.panel->sortAllChildren();
        if (vela::VLArray* children = entry.panel->getChildren()) {
            for (vela::VLObject* child : *children) {
                // Only the children are visited: the loaded matrix already holds the panel's
                // transform, and visiting the panel would apply it twice.
                static_cast<VLNode*>(child)->visit();
            }
        }
        vela::kmGLPopMatrix();
    }
}
