/*
 * Test fixture that lets code under test run against a battle root whose answers are plain fields
 * and whose incoming calls are kept in lists. SetUp builds the CityFixture battle first, installs
 * the recorders behind the static install() points, and then puts the root on the stage's scene. A
 * test sets fields such as mode, over or allowCasts, drives the stage, and compares what the
 * recorders gathered. TearDown takes the root off the scene before the battle beneath it is
 * dismantled.
 */
#pragma once

// The small battle of CityFixture on the view stage, under a stand-in of
// the battle's root layer (the map, the mode, the PVE level, whether it has
// started), with the orders and the script hooks the HUD and the touch input
// raise recorded in place of the relay and the script host.
#include "../city/CityFixture.h"
#include "ViewStage.h"

#include "battle/BattleOrders.h"
#include "battle/BattleScriptHooks.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/BattleRoot.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "tips/CommonAlert.h"

#include <string>
#include <vector>

// The getters hand back fields that a test may change at any moment; nothing here derives one from
// another. Setting mode, for instance, leaves the battle mode held by CBattleDataManager as it
// was. Requests such as a speed change or a map touch are noted and have no further effect.
class StageBattleRoot : public vela::VLLayer, public BattleRoot {
public:
    vela::VLNode* getRootNode() override { return this; }
    unsigned int getBattleMode() const override { return mode; }
    bool getIsStart() const override { return started; }
    bool isBattleOver() const override { return over; }
    CMapLayer* getMapLayer() const override { return map; }
    const pb::PveMap* getPveMapInfo() const override { return hasPve ? &pve : nullptr; }
    vela::VLNode* getTimeDownView() const override { return countDown; }
    int getTimeDownViewTouchPriority() const override { return -5; }
    void setCurrentGameSpeed(float interval) override { speeds.push_back(interval); }
    void mapTouchBegan(float x, float y) override { mapTouches.push_back(vela::VLPoint(x, y)); }
    void advanceStoryTalk() override { ++talks; }
    void onTipsComplete() override
    {
        // The flag is read during the call, so a test can tell whether the battle was resumed
        // before or after the root was told.
        tipsCompleteWhilePaused.push_back(CBattleDataManager::sharedBattleDataManager()->isPause());
    }

    // Until this is called getPveMapInfo() returns null, which stands for a battle without a PVE
    // level.
    void setLevel(int chapter, int section)
    {
        hasPve = true;
        pve.set_chapter(chapter);
        pve.set_section(section);
    }

    CMapLayer* map = nullptr;
    unsigned int mode = pb::STORY;
    bool started = true;
    bool over = false;
    bool hasPve = false;
    pb::PveMap pve;
    vela::VLNode* countDown = nullptr;
    std::vector<float> speeds;
    std::vector<vela::VLPoint> mapTouches;
    int talks = 0;
    // Whether the battle was still paused at each call.
    std::vector<bool> tipsCompleteWhilePaused;
};

// Each kind of order has its own list, so the order of sending is kept within a kind but not
// between kinds.
struct RecordedOrders : BattleOrders {
    void sendSoldierOpt(const pb::SoldierOpt& order) override { soldierOpts.push_back(order); }
    void sendPlayerOpt(const pb::PlayerOpt& order) override { playerOpts.push_back(order); }
    void sendCityOpt(const pb::CityOpt& order) override { cityOpts.push_back(order); }

    std::vector<pb::SoldierOpt> soldierOpts;
    std::vector<pb::PlayerOpt> playerOpts;
    std::vector<pb::CityOpt> cityOpts;
};

struct RecordedFlees : BattleController {
    void sendFlee() override { ++flees; }
    int flees = 0;
};

// All hooks write to one list, so their order relative to each other can be checked.
struct RecordedHooks : BattleScriptHooks {
    void luaStartAI(const std::string& id) override { calls.push_back("StartAI " + id); }
    void luaStartAISkill(const std::string& id) override { calls.push_back("StartAISkill " + id); }
    void luaStopAI(const std::string& id) override { calls.push_back("StopAI " + id); }
    void luaClickAutoEnterGeneral(bool on) override { calls.push_back(on ? "AutoEnter on" : "AutoEnter off"); }
    bool luaCheckIsTriggerSkill(const std::string& id, const std::string& general, unsigned int skill) override
    {
        // The question is noted before it is answered, so a refused cast shows up too. Player
        // "red", general "7" and skill 8 give "Check red 7 8".
        calls.push_back("Check " + id + " " + general + " " + std::to_string(skill));
        return allowCasts;
    }
    void luaTalkComplete(unsigned int id) override { calls.push_back("TalkComplete " + std::to_string(id)); }
    void luaCityMenuShow(int id) override { calls.push_back("CityMenuShow " + std::to_string(id)); }
    void luaCityMenuHide(int id) override { calls.push_back("CityMenuHide " + std::to_string(id)); }
    bool luaCheckClickCity(int id) override
    {
        calls.push_back("CheckClickCity " + std::to_string(id));
        return allowCityClicks;
    }
    bool luaCheckClickGeneralIco(const std::string& id, int templateId) override
    {
        calls.push_back("CheckClickGeneralIco " + id + " " + std::to_string(templateId));
        return allowHeadClicks;
    }

    std::vector<std::string> calls;
    bool allowCasts = true;
    bool allowCityClicks = true;
    bool allowHeadClicks = true;
};

class HudStage : public CityFixture {
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        BattleOrders::install(nullptr);
        BattleOrders::install(&orders);
        BattleScriptHooks::install(nullptr);
        BattleScriptHooks::install(&hooks);
        BattleController::install(nullptr);
        BattleController::install(&controller);
        root = new StageBattleRoot();
        root->init();
        // The pointer is copied once, after CityFixture::SetUp(); a test that swaps the fixture's
        // map later must set root->map as well.
        root->map = map;
        stage.scene()->addChild(root);
        // The scene took its own reference in addChild(), so this drops the one from new and
        // leaves the scene as owner; root is then a plain pointer.
        root->release();
    }

    void TearDown() override
    {
        // This may free the root, so root must not be used afterwards.
        root->removeFromParent();
        // One more frame runs without the root while the fixture's battle has yet to be torn down.
        stage.step();
        CityFixture::TearDown();
    }

    // Where a city is touched: its map point, 40 to the right on screen.
    vela::VLPoint screenOf(unsigned int id) const
    {
        // A city at map point (200, 300) gives (240, 300). The id must belong to a city of the
        // fixture, as the result is dereferenced directly.
        return vela::VLPoint(static_cast<float>(city(id)->getXPos()) + 40, static_cast<float>(city(id)->getYPos()));
    }

    // The texts of the alerts on screen, oldest first.
    std::vector<std::string> alerts() const
    {
        std::vector<std::string> texts;
        for (unsigned int i = 0; i < stage.scene()->getChildrenCount(); ++i) {
            // Only direct children of the scene are looked at; the cast gives null for the root
            // and other nodes, which are passed over.
            auto* shown = dynamic_cast<CommonAlert*>(stage.scene()->getChildren()->objectAtIndex(i));
            if (shown) {
                texts.push_back(shown->label()->getString());
            }
        }
        return texts;
    }

    vela::test::ViewStage stage;
    RecordedOrders orders;
    RecordedFlees controller;
    RecordedHooks hooks;
    StageBattleRoot* root = nullptr;
};
