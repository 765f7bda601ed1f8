// A ranked player's character cell draws the head of the gender it is given, and none for a gender of
// neither kind; its type icon, border and level show either way.
#include "ViewStage.h"

#include "view/arena/CharGeneralCell.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(CharGeneralCellTest, TheCharactersHeadIsDrawnForGendersOneAndTwoOnly)
{
    ViewStage stage;
    CharGeneralCell* cell = CharGeneralCell::create();
    ASSERT_NE(cell, nullptr);
    stage.scene()->addChild(cell);
    for (const auto& [gender, drawn] : {std::pair{1, true}, {2, true}, {0, false}, {3, false}}) {
        SCOPED_TRACE(gender);
        cell->updateGeneralInfo(0, 1, 12, gender, 0);
        EXPECT_EQ(cell->headImage() != nullptr, drawn);
        EXPECT_NE(cell->starImage(), nullptr);
        EXPECT_EQ(ViewStage::labelText(cell, "Level_text"), "LV.12");
    }
}

}  // namespace
}  // namespace vela::test
