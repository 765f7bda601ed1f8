/*
 * Sits in front of another order sink: each send is first noted with the current frame, then
 * passed on unchanged. Pauses arrive by a second path, through observers set on the data manager
 * and the battle control, and go into the same list, so orders and pauses keep their relative
 * order. The static replay is the reverse step, turning one entry back into a send or a pause.
 */
#include "battle/player/RecordingBattleOrders.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"

RecordingBattleOrders::RecordingBattleOrders(BattleOrders* next) : next(next)
{
    // Both callbacks capture this, so the destructor has to clear them before the recorder is
    // gone. The next sink is only borrowed: it is not deleted here and must outlive the recorder.
    CBattleDataManager::sharedBattleDataManager()->setPauseObserver([this] { recordPause(); });
    BattleControl::getInstance()->setPauseObserver([this] { recordPause(); });
}

RecordingBattleOrders::~RecordingBattleOrders()
{
    CBattleDataManager::sharedBattleDataManager()->setPauseObserver(nullptr);
    BattleControl::getInstance()->setPauseObserver(nullptr);
}

pb::RecordedBattleOrder* RecordingBattleOrders::record()
{
    const CSyncManager* clock = CSyncManager::sharedSyncManager();
    // Null is a normal answer, not an error: the callers skip the note and still pass the order
    // on. The size test stops the list at 4096 entries.
    if (clock->isStepping() || orders.size() >= kMostOrders) {
        return nullptr;
    }
    pb::RecordedBattleOrder* recorded = orders.Add();
    recorded->set_frame(clock->getFrameCount());
    return recorded;
}

void RecordingBattleOrders::recordPause()
{
    if (pb::RecordedBattleOrder* kept = record()) {
        // Setting the field marks it present even when the value is false, which is how replay
        // tells a resume from an entry that holds an order.
        kept->set_paused(CBattleDataManager::sharedBattleDataManager()->isPause());
        kept->set_unitpauses(BattleControl::getInstance()->getPauseCount());
    }
}

void RecordingBattleOrders::sendSoldierOpt(const pb::SoldierOpt& order)
{
    if (pb::RecordedBattleOrder* kept = record()) {
        *kept->mutable_order()->mutable_soldieropt() = order;
    }
    if (next != nullptr) {
        next->sendSoldierOpt(order);
    }
}

void RecordingBattleOrders::sendCityOpt(const pb::CityOpt& order)
{
    if (pb::RecordedBattleOrder* kept = record()) {
        *kept->mutable_order()->mutable_cityopt() = order;
    }
    if (next != nullptr) {
        next->sendCityOpt(order);
    }
}

void RecordingBattleOrders::sendPlayerOpt(const pb::PlayerOpt& order)
{
    if (pb::RecordedBattleOrder* kept = record()) {
        *kept->mutable_order()->mutable_playeropt() = order;
    }
    if (next != nullptr) {
        next->sendPlayerOpt(order);
    }
}

void RecordingBattleOrders::replay(const pb::RecordedBattleOrder& recorded, BattleOrders& orders)
{
    // A pause entry carries no order, so the tests further down all fail for it and nothing is
    // sent.
    if (recorded.has_paused()) {
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        if (recorded.paused()) {
            registry->pauseBattle();
        } else {
            registry->resumeBattle();
        }
        // The unit pause count is set to the recorded total, not stepped up or down.
        BattleControl::getInstance()->setPauseCount(recorded.unitpauses());
    }
    // One option of an order acts, chosen as the live relay chooses it: a send, else a prop skill (which
    // does nothing), else the player's, else the city's.
    const pb::msg_BattlePlayerActReq& order = recorded.order();
    if (order.has_soldieropt()) {
        orders.sendSoldierOpt(order.soldieropt());
    } else if (order.has_propskillopt()) {
        return;
    } else if (order.has_playeropt()) {
        orders.sendPlayerOpt(order.playeropt());
    } else if (order.has_cityopt()) {
        orders.sendCityOpt(order.cityopt());
    }
}
