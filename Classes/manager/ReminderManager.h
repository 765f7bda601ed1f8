#pragma once

#include "cocoa/VLObject.h"
#include "pb/draw_card.pb.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "seams/InstalledSeam.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <vector>

// What the red-dot conditions read of the player's data; the model's data
// singletons answer it (installed by the start-up). While nothing is
// installed every condition is false. Main thread only.
class ReminderSource : public InstalledSeam<ReminderSource> {
public:
    virtual ~ReminderSource() = default;
    virtual const pb::DrawCardRecord& drawCardRecord() const { return pb::DrawCardRecord::default_instance(); }
    // The server time in seconds.
    virtual int64_t nowTimeStamp() const { return 0; }
    virtual bool hasNewFashion() const { return false; }
    // Fashion-strengthening stones held, used-up items left out.
    virtual std::vector<const pb::CharacterGoodsItemDef*> fashionStrengthenStones() const { return {}; }
    virtual std::vector<const pb::CharacterGoodsItemDef*> equippedFashions() const { return {}; }
    // False for the background and foreground slots.
    virtual bool isFashionTypeCanStrengthen(const pb::CharacterGoodsItemDef&) const { return false; }
    // The item's "StrengthenLevel" property.
    virtual int strengthenLevel(const pb::CharacterGoodsItemDef&) const { return 0; }
    virtual const pb::FashionStrengthenLevelConfigDef* fashionStrengthenLevelConfig(int /*level*/) const
    {
        return nullptr;
    }
    virtual const pb::GoodsTemplateDef* goodsTemplate(int /*templateId*/) const { return nullptr; }
    virtual bool hasFriendRegardLogs() const { return false; }
    virtual bool isTodayChecked() const { return false; }
};

// The red-dot questions of the hall and its panels, and one notification,
// "UpdateRemindFlagState", for each of the data-change notifications it
// observes (from when the instance is first asked for while it lives).
// Nothing is cached: each answer reads the source. Main thread only.
class ReminderManager : public vela::VLObject {
public:
    static ReminderManager* instance();
    // Stops the instance observing and releases it; the next call makes a fresh one.
    static void destroyInstance();

    void onUpdateRemindState(vela::VLObject*);

    // Fewer than 5 free normal draws today and none in the last 300 s.
    bool isNormalDrawCardFree();
    // No free advanced draw in the last 48 hours.
    bool isAdvanceDrawCardFree();
    bool hasNewFashion();
    // A worn fashion item below level 15 whose next level the held stones
    // reach with a summed probability of at least 1.
    bool hasEquippedFashionCanStrengthen();
    bool hasNewRegard();
    bool isTodayChecked();
    bool isJoinBattleSoldierCanUpgrade() { return false; }

    static constexpr int kMaxFreeNormalDraws = 5;
    static constexpr int64_t kNormalDrawInterval = 300;
    static constexpr int64_t kAdvancedDrawInterval = 172800;

    ReminderManager();

private:
    bool stonesReachNextLevel(const std::vector<const pb::CharacterGoodsItemDef*>& stones,
                              const pb::FashionStrengthenLevelConfigDef& next) const;

    std::vector<vela::VLNotificationSubscription> observed;
};
