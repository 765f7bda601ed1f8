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
    for (const Waiting& entry : waiting) {
        vela::kmGLPushMatrix();
        vela::kmGLLoadMatrix(&entry.modelView);
        entry.panel->sortAllChildren();
        if (vela::VLArray* children = entry.panel->getChildren()) {
            for (vela::VLObject* child : *children) {
                static_cast<VLNode*>(child)->visit();
            }
        }
        vela::kmGLPopMatrix();
    }
}
