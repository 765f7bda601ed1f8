/*
 * Drives the equipment proxy through direct calls, through replies delivered as if from the
 * server, and through a local game server, then checks its records, the notices it posts and the
 * order of its reactions. The three fixtures build on one another: the first installs lookups and
 * overlay views, the second adds one event log shared by reactions, alerts and blocking, and the
 * third adds a player wearing three pieces. The proxy and the data tables are process-wide
 * singletons, so state has to be cleared around the cases. A typical request case delivers an
 * equipment list, drains the log, sends or answers a request, and compares the log in order.
 */
#include "model/proxy/EquipProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLString.h"
#include "model/PopupNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ModelReactions.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The quality increments of the equipment tables, and the player's generals
// each case names (general id to template id).
struct EquipLookups : ModelLookups {
    // Reads the real table instead of a canned number, so a case sets the percentage through
    // qualityConfigs.
    int equipQualityInc(int quality) const override { return EquipData::getInstance()->getEquipQualityInc(quality); }
    // Leaves templateId untouched when the id is unknown, so only the returned bool tells whether
    // it was filled.
    bool generalTemplateOf(const std::string& generalId, int& templateId) const override
    {
        const auto found = generals.find(generalId);
        if (found != generals.end()) {
            templateId = found->second;
        }
        return found != generals.end();
    }
    // Searches the map backwards. If two generals share a template, the smaller general id wins,
    // because the map is walked in key order.
    bool generalIdOf(int templateId, std::string& generalId) const override
    {
        for (const auto& [id, owned] : generals) {
            if (owned == templateId) {
                generalId = id;
                return true;
            }
        }
        return false;
    }
    // Empty unless a case fills it, and then no general is known to the lookups.
    std::map<std::string, int> generals;
};

// Cases here work on the proxy's records directly. The tested proxy outlives every case, which is
// why its state is cleared both before and after one.
class EquipProxyTest : public testing::Test {
protected:
    // An overlay that records its calls and puts a fresh node on the fixture's scene.
    struct OverlayViews : ModelViews {
        // Keeps a reference to the fixture and writes into its protected members, which a nested
        // struct may do.
        explicit OverlayViews(EquipProxyTest& test) : test(test) {}
        OverlayId playOverlayAnimation(const std::string& file, const std::string& armature,
                                       const std::string& movement, MovementEvents events) override
        {
            test.played.push_back(file + " " + armature + " " + movement);
            // Kept rather than run: the animation makes no progress by itself, and a case plays
            // its movement events by calling this callback.
            test.eventLog = std::move(events);
            return test.addOverlay();
        }
        void removeOverlay(OverlayId overlay) override { test.removeOverlay(overlay); }
        EquipProxyTest& test;
    };

    void SetUp() override
    {
        // The lookups go in first, so they are in place for whatever the proxy asks from here on.
        ModelLookups::install(&lookups);
        testedProxy.clearPlayerState();
        // Cases add templates and quality entries to these shared tables and leave them there, so
        // leftovers from an earlier case would change which gem is found or which percentage
        // applies.
        GoodsData::getInstance()->goodsTemplates.clear();
        EquipData::getInstance()->qualityConfigs.clear();
    }
    // Runs before the fixture's members are destroyed, so an overlay the proxy still has up can be
    // handed back to views that are still alive.
    void TearDown() override { testedProxy.clearPlayerState(); }

    // Appends straight to the proxy's records, past the list reply with its merging and reactions;
    // this is how two copies of one slot can exist. The returned pointer survives later additions,
    // since a growing vector moves the owning pointers and not the records, but it ends with
    // clearPlayerState.
    pb::CharacterEquipDef* add(const std::string& id, const std::string& itemId, const std::string& generalId,
                               int equipId)
    {
        auto record = std::make_unique<pb::CharacterEquipDef>();
        record->set_id(id);
        record->set_itemid(itemId);
        record->set_generalid(generalId);
        record->set_equipid(equipId);
        record->set_strengthenlevel(0);
        record->set_quality(0);
        testedProxy.equipRecords.push_back(std::move(record));
        return testedProxy.equipRecords.back().get();
    }
    // Stores a gem template and returns the table's entry, not the local one. A caller that copies
    // the result must set it again for its edits to reach the table.
    static pb::GoodsTemplateDef& gem(int id, int thirdType, int level)
    {
        pb::GoodsTemplateDef def;
        def.set_templateid(id);
        def.set_secondtypeid(pb::FASHION_GEM);
        def.set_thirdtype(thirdType);
        def.set_level(level);
        GoodsData::getInstance()->setGoodsTemplate(def);
        return *GoodsData::getInstance()->getGoodsTemplate(id);
    }

    // Left to the cases that show overlays; the derived fixtures install views of their own.
    void recordOverlays() { ModelViews::install(&overlayViews); }

    // The views' side of an overlay: they keep its node by the id they hand out.
    ModelViews::OverlayId addOverlay()
    {
        latestOverlay = vela::VLNode::create();
        scene->addChild(latestOverlay);
        // Counting starts at 1, because 0 in suitAnimLayer and oneKeyAnimLayer means that no
        // overlay is up.
        overlaysUp[++lastOverlay] = latestOverlay;
        return lastOverlay;
    }
    // An id that is unknown or already removed is ignored, so removing twice has no effect.
    void removeOverlay(ModelViews::OverlayId overlay)
    {
        const auto found = overlaysUp.find(overlay);
        if (found != overlaysUp.end()) {
            found->second->removeFromParent();
            overlaysUp.erase(found);
        }
    }
    // Gives null for an id that is not up, which lets a case tell a live overlay from a stale id.
    vela::VLNode* overlayUp(ModelViews::OverlayId overlay) const
    {
        const auto found = overlaysUp.find(overlay);
        return found == overlaysUp.end() ? nullptr : found->second;
    }

    EquipProxy& testedProxy = *EquipProxy::getInstance();
    vela::VLNode* scene = vela::VLNode::create();
    vela::VLNode* latestOverlay = nullptr;  // the latest overlay made
    // Only overlays not yet removed are listed, so an empty map proves that the proxy handed back
    // each one it was given.
    std::map<ModelViews::OverlayId, vela::VLNode*> overlaysUp;
    ModelViews::OverlayId lastOverlay = 0;
    std::vector<std::string> played;
    // The callback of the latest overlay animation. EquipRequestsTest declares a list of strings
    // under the same name, which hides this one there.
    ModelViews::MovementEvents eventLog;
    // The lookups and views are withdrawn when destroyed.
    EquipLookups lookups;
    OverlayViews overlayViews{*this};
};

// Three searches run over the same records: by item id, by general and equip id, and by record id.
// An empty key finds nothing in any of them, although records with empty fields are present, so a
// blank field cannot pass for a match.
TEST_F(EquipProxyTest, PiecesAreFoundByItemByGeneralSlotAndById)
{
    pb::CharacterEquipDef* hat = add("r1", "hat", "", 0);
    pb::CharacterEquipDef* sword = add("r2", "", "g1", 7);
    pb::CharacterEquipDef* unnamed = add("", "", "", 9);
    add("r3", "", "g1", 7);  // a later copy of the slot is not found first

    EXPECT_EQ(testedProxy.getEquipInfo("hat"), hat);
    EXPECT_EQ(testedProxy.getEquipInfo(std::string()), nullptr);
    EXPECT_EQ(testedProxy.getEquipInfo("g1", 7), sword);
    // The unnamed record has exactly this empty general and equip id 9, and still is not returned.
    EXPECT_EQ(testedProxy.getEquipInfo("", 9), nullptr);
    EXPECT_EQ(testedProxy.getEquipInfo("g1", 8), nullptr);
    EXPECT_EQ(testedProxy.getEquipInfoById("r2"), sword);
    EXPECT_EQ(testedProxy.getEquipInfoById(""), nullptr);

    // Template 0 stands for the character: it collects the records with an empty general id, in
    // stored order.
    EXPECT_EQ(testedProxy.getRoleAllEquipInfo(0), (std::vector<pb::CharacterEquipDef*>{hat, unnamed}));
    EXPECT_TRUE(testedProxy.getRoleAllEquipInfo(1001).empty());  // no generals model
    lookups.generals = {{"g1", 1001}};
    // Both copies of slot 7 come back here, while the search by general and slot above stops at
    // the first.
    EXPECT_EQ(testedProxy.getRoleAllEquipInfo(1001).size(), 2u);
    EXPECT_EQ(testedProxy.getRoleAllEquipInfo(1001)[0], sword);
    EXPECT_TRUE(testedProxy.getRoleAllEquipInfo(1002).empty());

    testedProxy.clearPlayerState();
    EXPECT_EQ(testedProxy.getEquipInfo("hat"), nullptr);
    // The reset also arms the flag again, so the next list counts as a first one and refreshes
    // power silently.
    EXPECT_TRUE(testedProxy.isFirstEquipList);
}

// The value is base x (quality + 1) + inc x level x the percentage of the quality. Only the sum is
// cut toward zero: -6 + 1.5 gives -4, whereas cutting the terms first would give -6 + 1 = -5.
TEST_F(EquipProxyTest, EquipmentValues)
{
    // Gives quality 3 its 150 %. The other qualities used have no entry and count at 100 %, as the
    // case of quality 1 shows with 0.5 x 3 = 1.5.
    EquipData::getInstance()->qualityConfigs[3] = {3, 10, 150};
    struct Case {
        int base;
        float inc;
        int level;
        int quality;
        int value;
    } cases[] = {
        {10, 2.5f, 60, 0, 160},    // 10 + 2.5 x 60 at 100 %
        {99, 2.5f, 61, 0, 0},      // above the top level
        {4, 1.1f, 7, 3, 16 + 11},  // 4 x 4 + 1.1 x 7 x 1.5 = 27.55
        {-3, 0.5f, 3, 1, -4},      // -6 + 1.5 = -4.5, toward zero
        {0, 0, 0, 16, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EquipProxy::getEquipValue(c.base, c.inc, c.level, c.quality), c.value)
            << c.base << " " << c.level << " " << c.quality;
    }
}

TEST_F(EquipProxyTest, TheNextGemIsOfTheSameKindOneLevelUp)
{
    gem(30, 1, 1);
    gem(31, 2, 2);
    gem(32, 1, 2);
    gem(33, 1, 2);
    // A copy with the right third type and level but another second type, so it must not count as
    // a gem.
    pb::GoodsTemplateDef other = gem(40, 1, 2);
    other.set_secondtypeid(4022);
    GoodsData::getInstance()->setGoodsTemplate(other);

    // Both 32 and 33 fit, and the lower id is expected. 31 differs in its third type.
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(30)->templateid(), 32);
    // 32 is at level 2 and no gem of its kind has level 3, so there is no next one.
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(32), nullptr);
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(99), nullptr);
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(nullptr), nullptr);
}

// Each expected text is the armature, a space and the movement. The number behind the movement
// counts the levels since the armature's first one: 11 plays hong, and 16, five levels on, plays
// hong5.
TEST_F(EquipProxyTest, SuitLevelsPlayTheirMovement)
{
    recordOverlays();
    const std::pair<int, const char*> cases[] = {
        {1, "zhuangbeishengjielv lv"},         {3, "zhuangbeishengjielan lan1"},   {6, "zhuangbeishengjiezi zi2"},
        {10, "zhuangbeishengjiecheng cheng3"}, {11, "zhuangbeishengjiehong hong"}, {16, "zhuangbeishengjiehong hong5"},
    };
    for (auto [level, animation] : cases) {
        played.clear();
        testedProxy.playSuitEffect(level);
        // The part before the space names the folder, the file and the armature alike, so the
        // whole expected call can be built from it.
        const std::string armature = std::string(animation).substr(0, std::string(animation).find(' '));
        EXPECT_EQ(played,
                  (std::vector<std::string>{"Animation/" + armature + "/" + armature + ".ExportJson " + animation}));
        // Event 1 ends the animation. Without it the overlay would stay up and the next level in
        // the loop would not play.
        eventLog(1, "");
    }
    played.clear();
    // 0 and 17 lie just outside the levels 1 to 16. They must play nothing and also leave no
    // overlay id behind, which would hold back later animations.
    testedProxy.playSuitEffect(0);
    testedProxy.playSuitEffect(17);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(testedProxy.suitAnimLayer, 0);
    EXPECT_TRUE(overlaysUp.empty());
}

// While a suit overlay is up, a further call plays nothing, but the owner may still change. The
// notice at the end carries the owner set last, here g2, not the one the animation began with.
TEST_F(EquipProxyTest, OneAnimationAtATimeThenTheSuitViewOfTheLastOwner)
{
    recordOverlays();
    vela::test::PostRecorder posts({"ShowEquipSuitView", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"});

    testedProxy.suitGeneralId = "g1";
    testedProxy.playSuitEffect(2);
    testedProxy.suitGeneralId = "g2";
    testedProxy.playSuitEffect(5);
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(overlayUp(testedProxy.suitAnimLayer), latestOverlay);
    EXPECT_EQ(latestOverlay->getParent(), scene);

    // Neither event 0 nor event 2 ends the animation, so no notice may go out yet.
    eventLog(0, "lan");
    eventLog(2, "lan");
    EXPECT_TRUE(posts.posts.empty());
    // Keeps the node alive past its removal from the scene, so that its parent can still be read
    // afterwards.
    latestOverlay->retain();
    eventLog(1, "lan");
    EXPECT_EQ(latestOverlay->getParent(), nullptr);
    EXPECT_EQ(testedProxy.suitAnimLayer, 0);
    EXPECT_TRUE(overlaysUp.empty());  // the views let it go when asked
    latestOverlay->release();

    ASSERT_EQ(posts.names(), (std::vector<std::string>{"ShowEquipSuitView", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"}));
    // The two notices use the object slot differently: the first carries a VLString, the second a
    // plain character pointer cast to an object. An observer has to know which one it gets, as
    // reading one as the other is undefined.
    EXPECT_STREQ(static_cast<vela::VLString*>(posts.posts[0].object)->getCString(), "g2");
    EXPECT_STREQ(reinterpret_cast<const char*>(posts.posts[1].object), "SUIT_EQUIP_ANIMATION_COMPLETED");

    // A reset takes the overlay down, and the next animation plays.
    testedProxy.playSuitEffect(2);
    testedProxy.clearPlayerState();
    EXPECT_TRUE(overlaysUp.empty());
    testedProxy.playSuitEffect(3);
    // Three plays in all: levels 2, 2 and 3. The call with level 5 came while an overlay was up
    // and does not count.
    EXPECT_EQ(played.size(), 3u);
    EXPECT_NE(overlayUp(testedProxy.suitAnimLayer), nullptr);
    // Done while the views are still installed, so the overlay goes down through them before they
    // are withdrawn.
    testedProxy.clearPlayerState();

    // Without a view nothing is shown and nothing waits.
    ModelViews::install(nullptr);
    testedProxy.playSuitEffect(2);
    // An id kept here without a view would never be cleared by an end event, and would block later
    // suit animations.
    EXPECT_EQ(testedProxy.suitAnimLayer, 0);
}

// Records what an equipment change sets off; only general "g1" takes a suit level.
struct EquipReactionsLog : ModelReactions {
    // Takes the log by reference. The views write to the same one, which is what lets a case check
    // the order between reactions, alerts and blocking.
    explicit EquipReactionsLog(std::vector<std::string>& events) : events(events) {}
    void refreshGeneralPower(const std::string& id, bool show) override
    {
        // The suffix appears only when the change is to be shown, so "power g1" in an expectation
        // means a silent refresh.
        events.push_back("power " + id + (show ? " shown" : ""));
    }
    void refreshCharacterPower(bool show) override
    {
        events.push_back(std::string("power character") + (show ? " shown" : ""));
    }
    void updateEquipInfos() override { events.push_back("equip infos"); }
    void updateEquipStrengthenLevel(const std::string& id, int equipId, const std::string& itemId, int level) override
    {
        // An empty item id leaves two spaces in a row, as in "strengthen reminder g1 7  5"; the
        // expectations depend on it.
        events.push_back("strengthen reminder " + id + " " + std::to_string(equipId) + " " + itemId + " " +
                         std::to_string(level));
    }
    void updateEquipUpgradeQualityCount() override { events.push_back("quality reminder"); }
    void updateEquipGemCount(int id) override { events.push_back("gem count " + std::to_string(id)); }
    bool setGeneralSuitLevel(const std::string& id, int level) override
    {
        events.push_back("suit " + id + " " + std::to_string(level));
        // The answer decides whether the proxy goes on: for a general other than g1 it must
        // neither change the suit owner nor animate.
        return id == "g1";
    }
    std::vector<std::string>& events;
};

// Records the alerts, the blocking view and the animations of the requests.
struct RequestViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    // The callback is not called, so nothing that should follow the animation happens in these
    // cases.
    void playFullScreenAnimation(const std::string& path, float x, float y, std::function<void()>) override
    {
        events.push_back("animation " + path + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    // Drops the movement events, so a suit animation never finishes here. It counts as running
    // until the proxy's state is cleared.
    OverlayId playOverlayAnimation(const std::string&, const std::string&, const std::string& movement,
                                   MovementEvents) override
    {
        events.push_back("suit animation " + movement);
        // Starts at 1 for the same reason as in addOverlay: 0 would read as no overlay.
        return ++overlays;
    }
    void removeOverlay(OverlayId) override {}
    OverlayId overlays = 0;
};

// The exchanges with the server: replies posted as the connection posts them.
class EquipRequestsTest : public EquipProxyTest {
protected:
    using Strings = std::vector<std::string>;

    void SetUp() override
    {
        // The base part comes first, as it installs the lookups and empties the proxy. The lines
        // below then clear the further tables that replies read or change.
        EquipProxyTest::SetUp();
        EquipData::getInstance()->equipTemplates.clear();
        GoodsData::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        ModelReactions::install(&reactions);
        ModelViews::install(&views);
        // Each key is loaded with itself as its text, so an alert shows up in the log under its
        // key and no wording has to be compared.
        vela::test::loadKeysAsTexts(
            dataFiles, {"STRENGTHEN_EQUIP_FAILED", "STRENGTHEN_EQUIP_LACK_GOLD", "STRENGTHEN_EQUIP_GENERAL_LEVEL_LIMIE",
                        "UPGRADE_EQUIP_QUALITY_FAILED", "UPGRADE_EQUIP_QUALITY_LACK_ITEM", "EQUIP_INLAY_GEM_FAILED",
                        "EQUIP_INLAY_GEM_ALREAD_INLAY", "EQUIP_INLAY_GEM_GEM_NOT_EXIST",
                        "EQUIP_INLAY_GEM_INLAY_POS_CLOSE", "EQUIP_INLAY_GEM_NOT_FIT", "EQUIP_UNINLAY_GEM_FAILED",
                        "EQUIP_UNINLAY_GEM_NOT_EXIST", "COMPOSE_GEM_FAILED", "COMPOSE_GEM_LACK_ITEM"});
    }
    void TearDown() override
    {
        // The loaded texts are global too, and would otherwise reach the next case.
        LanguageManager::clearForTesting();
        EquipProxyTest::TearDown();
    }

    // Builds a piece as the server would list it. An empty general id makes it the character's
    // own; otherwise it belongs to that general.
    static pb::CharacterEquipDef piece(const std::string& id, const std::string& itemId, const std::string& generalId,
                                       int equipId, int level = 0)
    {
        pb::CharacterEquipDef def;
        def.set_id(id);
        def.set_itemid(itemId);
        def.set_generalid(generalId);
        def.set_equipid(equipId);
        def.set_strengthenlevel(level);
        def.set_quality(0);
        return def;
    }
    // Unlike add, this goes through the proxy's own reply handler, so it also sets off merging,
    // power refreshes and pop-ups. Cases that are not about the list drain the log afterwards.
    static void deliverList(const std::vector<pb::CharacterEquipDef>& pieces)
    {
        pb::msg_getEquipListRes list;
        for (const pb::CharacterEquipDef& def : pieces) {
            *list.add_equiplist() = def;
        }
        vela::test::deliverReply(pb::GET_EQUIP_LIST, list);
    }
    // Returns what was logged since the last call and leaves the log empty, so each expectation
    // covers just the steps before it.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    // Ids in stored order, which shows whether a merge replaced a record in place or moved it.
    std::vector<std::string> recordIds() const
    {
        std::vector<std::string> ids;
        for (const auto& record : testedProxy.equipRecords) {
            ids.push_back(record->id());
        }
        return ids;
    }

    vela::test::DataFiles dataFiles{false};
    // Declared ahead of the reactions and views, which hold a reference to it, so that it outlives
    // them.
    Strings eventLog;
    EquipReactionsLog reactions{eventLog};
    RequestViews views{eventLog};
};

// A listed piece replaces the record with the same item id, or failing that the one with the same
// general and slot; otherwise it is appended. Records that a list does not mention stay.
TEST_F(EquipRequestsTest, ListsMergeByItemThenBySlot)
{
    deliverList({piece("r1", "hat", "", 0), piece("r2", "", "g1", 7), piece("r3", "", "g1", 8)});
    // The first list refreshes power silently. There is one refresh per piece, not per owner,
    // hence g1 twice, and a single "equip infos" closes the list.
    EXPECT_EQ(takeEvents(), (Strings{"power character", "power g1", "power g1", "equip infos"}));
    EXPECT_FALSE(testedProxy.isFirstEquipList);

    deliverList({piece("n1", "hat", "", 0, 4),      // the same item: replaced in place
                 piece("n2", "", "g1", 7, 5),       // the same slot
                 piece("n3", "other", "g1", 8, 6),  // another item, the same slot
                 piece("n4", "", "g1", 9)});        // a new slot: appended
    // The new ids stand where r1, r2 and r3 stood, and only n4 adds a record.
    EXPECT_EQ(recordIds(), (Strings{"n1", "n2", "n3", "n4"}));
    EXPECT_EQ(testedProxy.getEquipInfoById("n3")->itemid(), "other");
    EXPECT_EQ(takeEvents(),
              (Strings{"power character shown", "power g1 shown", "power g1 shown", "power g1 shown", "equip infos"}));

    vela::test::deliverReply(pb::GET_EQUIP_LIST, nullptr);  // an empty list
    // A reply without a body counts as a list of no pieces: the closing update still runs, and
    // nothing is removed.
    EXPECT_EQ(takeEvents(), Strings{"equip infos"});
    EXPECT_EQ(testedProxy.equipRecords.size(), 4u);
}

// The level in the reply replaces the stored one, so 2 becomes 5 in one step. A reply that matches
// no record, or carries no level, changes nothing but must still lift the blocking view.
TEST_F(EquipRequestsTest, StrengthenRepliesApplyTheLevelTheyCarry)
{
    deliverList({piece("r1", "", "g1", 7, 2)});
    takeEvents();
    // EquipStrengthenGeneralEquip is listened for as well, to show that a single strengthen does
    // not post the notice of a one-key step.
    vela::test::PostRecorder posts({"EquipStrengthenSucceed", "EquipStrengthenCrit", "EquipStrengthenGeneralEquip"});
    pb::msg_strengthenEquipRes reply;
    reply.set_res(pb::msg_strengthenEquipRes::OK);
    reply.set_id("r1");
    reply.set_curlevel(5);
    reply.set_iscrit(true);
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    EXPECT_EQ(testedProxy.getEquipInfoById("r1")->strengthenlevel(), 5);
    EXPECT_EQ(takeEvents(), (Strings{"power g1 shown", "strengthen reminder g1 7  5", "unblock"}));
    EXPECT_EQ(posts.names(), (Strings{"EquipStrengthenSucceed", "EquipStrengthenCrit"}));
    // The notice carries the record itself, cast to an object. It is no VLObject, so observers
    // must cast it back before use.
    EXPECT_EQ(posts.posts[0].object, reinterpret_cast<vela::VLObject*>(testedProxy.getEquipInfoById("r1")));

    posts.posts.clear();
    reply.set_totoplevel(true);  // a crit on the way to the top is not told
    reply.set_curlevel(9);
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    EXPECT_EQ(posts.names(), Strings{"EquipStrengthenSucceed"});

    takeEvents();
    posts.posts.clear();
    reply.clear_curlevel();  // no level: nothing changes
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    reply.set_curlevel(12);
    reply.set_id("unknown");
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, nullptr);
    EXPECT_EQ(testedProxy.getEquipInfoById("r1")->strengthenlevel(), 9);
    EXPECT_TRUE(posts.posts.empty());
    // Three replies without effect give three unblocks; skipping one would leave the player's
    // screen blocked.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock", "unblock"}));
}

TEST_F(EquipRequestsTest, StrengthenRepliesDuringAOneKeyStrengthen)
{
    deliverList({piece("r1", "", "g1", 7, 2)});
    takeEvents();
    // Set by hand, so the reply is handled as a step of a run although none was started. The owner
    // is the empty id, the character.
    testedProxy.isOneKeyStrengthening = true;
    vela::test::PostRecorder posts(
        {"EquipStrengthenSucceed", "EquipStrengthenGeneralEquip", "EquipStrengthenGeneralAllEquip"});
    pb::msg_strengthenEquipRes reply;
    reply.set_res(pb::msg_strengthenEquipRes::OK);
    reply.set_id("r1");
    reply.set_curlevel(3);
    reply.set_iscrit(true);
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    // The next step finds nothing the character wears: the run ends.
    EXPECT_EQ(takeEvents(), (Strings{"power g1", "strengthen reminder g1 7  3", "unblock"}));
    // The step notice takes the place of EquipStrengthenSucceed, which is listened for and must
    // not come.
    EXPECT_EQ(posts.names(), (Strings{"EquipStrengthenGeneralEquip", "EquipStrengthenGeneralAllEquip"}));
    EXPECT_FALSE(testedProxy.isOneKeyStrengthening);

    testedProxy.isOneKeyStrengthening = true;
    reply.set_res(pb::msg_strengthenEquipRes::LACK_GOLD);
    vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    // A failed step shows its alert and also ends the run, rather than leaving the flag set with
    // no request under way.
    EXPECT_EQ(takeEvents(), (Strings{"alert STRENGTHEN_EQUIP_LACK_GOLD", "unblock"}));
    EXPECT_FALSE(testedProxy.isOneKeyStrengthening);
}

TEST_F(EquipRequestsTest, FailuresShowTheirAlert)
{
    struct Case {
        int msgId;
        int res;
        const char* alert;
    } cases[] = {
        {pb::STRENGTHEN_EQUIP, 2, "STRENGTHEN_EQUIP_FAILED"},
        {pb::STRENGTHEN_EQUIP, 4, "STRENGTHEN_EQUIP_GENERAL_LEVEL_LIMIE"},
        {pb::UPGRADE_EQUIP_QUALITY, 2, "UPGRADE_EQUIP_QUALITY_FAILED"},
        {pb::UPGRADE_EQUIP_QUALITY, 3, "UPGRADE_EQUIP_QUALITY_LACK_ITEM"},
        {pb::EQUIP_INLAY_GEM, 2, "EQUIP_INLAY_GEM_FAILED"},
        {pb::EQUIP_INLAY_GEM, 3, "EQUIP_INLAY_GEM_ALREAD_INLAY"},
        {pb::EQUIP_INLAY_GEM, 4, "EQUIP_INLAY_GEM_GEM_NOT_EXIST"},
        {pb::EQUIP_INLAY_GEM, 5, "EQUIP_INLAY_GEM_INLAY_POS_CLOSE"},
        {pb::EQUIP_INLAY_GEM, 6, "EQUIP_INLAY_GEM_NOT_FIT"},
        {pb::EQUIP_UNINLAY_GEM, 2, "EQUIP_UNINLAY_GEM_FAILED"},
        {pb::EQUIP_UNINLAY_GEM, 3, "EQUIP_UNINLAY_GEM_NOT_EXIST"},
        {pb::COMPOSE_GEM, 2, "COMPOSE_GEM_FAILED"},
        {pb::COMPOSE_GEM, 3, "COMPOSE_GEM_LACK_ITEM"},
    };
    for (const Case& c : cases) {
        // Every reply puts its result in field 1.
        std::string body = "\x08" + std::string(1, static_cast<char>(c.res));
        vela::test::deliverReply(c.msgId, &body);
        Strings events = takeEvents();
        // Looks for the alert alone, because the log may hold other events too, such as the
        // unblock after a strengthen reply.
        EXPECT_NE(std::find(events.begin(), events.end(), std::string("alert ") + c.alert), events.end())
            << c.msgId << " " << c.res;
    }
}

// The reply names the piece but not its new quality, so the proxy adds one step itself and stops
// at 16. A suit level in the reply belongs to the general it names, or to the character when that
// id is empty.
TEST_F(EquipRequestsTest, QualityRisesOneStepAndSuitLevelsAnimate)
{
    deliverList({piece("r1", "hat", "", 0), piece("r2", "", "g1", 7)});
    testedProxy.getEquipInfoById("r2")->set_quality(16);
    takeEvents();
    vela::test::PostRecorder posts(
        {"EquipQualityUpgradeSucceed", "EquipQualityUpgradeSucceedGeneralId", "UPDATE_EQUIP_QUALITY_INFO"});

    pb::msg_upgradeEquipQualityRes reply;
    reply.set_res(pb::msg_upgradeEquipQualityRes::OK);
    reply.set_id("r1");
    reply.set_upgradegeneralid("");
    reply.set_upgradesuitlevel(3);
    vela::test::deliverReply(pb::UPGRADE_EQUIP_QUALITY, reply);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().suitlevel(), 3);
    EXPECT_EQ(testedProxy.getEquipInfoById("r1")->quality(), 1);
    // Order matters here: the view is unblocked first, then the animation starts, then power and
    // reminder follow. Suit level 3 plays lan1.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "suit animation lan1", "power character shown", "quality reminder"}));
    EXPECT_EQ(posts.names(), (Strings{"EquipQualityUpgradeSucceed", "EquipQualityUpgradeSucceedGeneralId",
                                      "UPDATE_EQUIP_QUALITY_INFO"}));
    EXPECT_STREQ(static_cast<vela::VLString*>(posts.posts[1].object)->getCString(), "");
    // These views never end a suit animation, so without the reset the later check that nothing
    // plays could pass merely because one was still up. The reset drops the records too, hence the
    // new list.
    testedProxy.clearPlayerState();  // takes the overlay down
    deliverList({piece("r2", "", "g1", 7)});
    testedProxy.getEquipInfoById("r2")->set_quality(16);
    takeEvents();

    posts.posts.clear();
    reply.set_id("r2");
    reply.clear_upgradesuitlevel();  // no suit rise: the quality animation
    vela::test::deliverReply(pb::UPGRADE_EQUIP_QUALITY, reply);
    EXPECT_EQ(testedProxy.getEquipInfoById("r2")->quality(), 16);  // the top stays the top
    EXPECT_EQ(takeEvents(),
              (Strings{"unblock", "animation Animation/pinzhitisheng 0 120", "power g1 shown", "quality reminder"}));

    reply.set_id("unknown");
    reply.set_upgradegeneralid("g9");  // no such general: its suit stays, nothing plays
    reply.set_upgradesuitlevel(5);
    posts.posts.clear();
    vela::test::deliverReply(pb::UPGRADE_EQUIP_QUALITY, reply);
    // The suit level is offered to g9 and refused. With no piece found there is no power refresh
    // and no reminder either.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "suit g9 5"}));
    // The general update goes out even so, but not the two success notices, which need a piece.
    EXPECT_EQ(posts.names(), Strings{"UPDATE_EQUIP_QUALITY_INFO"});
    EXPECT_EQ(testedProxy.suitGeneralId, "");

    vela::test::deliverReply(pb::UPGRADE_EQUIP_QUALITY, nullptr);
    EXPECT_EQ(takeEvents(), Strings{"unblock"});
}

// A cell is found by its position, not by its index in the list. Taking a gem out blanks the cell
// and keeps it, so putting one in again reuses it.
TEST_F(EquipRequestsTest, GemsGoIntoTheirCellsAndOutAgain)
{
    pb::EquipTemplateDef def;
    def.set_equipid(7);
    // Two entries give the piece the positions 1 and 2, so 3 and 0 further down are out of range
    // on either side.
    def.add_needinlaygemlist(1);
    def.add_needinlaygemlist(2);
    EquipData::getInstance()->equipTemplates[7] = def;
    // The bag entry links the item id "gem" to template 300101, the number that the gem count
    // reaction reports.
    pb::CharacterGoodsItemDef gem;
    gem.set_itemid("gem");
    gem.set_templateid(300101);
    gem.set_count(1);
    gem.set_isbind(0);
    GoodsData::getInstance()->setCharacterGoods(gem);
    pb::CharacterEquipDef held = piece("r1", "", "g1", 7);
    pb::CharacterEquipDef::InlayGem* cell = held.add_inlaygemlist();
    // Position 2 is listed first, so the cell for position 1 will land at index 1, where a mix-up
    // of position and index would show.
    cell->set_pos(2);
    cell->set_itemid("");
    deliverList({held});
    takeEvents();
    vela::test::PostRecorder posts({"EquipInlayGemSucceed", "EquipUnInlayGemSucceed"});

    pb::msg_equipInlayGemRes inlay;
    inlay.set_res(pb::msg_equipInlayGemRes::OK);
    inlay.set_id("r1");
    inlay.set_gemitemid("gem");
    for (int pos : {1, 3, 0}) {  // a new cell, then two positions the piece has not
        inlay.set_pos(pos);
        vela::test::deliverReply(pb::EQUIP_INLAY_GEM, inlay);
    }
    // The reference is kept across the replies below, which holds because they edit the record in
    // place.
    const pb::CharacterEquipDef& record = *testedProxy.getEquipInfoById("r1");
    ASSERT_EQ(record.inlaygemlist_size(), 2);
    EXPECT_EQ(record.inlaygemlist(1).pos(), 1);
    EXPECT_EQ(record.inlaygemlist(1).itemid(), "gem");
    // Three replies but one pair of reactions: the two refused positions set off nothing.
    EXPECT_EQ(takeEvents(), (Strings{"power g1 shown", "gem count 300101"}));

    pb::msg_equipUnInlayGemRes removal;
    removal.set_res(pb::msg_equipUnInlayGemRes::OK);
    removal.set_id("r1");
    removal.set_pos(1);
    vela::test::deliverReply(pb::EQUIP_UNINLAY_GEM, removal);
    // The reply for a removal gives only piece and position, so the template to recount has to
    // come from the item id the cell held before it was blanked.
    EXPECT_EQ(record.inlaygemlist_size(), 2);
    EXPECT_EQ(record.inlaygemlist(1).itemid(), "");
    inlay.set_pos(1);
    vela::test::deliverReply(pb::EQUIP_INLAY_GEM, inlay);
    EXPECT_EQ(record.inlaygemlist_size(), 2);
    EXPECT_EQ(record.inlaygemlist(1).itemid(), "gem");
    EXPECT_EQ(takeEvents(), (Strings{"power g1 shown", "gem count 300101", "power g1 shown", "gem count 300101"}));
    EXPECT_EQ(posts.names(), (Strings{"EquipInlayGemSucceed", "EquipUnInlayGemSucceed", "EquipInlayGemSucceed"}));
}

TEST_F(EquipRequestsTest, AComposedGemIsAnnounced)
{
    vela::test::PostRecorder posts({"ComposeGemSucceed"});
    pb::msg_composeGemRes reply;
    reply.set_res(pb::msg_composeGemRes::OK);
    reply.set_composeitemid("new gem");
    vela::test::deliverReply(pb::COMPOSE_GEM, reply);
    ASSERT_EQ(posts.posts.size(), 1u);
    // The notice carries the id of the new item as a VLString; no blocking view or reaction is
    // involved.
    EXPECT_STREQ(static_cast<vela::VLString*>(posts.posts[0].object)->getCString(), "new gem");
    EXPECT_TRUE(takeEvents().empty());
}

// A strengthen against the local game server over the real WebSocket: the
// request as the server receives it, its scripted reply applied.
TEST_F(EquipRequestsTest, StrengthenEndToEnd)
{
    pb::msg_strengthenEquipRes reply;
    reply.set_res(pb::msg_strengthenEquipRes::OK);
    reply.set_id("r1");
    reply.set_curlevel(6);
    reply.set_iscrit(true);
    reply.set_totoplevel(false);
    // The server answers both requests with this same reply, whatever piece they name.
    vela::test::GamePeer peer(vela::test::replyScript(20112, reply));
    ASSERT_TRUE(peer.started());
    vela::test::PostRecorder posts({"OnServerConnected", "EquipStrengthenSucceed", "EquipStrengthenCrit"});
    NetConnection* connection = NetConnection::getInstance();
    ASSERT_TRUE(connection->init("127.0.0.1", static_cast<unsigned int>(peer.port())));
    // Requests may go out only once the connection is up, so the case waits for the first notice.
    ASSERT_TRUE(vela::test::pumpUntil([&] { return !posts.posts.empty(); }));
    // Delivered locally, without the server, so that the proxy has a piece r1 at level 5 to
    // strengthen.
    deliverList({piece("r1", "", "g1", 7, 5)});
    takeEvents();

    testedProxy.sendStrengthenEquip("g1", 7, false);
    testedProxy.sendStrengthenEquip("g1", 8, true);  // no such piece: no id
    // Five notices: the connection, then a success and a crit for each of the two replies.
    EXPECT_TRUE(vela::test::pumpUntil([&] { return posts.posts.size() >= 5; }));
    // In the first body 0a 02 72 31 is field 1 with the two characters "r1", and 10 00 is field 2
    // as false. The second is only 10 01, field 2 as true, because no piece was found to name. The
    // number before the body counts the requests.
    EXPECT_EQ(peer.lines("envelope"), (Strings{"envelope 20112 1 body=0a0272311000", "envelope 20112 2 body=1001"}));
    EXPECT_EQ(posts.names(), (Strings{"OnServerConnected", "EquipStrengthenSucceed", "EquipStrengthenCrit",
                                      "EquipStrengthenSucceed", "EquipStrengthenCrit"}));
    // Two replies with level 6 leave 6, since the level is set and not added.
    EXPECT_EQ(testedProxy.getEquipInfoById("r1")->strengthenlevel(), 6);
    // Both blocks come first because replies are handled only while the case pumps, after both
    // requests were made.
    EXPECT_EQ(takeEvents(), (Strings{"block", "block", "power g1 shown", "strengthen reminder g1 7  6", "unblock",
                                     "power g1 shown", "strengthen reminder g1 7  6", "unblock"}));
    // The connection is a singleton and outlives the local server, so it is closed before the
    // server goes.
    connection->close();
}

// The one-key strengthen over the character's or a general's pieces.
class OneKeyStrengthenTest : public EquipRequestsTest {
protected:
    void SetUp() override
    {
        EquipRequestsTest::SetUp();
        AbilityData::getInstance()->clearPlayerState();
        GeneralData2::getInstance()->clearPlayerState();
        EquipData::getInstance()->strengthenNeedGold.clear();
        // The avatar says which items the character wears. The pieces delivered below are tied to
        // these slots by their item ids.
        pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
        avatar.set_hat("hat");
        avatar.set_hair("hair");
        avatar.set_facetrinket("trinket");
        // The owner's level caps a run, so pieces stop at 4; the gold limits which steps can be
        // paid.
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(4);
        PlayerInfoData::getInstance()->mutableCharDef()->set_gold(100);
        ModelViews::install(nullptr);  // in place of the requests' views
        ModelViews::install(&oneKeyViews);
        vela::test::loadKeysAsTexts(dataFiles,
                                    {"STRENGTHEN_EQUIP_LACK_GOLD", "STRENGTHEN_ALL_GENERAL_EQUIP_LACK_GOLD"});
        // The levels 3, 1 and 1 are chosen so that a run must both pick the lowest piece and break
        // ties by slot.
        deliverList({piece("r1", "hat", "", 0, 3), piece("r2", "hair", "", 0, 1), piece("r3", "trinket", "", 0, 1)});
        takeEvents();
    }
    void TearDown() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        GeneralData2::getInstance()->clearPlayerState();
        AbilityData::getInstance()->clearPlayerState();
        EquipRequestsTest::TearDown();
    }
    // Hands the reply straight to the proxy, so a case advances a run one step at a time.
    static void deliverLevel(const std::string& id, int level)
    {
        pb::msg_strengthenEquipRes reply;
        reply.set_res(pb::msg_strengthenEquipRes::OK);
        reply.set_id(id);
        reply.set_curlevel(level);
        // Marks each step as a crit, which lets the run case show that no crit notice goes out
        // during a run.
        reply.set_iscrit(true);
        vela::test::deliverReply(pb::STRENGTHEN_EQUIP, reply);
    }
    // The n-th strengthen request as the server received it.
    static pb::msg_strengthenEquipReq request(const vela::test::GamePeer& peer, size_t n)
    {
        pb::msg_strengthenEquipReq request;
        const Strings lines = peer.awaitLines("envelope 20112", n);
        if (lines.size() >= n) {
            const std::string hex = lines[n - 1].substr(lines[n - 1].find("body=") + 5);
            std::string bytes;
            // Turns two hex digits at a time into one byte, so "0a" becomes 10.
            for (size_t i = 0; i + 1 < hex.size(); i += 2) {
                bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            }
            // The partial parse accepts a message with required fields unset.
            request.ParsePartialFromString(bytes);
        }
        return request;
    }

    // The request views, with the one-key loop overlay on the fixture's
    // scene and the pop-ups of the attributes that rose.
    struct OneKeyViews : RequestViews {
        explicit OneKeyViews(OneKeyStrengthenTest& test) : RequestViews(test.eventLog), test(test) {}
        OverlayId playLoopOverlay(const std::string& file, const std::string& armature) override
        {
            events.push_back("overlay " + file + " " + armature);
            return test.addOverlay();
        }
        // Takes the node off the scene, where the base views ignore the removal, so a case can see
        // the overlay go down.
        void removeOverlay(OverlayId overlay) override { test.removeOverlay(overlay); }
        OneKeyStrengthenTest& test;
        // One entry per pop-up: the attribute codes and, at the same places, their amounts.
        // Declared ahead of the subscription, whose handler fills it, so it is destroyed after it.
        std::vector<std::pair<std::vector<int>, std::vector<int>>> popped;
        vela::VLNotificationSubscription popUps =
            PopupNotices::kShowPopAttributeText.observe([this](const PopupNotices::AttributeChanges* changes) {
                // Copies both lists out, since the notice only lends them for the length of the
                // call.
                popped.emplace_back(changes->codes, changes->amounts);
            });
    };

    OneKeyViews oneKeyViews{*this};
};

TEST_F(OneKeyStrengthenTest, AlwaysTheLowestPieceThenTheEarlierSlot)
{
    // The script has no replies, so the server only records requests and the case supplies each
    // answer.
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    vela::test::PostRecorder posts({"OnServerConnected", "EquipStrengthenSucceed", "EquipStrengthenCrit",
                                    "EquipStrengthenGeneralEquip", "EquipStrengthenGeneralAllEquip",
                                    "UPDATE_EQUIP_STRENGTHEN_INFO"});
    NetConnection* connection = NetConnection::getInstance();
    ASSERT_TRUE(connection->init("127.0.0.1", static_cast<unsigned int>(peer.port())));
    ASSERT_TRUE(vela::test::pumpUntil([&] { return !posts.posts.empty(); }));
    // Drops the connection notice, so that the list compared at the end holds the run alone.
    posts.posts.clear();

    testedProxy.sendStrengthenGeneralEquip("");
    testedProxy.sendStrengthenGeneralEquip("g1");  // ignored while the run goes on
    Strings order;
    // The bound of 10 keeps a run that would not end from looping forever; 7 steps are expected.
    for (size_t n = 1; testedProxy.isOneKeyStrengthening && n <= 10; ++n) {
        const pb::msg_strengthenEquipReq sent = request(peer, n);
        // The flag must be sent, and as false: a run climbs one level per request instead of
        // asking for the top at once.
        ASSERT_TRUE(sent.has_totoplevel());
        EXPECT_FALSE(sent.totoplevel());
        order.push_back(sent.id());
        deliverLevel(sent.id(), testedProxy.getEquipInfoById(sent.id())->strengthenlevel() + 1);
    }
    // From levels 3, 1, 1 for r1, r2, r3: r2 and r3 rise to 2, then to 3. Now all are equal, so
    // the slots go in order, r1, r2, r3, each to the cap of 4. That makes 1 + 3 + 3 = 7 steps.
    EXPECT_EQ(order, (Strings{"r2", "r3", "r2", "r3", "r1", "r2", "r3"}));
    EXPECT_EQ(testedProxy.oneKeyGeneralId, "");
    // One notice per step, then the two that close the run.
    Strings expected(7, "EquipStrengthenGeneralEquip");
    expected.insert(expected.end(), {"EquipStrengthenGeneralAllEquip", "UPDATE_EQUIP_STRENGTHEN_INFO"});
    EXPECT_EQ(posts.names(), expected);
    // No blocking view during the run, silent power refreshes, the overlay up then down.
    const Strings events = takeEvents();
    EXPECT_EQ(events.front(), "overlay Animation/yijianqianghua/yijianqianghua.ExportJson yijianqianghua");
    EXPECT_EQ(std::count(events.begin(), events.end(), "block"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "power character"), 7);
    EXPECT_EQ(latestOverlay->getParent(), nullptr);
    EXPECT_EQ(testedProxy.oneKeyAnimLayer, 0);
    EXPECT_TRUE(overlaysUp.empty());
    connection->close();
}

// A run with no step to take still goes through its whole ending: flag down, both closing notices,
// overlay removed. Only the lack of gold also shows an alert.
TEST_F(OneKeyStrengthenTest, RunsThatEndAtOnce)
{
    struct Case {
        const char* name;
        const char* generalId;
        int level;
        int goldOfLevel2;
        bool alert;
    } cases[] = {
        {"every piece at the owner's level", "", 1, 0, false},
        {"a general the player does not own", "g9", 60, 0, false},
        {"too little gold for the lowest piece", "", 4, 101, true},
    };
    for (const Case& c : cases) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(c.level);
        // The price is stored under the level to be reached. The lowest piece is at 1, so level 2
        // counts, and 101 is one more than the 100 gold the player has.
        EquipData::getInstance()->strengthenNeedGold[2] = c.goldOfLevel2;
        vela::test::PostRecorder posts({"EquipStrengthenGeneralAllEquip", "UPDATE_EQUIP_STRENGTHEN_INFO"});
        testedProxy.sendStrengthenGeneralEquip(c.generalId);
        EXPECT_FALSE(testedProxy.isOneKeyStrengthening) << c.name;
        EXPECT_EQ(posts.names(), (Strings{"EquipStrengthenGeneralAllEquip", "UPDATE_EQUIP_STRENGTHEN_INFO"})) << c.name;
        Strings events = takeEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "alert STRENGTHEN_ALL_GENERAL_EQUIP_LACK_GOLD"),
                  c.alert ? 1 : 0)
            << c.name;
        // Relies on the run having put an overlay up even here, within the same call that takes it
        // down again.
        EXPECT_EQ(latestOverlay->getParent(), nullptr) << c.name;
        EXPECT_EQ(testedProxy.oneKeyAnimLayer, 0) << c.name;
        EXPECT_TRUE(overlaysUp.empty()) << c.name;
    }
}

// A run waits for a reply before its next step, so each way of getting no progress must end it, or
// the overlay and flag would stay for good. None of the stops raises a level, so each pass begins
// from the same state.
TEST_F(OneKeyStrengthenTest, ARunEndsOnAReplyThatRaisesNothingOrIsLost)
{
    // A single ff is the start of a longer varint with nothing after it, so the message cannot be
    // parsed.
    std::string garbage = "\xff";
    const std::function<void()> stops[] = {
        [] { deliverLevel("r2", 1); },                                    // OK but the level stays
        [] { deliverLevel("unknown", 5); },                               // OK for no piece of the run
        [] { vela::test::deliverReply(pb::STRENGTHEN_EQUIP, nullptr); },  // no body
        [&] { vela::test::deliverReply(pb::STRENGTHEN_EQUIP, &garbage); },
        [] { vela::VLNotificationCenter::sharedNotificationCenter()->postNotification("OnServerDisconnected"); },
    };
    int n = 0;
    for (const auto& stop : stops) {
        // No price for level 2: that level is free, so the first step is sent.
        testedProxy.sendStrengthenGeneralEquip("");
        ASSERT_TRUE(testedProxy.isOneKeyStrengthening) << n;
        ASSERT_NE(latestOverlay->getParent(), nullptr) << n;
        // Created after the start, so it hears only the ending, which must be told exactly once.
        vela::test::PostRecorder posts({"EquipStrengthenGeneralAllEquip"});
        stop();
        EXPECT_FALSE(testedProxy.isOneKeyStrengthening) << n;
        EXPECT_EQ(posts.names(), Strings{"EquipStrengthenGeneralAllEquip"}) << n;
        EXPECT_EQ(latestOverlay->getParent(), nullptr) << n;
        ++n;
    }
}

TEST_F(OneKeyStrengthenTest, AGeneralsPiecesUpToItsLevelAndTheSummaryPopUp)
{
    pb::GeneralTemplateDef2 general;
    general.set_templateid(1001);
    // The template ties equip ids 7 and 8 to the general's slots; the pieces r7 and r8 below carry
    // the same ids.
    general.set_clothesequipid(7);
    general.set_headequipid(8);
    GeneralData2::getInstance()->generalTemplateMap[1001] = general;
    pb::CharacterGeneralDef2 owned;
    owned.set_generalid("g1");
    owned.set_templateid(1001);
    // The general's own level is the cap here, not the character's level 4. r8 is already at 2 and
    // r7 at 1, so one step is left.
    owned.set_level(2);
    owned.set_curexp(0);
    owned.set_skillid(0);
    owned.set_starlevel(0);
    GeneralData2::getInstance()->addCharacterGeneral(owned);
    // Needed besides the general data above, since the lookups answer from their own map.
    lookups.generals = {{"g1", 1001}};
    deliverList({piece("r7", "", "g1", 7, 1), piece("r8", "", "g1", 8, 2)});
    auto& popped = oneKeyViews.popped;
    popped.clear();  // the pop-ups of the list itself
    takeEvents();
    FightingPowerDef* record = AbilityData::getInstance()->getGeneralPowerDef("g1");
    ASSERT_NE(record, nullptr);
    record->total = 300;  // the power before the run counts as the start, not as a gain

    testedProxy.sendStrengthenGeneralEquip("g1");
    ASSERT_TRUE(testedProxy.isOneKeyStrengthening);
    // The reactions in this fixture only log and compute nothing, so the case changes the power
    // record itself between start and end of the run.
    record->attack += 5;  // what the silent refreshes would have computed
    record->total += 7;
    deliverLevel("r7", 2);  // the only piece below the general's level 2
    EXPECT_FALSE(testedProxy.isOneKeyStrengthening);
    EXPECT_EQ(testedProxy.oneKeyGeneralId, "g1");
    // The silent steps raise no pop-up of their own; the run sums them up in one at its end.
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].first, (std::vector<int>{pb::ATTACK, -1}));  // -1: fighting power
    // Differences from the start of the run: attack rose by 5, and the total went from 300 to 307.
    EXPECT_EQ(popped[0].second, (std::vector<int>{5, 7}));
    EXPECT_EQ(takeEvents(), (Strings{"overlay Animation/yijianqianghua/yijianqianghua.ExportJson yijianqianghua",
                                     "power g1", "strengthen reminder g1 7  2", "unblock"}));
}

}  // namespace
