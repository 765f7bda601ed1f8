/*
 * Runs the view that lists where a material can be got, against PVE and goods data, on a test
 * stage. A test writes the material's source sections into its goods template, creates the view
 * from that template, adds it to the scene and reads the list rows back out of the scroll view.
 * Taps on those rows, or direct calls of the touch handler, are then judged by the notices posted,
 * the alert shown and whether the view still has a parent. The data lives in singletons, which are
 * filled before and destroyed after each test.
 */
#include "tips/MaterialAcquisitionApproachView.h"

#include "AlertShown.h"
#include "GoodsFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "pb/pve.pb.h"
#include "tips/CommonAlert.h"
#include "tips/TipsNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

constexpr int kMaterial = 41;
constexpr int kApproachMaterialType = 4001;

// Chapter 1 with three normal sections and their advanced forms; 1-1, 1-2,
// 1-3 and 1-101 passed, so that of 1-1 to 1-3 only 1-2 can be entered
// again, and 1-105 (advanced, its normal form unpassed) and 2-2 (2-1
// unpassed) are locked.
class MaterialAcquisitionApproachViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PVEData* pve = PVEData::getInstance();
        // The map id packs both numbers: 1-105 becomes 1 * 1000 + 105 = 1105 and 2-2 becomes 2002.
        // An advanced section carries the number of its normal form plus 100, so 1-101 belongs to
        // 1-1.
        for (auto [chapter, section] :
             {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 101}, {1, 102}, {1, 103}, {1, 105}, {2, 2}}) {
            pb::PveMap map;
            map.set_mapid(chapter * 1000 + section);
            map.set_chapter(chapter);
            map.set_section(section);
            map.set_name("map " + std::to_string(section));
            pve->setPVEMap(map);
        }
        for (int section : {1, 2, 3, 101}) {
            pb::PvePassRecord record;
            record.set_mapid(section);
            record.set_chapter(1);
            record.set_section(section);
            record.set_times(1);
            pve->setPVEPassRecord(record);
        }
        addSecondType(kApproachMaterialType, pb::FirstType::OTHER);
        addGoodsTemplate(kMaterial, kApproachMaterialType);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the stage outlives both
        // singletons. Without this, the maps, passes and templates set here would still be there
        // for the next test.
        PVEData::destroyInstance();
        GoodsData::destroyInstance();
    }

    // Rewrites the sources of the one registered template in place and returns that same object,
    // which GoodsData owns. A later call therefore changes what an earlier returned pointer shows.
    pb::GoodsTemplateDef* material(std::initializer_list<std::pair<int, int>> sources)
    {
        pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(kMaterial);
        // Without the clear, a second call in the same test would add to the earlier sources: {2,
        // 2} after a list of five would give six.
        goods->clear_from();
        for (auto [chapter, section] : sources) {
            pb::GoodsTemplateDef_FromChapter* from = goods->add_from();
            from->set_chapter(chapter);
            from->set_section(section);
        }
        return goods;
    }
    // Takes a freshly created view, puts it on the scene and steps the stage once, so that callers
    // read rows and positions after that step.
    MaterialAcquisitionApproachView* show(MaterialAcquisitionApproachView* view)
    {
        EXPECT_NE(view, nullptr);
        stage.scene()->addChild(view, 1);
        stage.step();
        return view;
    }
    // Returns the rows in the order of the container's children, so index 0 is the first row
    // added. Children of another type are skipped, and a missing child array gives an empty
    // result.
    static std::vector<MaterialAcquisitionApproachListItem*> rows(MaterialAcquisitionApproachView* view)
    {
        std::vector<MaterialAcquisitionApproachListItem*> found;
        VLArray* children = view->getScrollView()->getInnerContainer()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* row = dynamic_cast<MaterialAcquisitionApproachListItem*>(children->objectAtIndex(i))) {
                found.push_back(row);
            }
        }
        return found;
    }
    // The cast is unchecked: the name must belong to a label inside the row.
    static std::string text(ui::Widget* row, const char* name)
    {
        return static_cast<ui::Label*>(ViewStage::widget(row, name))->getStringValue();
    }
    // The qualified name is needed, because inside the class a plain alertShown would find this
    // member and hide the free function.
    bool alertShown(const char* key) const { return vela::test::alertShown(stage.scene(), key); }

    ViewStage stage;
};

// Enterable sections come first; a locked row is grey with normal text and
// its tap only says so; an advanced section shows the elite text and its
// number below 100.
TEST_F(MaterialAcquisitionApproachViewTest, EnterableSectionsComeFirstAndLockedOnesSaySo)
{
    MaterialAcquisitionApproachView* view =
        show(MaterialAcquisitionApproachView::create(material({{1, 1}, {1, 2}, {1, 3}, {1, 105}, {2, 2}}), false));
    const std::vector<MaterialAcquisitionApproachListItem*> shown = rows(view);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0]->getSection(), 2);
    // The first row stands 60 below the top of five stacked row heights, so the list fills from
    // the top downwards.
    EXPECT_EQ(shown[0]->getPositionY(), 5 * MaterialAcquisitionApproachListItem::kRowHeight - 60);
    EXPECT_TRUE(view->getPosition().equals(VLPoint(0, 0))) << "no tips, no slide";
    EXPECT_EQ(view->getSidePopup(), nullptr);
    struct Expected {
        int section;
        bool enabled;
        const char* piece;
    } expected[] = {{1, true, "PVE_PIECE_NORMAL"},
                    {3, true, "PVE_PIECE_NORMAL"},
                    {105, false, "PVE_PIECE_ELITE"},
                    {2, false, "PVE_PIECE_NORMAL"}};
    for (const Expected& e : expected) {
        // The search starts after the first row because two rows have section 2: 1-2, already
        // checked at index 0, and 2-2, which is the one meant here. The order of the remaining
        // rows is left open.
        auto row = std::find_if(shown.begin() + 1, shown.end(), [&](auto* r) { return r->getSection() == e.section; });
        ASSERT_NE(row, shown.end()) << e.section;
        EXPECT_EQ((*row)->isEnabled(), e.enabled) << e.section;
        // The remainder drops the advanced offset: 105 % 100 = 5, while 2 stays 2. The map name in
        // text_4 keeps the full number, as in "map 105".
        EXPECT_EQ(text(*row, "text_2"), LanguageManager::translate("SECTION", e.section % 100));
        EXPECT_EQ(text(*row, "text_4"), LanguageManager::translate(e.piece, "map " + std::to_string(e.section)));
    }
    stage.expectGolden("goldens/tips/material_acquisition_sections.png");
    view->close();

    // The first view is closed by now, so changing the shared template's sources no longer matters
    // to it.
    view = show(MaterialAcquisitionApproachView::create(material({{2, 2}}), false));
    stage.tap(rows(view).at(0));
    EXPECT_TRUE(alertShown("CAN_NOT_ENTER"));
    EXPECT_EQ(view->getParent(), stage.scene()) << "a locked row keeps the view open";
}

// A tap on an enterable section opens its detail through the mediator's
// notice (the record set for a jump from outside the chapter map), then
// clears the PVE data's section and closes.
TEST_F(MaterialAcquisitionApproachViewTest, AnEnterableSectionOpensItsDetailAndCloses)
{
    MaterialAcquisitionApproachView* view = show(MaterialAcquisitionApproachView::create(material({{1, 2}}), false));
    ShowSectionInfoViewInfo seen;
    // Starts at -1 so that a notice that never came differs from chapter 0, the value the data
    // holds once it is cleared.
    int chapterDuringPost = -1;
    // Declared after the locals its callback captures by reference, so it is destroyed before
    // them.
    VLNotificationSubscription opened =
        PveNotices::kShowPveSectionInfoView.observe([&](const ShowSectionInfoViewInfo* info) {
            seen = *info;
            // The chapter has to be read inside the callback. It is 1 only while the notice is
            // being posted and is back at 0 when the tap returns.
            chapterDuringPost = PVEData::getInstance()->currentChapter();
        });
    stage.tap(rows(view).at(0));
    // Stops the test here if no map came, since the next line reads through the pointer.
    ASSERT_NE(seen.pveMap, nullptr);
    EXPECT_EQ(seen.pveMap->section(), 2);
    EXPECT_FALSE(seen.openPveScene);
    EXPECT_TRUE(seen.selectModeTab);
    EXPECT_TRUE(seen.returnAfterBattle);
    EXPECT_EQ(chapterDuringPost, 1);
    EXPECT_EQ(PVEData::getInstance()->currentChapter(), 0);
    EXPECT_EQ(PVEData::getInstance()->currentSection(), 0);
    EXPECT_EQ(view->getParent(), nullptr);
}

// Without sources it shows the one other source of section 0, whose tap
// only closes it; with the tips asked for, they slide in beside it.
TEST_F(MaterialAcquisitionApproachViewTest, NoSourcesShowTheEmptyRowAndTheTipsSlideIn)
{
    MaterialAcquisitionApproachView* view = show(MaterialAcquisitionApproachView::create(material({}), true));
    const std::vector<MaterialAcquisitionApproachListItem*> shown = rows(view);
    ASSERT_EQ(shown.size(), 1u);
    // The chapter field holds a marker instead of a real chapter for such a row, and the section
    // number then picks the title: section 0 gives PIECE_TITLE_0.
    EXPECT_EQ(shown[0]->getChapter(), MaterialAcquisitionApproachListItem::kOtherSource);
    EXPECT_EQ(text(shown[0], "title"), LanguageManager::translate("PIECE_TITLE_0"));
    EXPECT_FALSE(ViewStage::widget(shown[0], "text_0")->isVisible());
    // The positions are read after the slide has had 0.3 seconds. The view then stands 180 to the
    // right of the (0, 0) it keeps when no tips are asked for.
    stage.stepSeconds(0.3f);
    ASSERT_NE(view->getSidePopup(), nullptr);
    EXPECT_TRUE(view->getSidePopup()->getPosition().equals(VLPoint(-540, 0)));
    EXPECT_TRUE(view->getPosition().equals(VLPoint(180, 0)));
    stage.expectGolden("goldens/tips/material_acquisition_empty.png");
    stage.tap(shown[0]);
    EXPECT_EQ(view->getParent(), nullptr);
    // The view has already lost its parent here; the scene's children are counted after one more
    // step.
    stage.step();
    EXPECT_EQ(stage.scene()->getChildrenCount(), 0u) << "the dim layer went with the view";
}

// The other sources go where their number says.
TEST_F(MaterialAcquisitionApproachViewTest, OtherSourcesGoWhereTheirNumberSays)
{
    // The starting values differ from the expected ones, so a notice that is not posted fails its
    // check at the end.
    int bagTab = 0;
    std::string modePanel;
    bool gems = false;
    VLNotificationSubscription bag = TipsNotices::kShowBagPanel.observe([&](int tab) { bagTab = tab; });
    VLNotificationSubscription mode =
        TipsNotices::kSwitchToInstanceMode.observe([&](const char* panel) { modePanel = panel; });
    VLNotificationSubscription gem = TipsNotices::kShowGemSyntheticPanel.observe([&](int) { gems = true; });
    for (int section : {6, 8, 9}) {
        MaterialAcquisitionApproachView* view = show(MaterialAcquisitionApproachView::create(material({}), false));
        // The row is built by hand and never joins the view, whose own list has no such source.
        // The handler is called directly in place of a tap, and the row's title can still be read
        // after the view has closed.
        MaterialAcquisitionApproachListItem* row =
            MaterialAcquisitionApproachListItem::create(MaterialAcquisitionApproachListItem::kOtherSource, section, 1);
        view->onTouchListItemHandler(row, ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(view->getParent(), nullptr) << section;
        EXPECT_EQ(text(row, "title"), LanguageManager::translate("PIECE_TITLE_" + std::to_string(section)));
    }
    // Checked once after the loop, so the three results together cover sections 6, 8 and 9 without
    // tying one number to one notice.
    EXPECT_EQ(bagTab, 3);
    EXPECT_EQ(modePanel, "StreetOverlordModeView");
    EXPECT_TRUE(gems);
}

}  // namespace
}  // namespace vela::test
