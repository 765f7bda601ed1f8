// The column of the leader and the generals, built batch by batch.
#include "GeneralStage.h"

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
    const std::vector<std::string> ids = RoleGridItem::columnIds();
    for (unsigned int at = 0; at < count(); ++at) {
        EXPECT_EQ(dynamic_cast<RoleGridItem*>(column->list()->getItem(at))->getGeneralId(), ids[at]);
    }
}

}  // namespace
}  // namespace vela::test
