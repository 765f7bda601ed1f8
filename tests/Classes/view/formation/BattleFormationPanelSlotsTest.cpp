/*
 * Drives the four war slots of an opened panel by tapping heads in the general list, then compares
 * what the slots display with the line-up held by CharacterProxy. A test stores formation 1 before
 * it opens the panel. While a general is in flight the two may differ: the proxy changes at the
 * tap, the slots settle some frames later. The order of tap, check, step and second check is
 * therefore part of each case.
 */
#include "view/formation/BattleFormationPanel.h"

#include "FormationStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "model/proxy/CharacterProxy.h"
#include "view/formation/FormationNotices.h"

namespace vela::test {
namespace {

class BattleFormationPanelSlotsTest : public FormationStage {
protected:
    // Formation 1 of these generals (made, of type 1), so that the panel opens with them at war.
    static void atWar(std::vector<std::string> ids)
    {
        for (const std::string& id : ids) {
            // Empty ids mark empty places. A general made by an earlier call is kept, so a test
            // can call this twice.
            if (!id.empty() && !GeneralData2::getInstance()->getCharacterGeneral(id)) {
                addGeneral(id, 1001);
            }
        }
        // Padding with empty ids keeps the indexing below valid for short lists: {"a"} gives a and
        // three empty places.
        ids.resize(BattleFormationPanel::kWarSlots);
        pb::BattleFormationConfigDef config;
        config.set_formationid(1);
        config.set_warsoldiertemplateid(kSoldier);
        config.set_wargeneral1id(ids[0]);
        config.set_wargeneral2id(ids[1]);
        config.set_wargeneral3id(ids[2]);
        config.set_wargeneral4id(ids[3]);
        CharacterProxy::getInstance()->storeBattleFormationConfig(config);
    }
    static std::vector<std::string> lineUp() { return CharacterProxy::getInstance()->getCurrentWarGeneralIds(); }
    // Knows the picture only by its x of 1032 among the layout root's direct children, so moving
    // or nesting it makes this return false.
    static bool powerPictureShown(BattleFormationPanel* panel)
    {
        VLArray* children = panel->layoutRoot()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i) {
            auto* image = dynamic_cast<ui::ImageView*>(children->objectAtIndex(i));
            if (image && image->getPositionX() == 1032) {
                return true;
            }
        }
        return false;
    }
    // Returns while the flight is still under way; the checks of isAnimating depend on that.
    void tapInList(BattleFormationPanel* panel, const std::string& id) { hold(listHead(panel, id), 1); }
};

TEST_F(BattleFormationPanelSlotsTest, TheSlotsShowTheLineUpPackedWithTheCharacterBeside)
{
    atWar({"a", "", "c"});
    BattleFormationPanel* panel = open(pb::STORY, 1);
    EXPECT_EQ(slotIds(panel), (std::vector<std::string>{"a", "c", "", ""}));
    EXPECT_FALSE(powerPictureShown(panel)) << "the first display shows no change";
}

TEST_F(BattleFormationPanelSlotsTest, ALeavingGeneralFliesOffAndTheNextSlidesIntoHisSlot)
{
    atWar({"a", "b", "c"});
    BattleFormationPanel* panel = open(pb::STORY, 1);
    tapInList(panel, "b");
    EXPECT_EQ(lineUp(), (std::vector<std::string>{"a", "c"})) << "the line-up changes at the tap";
    EXPECT_TRUE(panel->isAnimating("b"));
    // Were this tap taken, b would join again behind c.
    tapInList(panel, "b");
    EXPECT_EQ(lineUp(), (std::vector<std::string>{"a", "c"})) << "a general in flight takes no tap";
    stage.stepSeconds(0.4f);
    EXPECT_FALSE(panel->isAnimating("b"));
    EXPECT_EQ(slotIds(panel), (std::vector<std::string>{"a", "c", "", ""}));
    EXPECT_TRUE(powerPictureShown(panel)) << "the loss shows when the flight ends";
}

TEST_F(BattleFormationPanelSlotsTest, AFifthGeneralFindsNoSlotAndANumberedSlotCountsAsFree)
{
    atWar({"a", "b", "c", "d"});
    addGeneral("e", 1002);
    BattleFormationPanel* panel = open(pb::STORY, 1);
    tapInList(panel, "e");
    stage.step(20);
    EXPECT_EQ(lineUp(), (std::vector<std::string>{"a", "b", "c", "d"}));
    panel->removeFromParent();

    atWar({});
    BattleFormationPanel* empty = open(pb::STORY, 1);
    // A slot whose only child is named num_img must still take a general, and the child must
    // survive his arrival.
    ui::ImageView* number = ui::ImageView::create();
    number->setName("num_img");
    empty->getWarSlot(1)->addChild(number);
    tapInList(empty, "e");
    stage.step(20);
    EXPECT_EQ(slotIds(empty), (std::vector<std::string>{"e", "", "", ""}));
    EXPECT_EQ(number->getParent(), empty->getWarSlot(1)) << "the number stays";
}

TEST_F(BattleFormationPanelSlotsTest, RemovingAGeneralSnapsTheOneStillArrivingBehindHimIntoPlace)
{
    atWar({"a", "b"});
    addGeneral("c", 1003);
    BattleFormationPanel* panel = open(pb::STORY, 1);
    tapInList(panel, "c");
    EXPECT_TRUE(panel->isAnimating("c"));
    // c is still flying to the third place when b leaves the second, so c's target changes under
    // him.
    tapInList(panel, "b");
    EXPECT_FALSE(panel->isAnimating("c")) << "his flight ends at once";
    EXPECT_EQ(lineUp(), (std::vector<std::string>{"a", "c"}));
    stage.stepSeconds(0.4f);
    EXPECT_EQ(slotIds(panel), (std::vector<std::string>{"a", "c", "", ""}));
}

TEST_F(BattleFormationPanelSlotsTest, ANewSoldierDuringAFlightLeavesNoGeneralStuckInFlight)
{
    atWar({"a"});
    addGeneral("b", 1002);
    BattleFormationPanel* panel = open(pb::STORY, 1);
    tapInList(panel, "b");
    // No frame is stepped before the next check, so handling the notice must itself end the
    // flight.
    FormationNotices::kSetWarSoldierSucceed.post();
    EXPECT_FALSE(panel->isAnimating("b"));
    EXPECT_EQ(slotIds(panel), (std::vector<std::string>{"a", "b", "", ""}));
    stage.step(20);
    // A general still marked as in flight would ignore this tap and stay in the line-up.
    tapInList(panel, "b");
    EXPECT_EQ(lineUp(), std::vector<std::string>{"a"}) << "he can leave again";
}

}  // namespace
}  // namespace vela::test
