// The pieces tab's row of a source that is not a story section: what a tap on it opens, by the source's code.
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "view/general/AttributePiecesResTitleItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(AttributePiecesResTitleItemTest, AnOtherSourcesRowOpensTheScreenOfItsCodeAndOtherCodesNothing)
{
    ViewStage stage;
    const struct {
        int section;
        std::vector<std::string> posted;
    } cases[] = {
        {0, {}}, {5, {}}, {9, {"SHOW_GEM_SYNTHETIC_PANEL"}},  // last: its panel takes the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        AttributePiecesResTitleItem* row = AttributePiecesResTitleItem::create("g1");
        ASSERT_NE(row, nullptr);
        row->setTitle(AttributePiecesResTitleItem::kOtherSource, c.section);
        row->setPosition(VLPoint(640, 360));
        auto* group = ui::TouchGroup::create();
        group->addWidget(row);
        stage.scene()->addChild(group);
        stage.step();
        EXPECT_FALSE(ViewStage::widget(row, "text_2")->isVisible());
        PostRecorder posts({"SwitchToInstanceMode", "SHOW_GEM_SYNTHETIC_PANEL", "SHOW_BAG_PANEL"});
        stage.tap(ViewStage::widget(row, "bg"));
        EXPECT_EQ(posts.names(), c.posted);
        group->removeFromParent();
    }
}

}  // namespace
}  // namespace vela::test
