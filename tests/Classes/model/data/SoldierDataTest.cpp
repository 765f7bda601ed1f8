/*
 * Checks the store of soldier templates, the player's own soldiers and their tattoo cells, and the
 * wiring that lets a VIP update mark new soldier kinds. The tests share one singleton, so the
 * fixture empties the templates itself and leaves the rest to clearPlayerState(), which keeps
 * templates and tattoo types. Small helpers build records with just the fields a test needs and
 * pass them to the store's setters.
 */
#include "model/data/SoldierData.h"

#include "DataFiles.h"
#include "manager/DataManager.h"
#include "model/ModelSeams.h"
#include "model/ModelTables.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/vip.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SoldierDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        soldierData.soldierTemplates.clear();
        soldierData.clearPlayerState();
    }

    void addSoldier(const std::string& id, bool war)
    {
        pb::CharacterSoldierDef soldier;
        soldier.set_soldierid(id);
        soldier.set_iswar(war);
        soldierData.setSoldier(soldier);
    }
    void addTemplate(int id, const std::string& name = "")
    {
        pb::SoldierTemplateDef soldier;
        soldier.set_templateid(id);
        soldier.set_name(name);
        soldierData.setSoldierTemplate(soldier);
    }
    static pb::SoldierCarving cell(const std::string& soldierId, int pos)
    {
        pb::SoldierCarving carving;
        carving.set_soldierid(soldierId);
        carving.set_pos(pos);
        carving.set_status(pb::OPEN);
        return carving;
    }
    std::vector<std::string> soldierIds()
    {
        std::vector<std::string> ids;
        for (const pb::CharacterSoldierDef* soldier : soldierData.getCharacterSoldiers()) {
            ids.push_back(soldier->soldierid());
        }
        return ids;
    }

    SoldierData& soldierData = *SoldierData::getInstance();
};

TEST_F(SoldierDataTest, TemplatesLoadFromTheFileAndTheServersReplaceThem)
{
    vela::test::DataFiles files(false);
    // Id 10099 comes twice and the later row wins. 10100 and 20001 are there to be left out of the
    // listing below.
    files.ship("dbc/soldier_template.json", R"({"Items": [
        {"TemplateId": 10099, "Name": "old"}, {"TemplateId": 10099, "Name": "new", "Attack": 12000},
        {"TemplateId": 20001}, {"TemplateId": 10100}, {"TemplateId": 1, "NeedVipLevel": 2}]})");
    soldierData.parseJsonData("dbc/");
    ASSERT_NE(soldierData.getSoldierTemplate(10099), nullptr);
    EXPECT_EQ(soldierData.getSoldierTemplate(10099)->name(), "new");
    EXPECT_EQ(soldierData.getSoldierTemplate(10099)->attack(), 12000);
    EXPECT_EQ(soldierData.getSoldierTemplate(1)->needviplevel(), 2);

    addTemplate(10099, "server");
    addTemplate(-5);
    EXPECT_EQ(soldierData.getSoldierTemplate(10099)->name(), "server");
    std::vector<int> listed;
    for (const pb::SoldierTemplateDef* soldier : soldierData.getSoldiersTemplate()) {
        listed.push_back(soldier->templateid());
    }
    // The listing is in ascending id order and leaves out -5, 10100 and 20001; 10099 is the
    // highest id here that gets in.
    EXPECT_EQ(listed, (std::vector<int>{1, 10099}));
}

TEST_F(SoldierDataTest, TheWarSoldierIsTheFirstFlaggedInIdOrder)
{
    addSoldier("s9", true);
    addSoldier("s10", true);
    addSoldier("s2", false);
    // Ids compare as text, so "s10" sorts before "s2" and "s9" although it was added second.
    EXPECT_EQ(soldierIds(), (std::vector<std::string>{"s10", "s2", "s9"}));
    EXPECT_EQ(soldierData.getWarSoldier()->soldierid(), "s10");

    // Clears the first flagged soldier, s10, and flags s2. The older flag on s9 stays, but s2
    // sorts before it and is the one found.
    soldierData.setWarSoldier("s2");
    EXPECT_FALSE(soldierData.getSoldier("s10")->iswar());
    EXPECT_TRUE(soldierData.getSoldier("s9")->iswar());  // only the first one is cleared
    EXPECT_EQ(soldierData.getWarSoldier()->soldierid(), "s2");

    // s2 is now the first flagged, so it loses the flag and s9 alone keeps one. The unknown id
    // then clears s9 with nobody to take over.
    soldierData.setWarSoldier("s9");
    soldierData.setWarSoldier("unknown");  // clears s9 and flags none
    EXPECT_EQ(soldierData.getWarSoldier(), nullptr);
    EXPECT_EQ(soldierData.getCharacterSoldierCount(), 3);
}

TEST_F(SoldierDataTest, TattooCellsBelongToTheirSoldier)
{
    addSoldier("s1", false);
    soldierData.setSoldierTattoo(cell("s1", 2));
    soldierData.setSoldierTattoo(cell("ghost", 1));  // the soldier need not be held
    EXPECT_NE(soldierData.getSoldierTattoo("s1", 2), nullptr);
    EXPECT_EQ(soldierData.getSoldierTattoo("s1", 3), nullptr);
    EXPECT_EQ(soldierData.getSoldierTattoo("s2", 2), nullptr);
    ASSERT_NE(soldierData.getSoldierTattoos("ghost"), nullptr);
    EXPECT_EQ(soldierData.getSoldierTattoos("ghost")->size(), 1u);

    // A removed soldier takes its cells along.
    soldierData.removeSoldier("s1");
    soldierData.removeSoldier("s1");
    EXPECT_EQ(soldierData.getSoldier("s1"), nullptr);
    EXPECT_EQ(soldierData.getSoldierTattoos("s1"), nullptr);
}

TEST_F(SoldierDataTest, AFreshLoginForgetsThePlayersSoldiersAndLists)
{
    addTemplate(3);
    addSoldier("s1", true);
    soldierData.setSoldierTattoo(cell("s1", 1));
    pb::CarvingTypeDef type;
    type.set_typeid_(4);
    soldierData.setSoldierTattooType(type);
    // Both rounds add equal default records, and the two pens that result show that the list
    // appends rather than replaces.
    for (int round = 0; round < 2; ++round) {
        soldierData.setSoldierTattooPen(pb::CarvingPenDef());
        soldierData.setSoldierTattooCost(pb::CarvingCostDef());
        soldierData.setOpenTattooCellCost(pb::CarvingCellCost());
    }
    EXPECT_EQ(soldierData.getSoldierTattooPens().size(), 2u);
    soldierData.setTotalBagCount(20);
    soldierData.setNewSoldierMarked(true);

    soldierData.clearPlayerState();
    EXPECT_EQ(soldierData.getCharacterSoldierCount(), 0);
    EXPECT_EQ(soldierData.getSoldierTattoos("s1"), nullptr);
    EXPECT_TRUE(soldierData.getSoldierTattooPens().empty());
    EXPECT_TRUE(soldierData.getSoldierTattooCosts().empty());
    EXPECT_TRUE(soldierData.getOpenTattooCellCosts().empty());
    EXPECT_EQ(soldierData.getTotalBagCount(), 0);
    EXPECT_FALSE(soldierData.isNewSoldierMarked());
    // Templates and tattoo types describe the game and not the player, so they outlive the login.
    EXPECT_NE(soldierData.getSoldierTemplate(3), nullptr);
    EXPECT_NE(soldierData.getSoldierTattooType(4), nullptr);
}

TEST_F(SoldierDataTest, TheVipProxySeesTheSoldierKindsOnceWired)
{
    DataManager manager;
    registerModelTableLoaders(manager.templateLoaders());
    installModelSeams();
    EXPECT_TRUE(manager.templateLoaders().hasLoader(TemplateLoaderRegistry::SOLDIERS));
    addTemplate(10002);
    // A reference into the store, so the two requirements set here are what the VIP update sees.
    pb::SoldierTemplateDef& kind = *soldierData.getSoldierTemplate(10002);
    kind.set_needcharacterlevel(5);
    kind.set_needviplevel(2);
    // Level 10 already meets the required 5; VIP level 1 falls short of 2, so the push from 1 to 2
    // is what opens this kind.
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(10);
    PlayerInfoData::getInstance()->mutableCharDef()->set_viplevel(1);

    pb::msg_updateVipLevel push;
    push.set_viplevel(2);
    const std::string body = push.SerializeAsString();
    // The handler takes its argument as an object pointer but gets the address of the serialized
    // text, so body has to live until the call returns.
    CPlayerProxy::getInstance()->onUpdateVip(reinterpret_cast<vela::VLObject*>(const_cast<std::string*>(&body)));
    EXPECT_TRUE(soldierData.isNewSoldierMarked());
    // Undoes installModelSeams(), so the tests that follow run without this wiring.
    withdrawModelSeams();
}

}  // namespace
