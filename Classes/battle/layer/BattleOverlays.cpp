/*
 * Puts the overlays on the root and takes them off again, each held by two references: the root's,
 * as its parent, and one kept here. putOn takes both and takeOff gives both up, passing over null
 * pointers, so clear may run repeatedly, as it does from build and the destructor.
 */
#include "battle/layer/BattleOverlays.h"

#include "base_nodes/VLNode.h"
#include "battle/layer/CloudLayer.h"
#include "battle/layer/ui/BattleTalkLayer.h"
#include "battle/layer/ui/GuideMaskLayer.h"

using namespace vela;

namespace {

// Takes the node off its parent and lets it go.
template <typename Node>
void takeOff(Node*& node)
{
    if (node != nullptr) {
        node->removeFromParent();
        vlReleaseNull(node);
    }
}

// The node on the root at that z-order, kept; null stays null.
template <typename Node>
Node* putOn(VLNode* root, Node* node, int z)
{
    if (node != nullptr) {
        node->retain();
        root->addChild(node, z);
    }
    return node;
}

}  // namespace

BattleOverlays::~BattleOverlays()
{
    clear();
}

bool BattleOverlays::build(VLNode* on, bool hasCloud, bool needsTalk)
{
    // Comes before the null check, so a build on a null root still drops the earlier overlays.
    clear();
    if (on == nullptr) {
        return false;
    }
    root = on;
    cloud = hasCloud ? putOn(root, CloudLayer::create(), kCloudZ) : nullptr;
    talk = putOn(root, CBattleTalkLayer::create(), kTalkZ);
    // A missing talk fails the build only if needsTalk is set; without it, talk may stay null,
    // which is why advanceStoryTalk tests it.
    return (cloud != nullptr || !hasCloud) && (talk != nullptr || !needsTalk);
}

void BattleOverlays::clear()
{
    takeOff(mask);
    takeOff(talk);
    takeOff(cloud);
    root = nullptr;
}

void BattleOverlays::advanceStoryTalk()
{
    if (talk != nullptr) {
        talk->talk(0);
    }
}

void BattleOverlays::addGuideMask(float x, float y, float radius)
{
    removeGuideMask();
    if (root != nullptr) {
        mask = putOn(root, GuideMaskLayer::create(x, y, radius), kGuideMaskZ);
    }
}

void BattleOverlays::removeGuideMask()
{
    takeOff(mask);
}
