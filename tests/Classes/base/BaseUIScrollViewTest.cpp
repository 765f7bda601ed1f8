/*
 * Checks a scroll view's paging, glide, animated child removal and scroll bar by moving its
 * content and reading positions back. The fixture holds a touch group on the stage's scene for the
 * views, records the pages and stops that listeners report, and keeps the touch mask notices in
 * order. The tests either move the content directly or send touches through the stage, then step
 * frames and compare where content, children and bar thumb came to rest.
 */
#include "base/BaseUIScrollView.h"

#include "ViewStage.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseScrollBar.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vela::test {
namespace {

using namespace vela::ui;

constexpr float kPage = 152;

class Pages : public VLObject {
public:
    void onPage(VLObject* child) { pages.push_back(child); }
    void onStop() { ++stops; }
    std::vector<VLObject*> pages;
    int stops = 0;
};

Layout* block(float width, float height, int index)
{
    Layout* page = Layout::create();
    page->setSize(VLSize(width, height));
    page->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    // The index has to stay within 0 to 6 for both channels to fit a byte: 6 gives 240 and 10,
    // while 7 would wrap 280 to 24. Longer rows therefore pass the page number modulo 6.
    page->setBackGroundColor(vlc3(static_cast<uint8_t>(40 * index), 120, static_cast<uint8_t>(250 - 40 * index)));
    return page;
}

class BaseUIScrollViewTest : public ::testing::Test {
protected:
    // Three pages of kPage in view, more in the content, laid out left to right.
    BaseUIScrollView* pagedRow(int count = 6)
    {
        BaseUIScrollView* view = BaseUIScrollView::create(SCROLLVIEW_DIR_HORIZONTAL, nullptr, true, kPage, 200, -1000);
        view->setSize(VLSize(kPage * 3, 100));
        view->setPosition(VLPoint(400, 300));
        view->setPageListener(&pages, [this](VLObject* page) { pages.onPage(page); });
        view->setStopListener(&pages, [this] { pages.onStop(); });
        for (int i = 0; i < count; ++i) {
            Layout* page = block(kPage, 100, i % 6);
            page->setPosition(VLPoint(kPage * i, 0));
            view->addChild(page);
        }
        view->setInnerContainerSize(VLSize(kPage * count, 100));
        group->addWidget(view);
        return view;
    }
    VLObject* child(BaseUIScrollView* view, unsigned int index)
    {
        return view->getInnerContainer()->getChildren()->objectAtIndex(index);
    }

    // The order of these members matters: the initializer of group adds to the stage's scene, so
    // stage comes first, and masks comes before the subscription whose callback writes to it.
    ViewStage stage;
    TouchGroup* group = [this] {
        TouchGroup* touchGroup = TouchGroup::create();
        stage.scene()->addChild(touchGroup);
        return touchGroup;
    }();
    Pages pages;
    std::vector<bool> masks;
    VLNotificationSubscription masking =
        ManagerNotices::kEnableTouchMask.observe([this](bool on) { masks.push_back(on); });
};

TEST_F(BaseUIScrollViewTest, TheContentRestsFlushWithTheFarEdgeAndSnapsToTheNearestPage)
{
    BaseUIScrollView* view = pagedRow();
    // Six pages make 912 points against a view of 456, so flush with the far edge is 456 - 912 =
    // -456.
    EXPECT_FLOAT_EQ(view->getRestingOffset().x, -kPage * 3);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), -kPage * 3);
    stage.step();

    struct Case {
        float from, to;
        unsigned int page;
    };
    // -230 leaves -78, not above -76: on to -304 in 74 / 320 s.
    const Case cases[] = {{-230, -304, 1}, {-200, -152, 2}, {-152, -152, 2}, {40, 0, 3}};
    // A start at -200 is 48 past -152, less than half a page, so it goes back there; 40 lies
    // beyond the near end and returns to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        pages.pages.clear();
        view->getInnerContainer()->setPositionX(c.from);
        view->autoAdjustPosition();
        stage.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), c.to);
        // The reported page counts from the resting offset of -456: content at -304 has moved one
        // page from there, content at 0 three.
        EXPECT_EQ(pages.pages, std::vector<VLObject*>{child(view, c.page)});
    }
}

TEST_F(BaseUIScrollViewTest, AFlingEndsOnAPageAndThePageReportSkipsTheFirstMoveAndMissingChildren)
{
    // This view never joins the touch group, so the touches further down are for the row alone.
    BaseUIScrollView* fresh = BaseUIScrollView::create(SCROLLVIEW_DIR_HORIZONTAL, nullptr, true, kPage, 200, -1000);
    fresh->setPageListener(&pages, [this](VLObject* page) { pages.onPage(page); });
    fresh->addChild(block(kPage, 100, 0));
    fresh->moveChildren(0, 0);
    EXPECT_TRUE(pages.pages.empty()) << "the first move reports no page";
    fresh->moveChildren(0, 0);
    EXPECT_EQ(pages.pages.size(), 1u);
    fresh->moveChildren(kPage * 3, 0);
    EXPECT_EQ(pages.pages.size(), 1u) << "page 3 of one child: nobody is told";

    // A glide from 1000 points a second slows to the stop speed within 480
    // points, well inside twelve pages.
    BaseUIScrollView* view = pagedRow(12);
    stage.step();
    pages.pages.clear();
    stage.press(VLPoint(450, 350));
    stage.step();
    stage.drag(VLPoint(550, 350));
    stage.step();
    stage.drag(VLPoint(630, 350));
    stage.release(VLPoint(630, 350));
    stage.stepSeconds(4);
    const float x = view->getInnerContainer()->getPositionX();
    // Twelve pages rest at 456 - 1824 = -1368 and the finger adds 630 - 450 = 180, so getting past
    // -888 takes more than 300 points of glide beyond the drag.
    EXPECT_GT(x, -kPage * 9 + 180 + 300) << "the content glided on";
    EXPECT_LT(x, 0) << "and stopped before the end";
    // Whole points decide: a position within a point of a page counts as on it.
    EXPECT_NEAR(std::remainder(x, kPage), 0, 1) << x;
    EXPECT_GE(pages.stops, 1);
    EXPECT_FALSE(pages.pages.empty());
}

TEST_F(BaseUIScrollViewTest, ATweenedRemovalMovesOnlyWhatIsBehindAndAlwaysLiftsTheTouchMask)
{
    BaseUIScrollView* view = pagedRow();
    stage.step();
    auto* removed = static_cast<VLNode*>(child(view, 2));
    // Removal drops the view's hold on the child, so the test keeps its own reference until the
    // parent has been read.
    removed->retain();
    view->removeChildWithTween(removed, VLPoint(-kPage, 0), 0.3f);
    EXPECT_EQ(masks, std::vector<bool>{true});
    stage.stepSeconds(0.4f);
    EXPECT_EQ(removed->getParent(), nullptr);
    removed->release();
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
    std::vector<float> xs;
    for (unsigned int i = 0; i < 5; ++i) {
        xs.push_back(static_cast<VLNode*>(child(view, i))->getPositionX());
    }
    // Pages 3, 4 and 5 stood behind the removed one and moved by the -152 given; pages 0 and 1
    // kept their places.
    EXPECT_EQ(xs, (std::vector<float>{0, kPage, kPage * 2, kPage * 3, kPage * 4}));

    // The view closes while a child shrinks: the mask must not stay on.
    view->removeChildWithTween(static_cast<VLNode*>(child(view, 0)), VLPoint(-kPage, 0), 0.3f);
    stage.step();
    // Removing the view in mid-tween lifts the mask at once, and the half second that follows must
    // bring no further notice.
    group->removeWidget(view);
    EXPECT_EQ(masks, (std::vector<bool>{true, false, true, false}));
    stage.stepSeconds(0.5f);
    EXPECT_EQ(masks.size(), 4u);

    BaseUIScrollView* column = BaseUIScrollView::create(SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, -1000);
    column->setSize(VLSize(200, 300));
    for (int i = 0; i < 3; ++i) {
        Layout* row = block(200, 100, i);
        // With y pointing up, the rows stand at 200, 100 and 0, and the removal offset of +100
        // lifts the lowest one.
        row->setPosition(VLPoint(0, 200 - 100 * i));
        column->addChild(row);
    }
    group->addWidget(column);
    stage.step();
    column->removeChildWithTween(static_cast<VLNode*>(column->getInnerContainer()->getChildren()->objectAtIndex(1)),
                                 VLPoint(0, 100), 0.2f);
    stage.stepSeconds(0.3f);
    auto* top = static_cast<VLNode*>(column->getInnerContainer()->getChildren()->objectAtIndex(0));
    auto* bottom = static_cast<VLNode*>(column->getInnerContainer()->getChildren()->objectAtIndex(1));
    EXPECT_FLOAT_EQ(top->getPositionY(), 200) << "above the removed row: stays";
    EXPECT_FLOAT_EQ(bottom->getPositionY(), 100) << "below it: moves up into the gap";
}

TEST_F(BaseUIScrollViewTest, TheBarShowsWhereTheContentIsAndFadesWhenItRests)
{
    BaseScrollBar* bar = BaseScrollBar::create(VLSize(40, 300));
    bar->setPosition(VLPoint(860, 600));
    stage.scene()->addChild(bar);
    BaseUIScrollView* view = BaseUIScrollView::create(SCROLLVIEW_DIR_VERTICAL, bar, false, 0, 0, -1000);
    view->setSize(VLSize(400, 300));
    view->setPosition(VLPoint(440, 300));
    for (int i = 0; i < 4; ++i) {
        Layout* row = block(400, 300, i);
        // Rows stack from 900 down to 0, so the first one is the top of the 1200-point content.
        row->setPosition(VLPoint(0, 900 - 300 * i));
        view->addChild(row);
    }
    view->setInnerContainerSize(VLSize(400, 1200));
    group->addWidget(view);
    EXPECT_EQ(bar->getDirection(), SCROLL_BAR_DIRECTION_VERTICAL);
    // The thumb takes the visible share of the 300-point track: 300 * 300 / 1200 = 75.
    EXPECT_FLOAT_EQ(bar->getThumb()->getContentSize().height, 75) << "300 of 1200 in view";
    stage.stepSeconds(0.6f);
    EXPECT_EQ(bar->getOpacity(), 0) << "hidden at rest";

    EXPECT_TRUE(view->scrollChildren(0, 450));
    // 300 * 450 / 1200 = 112.5, negative because y falls as the thumb goes down the track.
    EXPECT_FLOAT_EQ(bar->getThumb()->getPositionY(), -112.5f) << "450 of 1200 down the track";
    EXPECT_EQ(bar->getOpacity(), 255);
    stage.step();
    // The picture is taken one frame after the scroll, before the bar has faded out.
    stage.expectGolden("goldens/base/scroll_bar.png");
    stage.stepSeconds(0.6f);
    EXPECT_EQ(bar->getOpacity(), 0);
}

}  // namespace
}  // namespace vela::test
