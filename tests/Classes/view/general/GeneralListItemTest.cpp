// The column of the leader and the generals, built batch by batch.
#include "GeneralStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/battle.pb.h"
#include "view/general/GeneralListItem.h"
#include "view/general/RoleGridItem.h"

namespace vela::test {
namespace {

class GeneralListItemTest : public GeneralStage {};

TEST_F(GeneralListItemTest, SevenGeneralsComeInABatchOfSixThenOneAndATapNamesTheEntry)
{
    const int templates[] = {1001, 1002, 1003, 501, 502, 503, 504};
    for (int at = 0; at < 7; ++at) {
        addGeneral("g" + std::to_string(at), templates[at]);
    }
    GeneralListItem* column = GeneralListItem::create(0);
    ASSERT_NE(column, nullptr);
    stage.scene()->addChild(column);
    column->updateGeneralList();
    EXPECT_EQ(column->list()->getItems()->count(), 1u) << "the leader at once";
    const auto count = [column] { return column->list()->getItems()->count(); };
    ASSERT_TRUE(stage.stepUntil([&] { return count() > 1; }));
    EXPECT_EQ(count(), 7u) << "six in the first batch";
    EXPECT_FALSE(column->isComplete());
    ASSERT_TRUE(stage.stepUntil([&] { return count() > 7; }));
    EXPECT_EQ(count(), 8u) << "the last in the next";
    EXPECT_TRUE(column->isComplete());
    // The generals in the generals list's order, after the leader.
    const std::vector<std::string> ids = GeneralListItem::columnIds();
    for (unsigned int at = 0; at < count(); ++at) {
        EXPECT_EQ(dynamic_cast<RoleGridItem*>(column->list()->getItem(at))->getGeneralId(), ids[at]);
    }
}

// Once complete, the column jumps to the selected entry: index i of n entries at (i - 1) x 114 / (n - 1)
// percent (22.8 for index 3 of 11); the leader's entry leaves it at the top.
TEST_F(GeneralListItemTest, TheCompleteColumnJumpsToTheSelectedGeneral)
{
    for (const int templateId : {1001, 1002, 1003, 501, 502, 503, 504, 401, 402, 403}) {
        addGeneral("g" + std::to_string(templateId), templateId);
    }
    const std::vector<std::string> ids = GeneralListItem::columnIds();
    ASSERT_EQ(ids.size(), 11u);
    for (const auto& [index, percent] : {std::pair{3, 22.8f}, std::pair{0, 0.0f}}) {
        GeneralListItem* column = GeneralListItem::create(0);
        ASSERT_NE(column, nullptr);
        stage.scene()->addChild(column);
        column->selectGrid(ids[index]);
        column->updateGeneralList();
        ASSERT_TRUE(stage.stepUntil([column] { return column->isComplete(); }));
        ui::ListView* list = column->list();
        const float bottom = list->getSize().height - list->getInnerContainerSize().height;
        ASSERT_LT(bottom, 0) << "the column is taller than its frame";
        EXPECT_NEAR(list->getInnerContainer()->getPositionY(), bottom - percent * bottom / 100, 0.01) << index;
        column->removeFromParent();
    }
}

// The column's order: the general of template 2107 first only while it stands in battle formation 1, then
// quality, star level, level and experience, each higher first.
TEST_F(GeneralListItemTest, TheColumnOrdersByFormationQualityStarsLevelAndExperience)
{
    const auto add = [](const std::string& id, int templateId, int star, int level, int exp) {
        pb::CharacterGeneralDef2 general;
        general.set_generalid(id);
        general.set_templateid(templateId);
        general.set_level(level);
        general.set_curexp(exp);
        general.set_skillid(GeneralData2::getInstance()->getGeneralTemplate(templateId)->skillid());
        general.set_starlevel(star);
        GeneralData2::getInstance()->addCharacterGeneral(general);
    };
    add("g401", 401, 0, 5, 10);   // quality 4
    add("g402", 402, 0, 5, 50);   // quality 4, more experience
    add("g403", 403, 1, 1, 0);    // quality 4, a star
    add("g404", 404, 0, 6, 0);    // quality 4, a level more
    add("g2107", 2107, 0, 5, 0);  // quality 4
    add("g501", 501, 0, 1, 0);    // quality 5
    add("g201", 201, 5, 9, 99);   // quality 2
    const std::vector<std::string> byFigures{"", "g501", "g403", "g404", "g402", "g401", "g2107", "g201"};
    EXPECT_EQ(GeneralListItem::columnIds(), byFigures);

    pb::BattleFormationConfigDef formation;
    formation.set_formationid(1);
    formation.set_warsoldiertemplateid(0);
    formation.set_wargeneral1id("g501");
    formation.set_wargeneral2id("g2107");
    formation.set_wargeneral3id("");
    formation.set_wargeneral4id("");
    CharacterProxy::getInstance()->storeBattleFormationConfig(formation);
    const std::vector<std::string> inFormation{"", "g2107", "g501", "g403", "g404", "g402", "g401", "g201"};
    EXPECT_EQ(GeneralListItem::columnIds(), inFormation) << "2107 at war comes first";
    formation.set_formationid(2);
    formation.set_wargeneral2id("");
    CharacterProxy::getInstance()->storeBattleFormationConfig(formation);
    EXPECT_EQ(GeneralListItem::columnIds(), inFormation) << "another formation changes nothing";
}

}  // namespace
}  // namespace vela::test
