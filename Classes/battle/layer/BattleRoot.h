#pragma once

namespace pb {
class PveMap;
}
namespace vela {
class VLNode;
}
class CMapLayer;

// What the battle's HUD and touch input ask of the battle's root layer,
// which implements it: the mode, whether the battle runs, the map, the
// PVE level, the count-down view, the story talk and the server-tick pace.
// Main thread only.
class BattleRoot {
public:
    virtual ~BattleRoot() = default;

    // The node the root's layers are children of (the pause layer goes there).
    virtual vela::VLNode* getRootNode() = 0;
    // A pb::BattleMode value.
    virtual unsigned int getBattleMode() const = 0;
    virtual bool getIsStart() const = 0;
    virtual bool isBattleOver() const = 0;
    virtual CMapLayer* getMapLayer() const = 0;
    // The PVE level of a story or robot battle, or null.
    virtual const pb::PveMap* getPveMapInfo() const = 0;
    // The count-down view and its touch priority (the star panel sits on it); null when none.
    virtual vela::VLNode* getTimeDownView() const = 0;
    virtual int getTimeDownViewTouchPriority() const = 0;
    // Seconds of display time per server tick of an offline battle.
    virtual void setCurrentGameSpeed(float interval) = 0;
    // A touch began at a map point (the map's own touch handling).
    virtual void mapTouchBegan(float x, float y) = 0;
    // A touch after the start advances the story talk, if any.
    virtual void advanceStoryTalk() = 0;
    // The opening's guide tip was confirmed: the battle starts.
    virtual void onTipsComplete() = 0;

    // The modes and levels the HUD and the touch input tell apart.
    int pveChapter() const;
    int pveSection() const;
    bool isRankSports() const;
    bool isCorpseLevel() const;
};
