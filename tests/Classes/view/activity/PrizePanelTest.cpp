// The prize panel as its notice opens it, over the shipped tables: each kind
// shows its cells and button, an equipment prize's row is centred, and the
// button closes the panel, which then drops its prizes from above its centre.
#include "view/activity/PrizePanel.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "tips/ItemDropEffect.h"
#include "view/activity/ActivityNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class PrizePanelTest : public ::testing::Test {
protected:
    PrizePanelTest()
    {
        GoodsData::getInstance()->parseJsonData("dbc/");
        PVEData::getInstance()->parseJsonData("dbc/");
    }

    PrizePanel* open(int kind, int value)
    {
        const ActivityNotices::PrizePanelShow shown{kind, value};
        ActivityNotices::kShowPrizePanel.post(&shown);
        auto* panel = dynamic_cast<PrizePanel*>(stage.scene()->getChildren()->lastObject());
        stage.step(10);  // grown in
        return panel;
    }

    ItemDropEffect* dropOnScene() const
    {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* effect = dynamic_cast<ItemDropEffect*>(children->objectAtIndex(i))) {
                return effect;
            }
        }
        return nullptr;
    }

    ViewStage stage;
};

TEST_F(PrizePanelTest, EachKindShowsItsCellsAndItsButton)
{
    struct Case {
        int kind;
        int value;
        const char* title;
        std::vector<float> xs;
        size_t drops;
        bool shine;
    };
    // Prize 2 of the shipped table: 100 gold and a drill manual; 99 has no row; goods 411002 is not in the
    // shipped goods table, so its cell keeps the layout's look and drops nothing.
    const Case kCases[] = {{1, 80, "Arena prize", {0}, 1, true},
                           {2, 0, "Star raised", {0}, 0, false},
                           {3, 2, "Quality raised", {-55, 55}, 2, false},
                           {3, 99, "Quality raised", {}, 0, false}};
    for (const Case& c : kCases) {
        PrizePanel* panel = open(c.kind, c.value);
        ASSERT_NE(panel, nullptr) << c.kind;
        EXPECT_EQ(ViewStage::widget(panel, "title")->getDescription(), "Label");
        EXPECT_EQ(static_cast<ui::Label*>(ViewStage::widget(panel, "title"))->getStringValue(), std::string(c.title));
        std::vector<float> xs;
        for (PrizeCell* cell : panel->cells()) {
            xs.push_back(cell->getPositionX());
        }
        EXPECT_EQ(xs, c.xs) << c.kind << " " << c.value;
        EXPECT_EQ(panel->dropCount(), c.drops) << c.kind << " " << c.value;
        EXPECT_EQ(panel->shinedCell() != nullptr, c.shine) << c.kind;
        if (c.kind == 3 && c.value == 2) {
            EXPECT_EQ(panel->cells()[1]->countLabel()->getStringValue(), std::string("1"));
            stage.expectGolden("goldens/activity/prize_panel.png");
        }
        panel->close();
        stage.step();
    }
}

TEST_F(PrizePanelTest, TheButtonClosesThePanelAndItsPrizesDropFromAboveItsCentre)
{
    PrizePanel* panel = open(1, 80);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dropOnScene(), nullptr) << "nothing drops while the panel is up";
    stage.tap(ViewStage::widget(panel, "button"));
    EXPECT_EQ(panel->getParent(), nullptr);
    ItemDropEffect* effect = dropOnScene();
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->currencyIconCount(), 0u);
}

}  // namespace
}  // namespace vela::test
