#pragma once

namespace vela {
class VLNode;
}
class CBattleTalkLayer;
class CloudLayer;
class GuideMaskLayer;

// The layers over a battle's map that its story script and its map ask
// for: the dense fog (z-order 1, only on maps that have it), the story talk
// (z-order 3) and the tutorial's guide mask (on top, one at a time). The
// battle's root layer keeps one, builds it on itself when the battle is set
// up and hands the script's talk and mask calls to it. Main thread only.
//
//     overlays.build(rootLayer, map.hascloud(), storyScript != nullptr);
//     overlays.getTalkLayer()->setTalkId(7);         // BattleScriptStage::setTalkId
//     overlays.addGuideMask(640, 360, 80);           // BattleScriptStage::addGuideMask
//     overlays.advanceStoryTalk();                   // BattleRoot::advanceStoryTalk
//     overlays.clear();                              // finishWar
class BattleOverlays {
public:
    static constexpr int kCloudZ = 1;
    static constexpr int kTalkZ = 3;
    static constexpr int kGuideMaskZ = 2147483647;

    BattleOverlays() = default;
    ~BattleOverlays();
    BattleOverlays(const BattleOverlays&) = delete;
    BattleOverlays& operator=(const BattleOverlays&) = delete;

    // Replaces what an earlier build made. `root` outlives the overlays or
    // clears them first. False when the fog of a map that has it, or the
    // talk a story needs, cannot be made (what could be made stays).
    bool build(vela::VLNode* root, bool hasCloud, bool needsTalk);
    // Takes every overlay off the root.
    void clear();

    // Null before build (and the fog on maps without it).
    CBattleTalkLayer* getTalkLayer() const { return talk; }
    CloudLayer* getCloudLayer() const { return cloud; }
    GuideMaskLayer* getGuideMask() const { return mask; }

    // A touch moves the story talk on.
    void advanceStoryTalk();
    // A new mask in place of the last; none before build.
    void addGuideMask(float x, float y, float radius);
    void removeGuideMask();

private:
    // Not retained: the root keeps its overlays (the battle's root layer
    // holds them as a member), and a retain would keep it alive for ever.
    vela::VLNode* root = nullptr;
    CBattleTalkLayer* talk = nullptr;  // retained, children of the root
    CloudLayer* cloud = nullptr;
    GuideMaskLayer* mask = nullptr;
};
