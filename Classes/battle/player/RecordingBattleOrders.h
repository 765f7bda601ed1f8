#pragma once

#include "battle/BattleOrders.h"
#include "pb/replay.pb.h"

#include <google/protobuf/repeated_field.h>

// The orders of a battle the client computes alone that a server replays
// (the arena): each order the player gives between two logic steps is
// recorded with the frame it was given after, then goes on to the orders
// below (the offline loopback), which queue it for the next step; so is
// the battle's pause whenever the player's pause or resume sets it (the
// battle's pause and its units' pause count, which the registry and the
// battle control tell the recorder of while it lives). A replay that gives
// the same orders and sets the same pauses after the same frames computes
// the same battle. What the logic does inside a step is not recorded: the
// replay's logic does it itself. The record is bounded; orders past the
// bound still act but are not kept (the replay then differs, and the
// server settles by its replay). One recorder at a time; main thread only.
//
//     RecordingBattleOrders recorder(&BattleOrders::current());
//     BattleOrders::install(nullptr);
//     BattleOrders::install(&recorder);
class RecordingBattleOrders : public BattleOrders {
public:
    static constexpr int kMostOrders = 4096;

    explicit RecordingBattleOrders(BattleOrders* next);
    ~RecordingBattleOrders() override;
    RecordingBattleOrders(const RecordingBattleOrders&) = delete;
    RecordingBattleOrders& operator=(const RecordingBattleOrders&) = delete;

    void sendSoldierOpt(const pb::SoldierOpt& order) override;
    void sendCityOpt(const pb::CityOpt& order) override;
    void sendPlayerOpt(const pb::PlayerOpt& order) override;

    const google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder>& getOrders() const { return orders; }

    // What a replay does with one recorded entry: gives its order to
    // `orders`, or sets the battle's pause as it was recorded.
    static void replay(const pb::RecordedBattleOrder& recorded, BattleOrders& orders);

private:
    // The entry of what the player did now, or null when it is not recorded.
    pb::RecordedBattleOrder* record();
    void recordPause();

    BattleOrders* next;
    google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder> orders;
};
