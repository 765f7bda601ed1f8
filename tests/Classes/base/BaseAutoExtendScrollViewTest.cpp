/*
 * Drives a scroll view that makes its items in batches, by setting totals and raising the
 * scrolled-to-end event by hand, then checks rows, lengths and callbacks. The first tests cover
 * growing, shrinking, emptying and rebuilding. The last compares a list that reuses a few items
 * with one that makes them all, position by position. Lists made in one test share an owner, so
 * its extension count adds up over them.
 */
#include "base/BaseAutoExtendScrollView.h"

#include "ViewStage.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace vela::test {
namespace {

using namespace vela::ui;

const VLSize kItem(130, 118);

class Bag : public VLObject {
public:
    VLNode* makeCell()
    {
        Layout* cell = Layout::create();
        cell->setSize(kItem);
        return cell;
    }
    void onExtended() { ++extensions; }
    int extensions = 0;
};

class BaseAutoExtendScrollViewTest : public ::testing::Test {
protected:
    // The bag's list: 24 first, 12 more each time, 6 a row, in a view three rows high.
    BaseAutoExtendScrollView* bag(int perLine = 6, float viewHeight = 354)
    {
        // The 118 is the length of one line along the list, equal to the item's height, so the
        // default view of 354 shows exactly three lines.
        BaseAutoExtendScrollView* list = BaseAutoExtendScrollView::create(
            &owner, [this] { return owner.makeCell(); }, 24, 12, perLine, kItem, 118, [this] { owner.onExtended(); });
        list->setDirection(SCROLLVIEW_DIR_VERTICAL);
        list->setSize(VLSize(kItem.width * 6, viewHeight));
        group->addWidget(list);
        return list;
    }
    // Counts the items in each direct child of the list, which is a row only when a line holds
    // more than one item.
    static std::vector<unsigned int> rowSizes(BaseAutoExtendScrollView* list)
    {
        std::vector<unsigned int> sizes;
        VLArray* rows = list->getChildren();
        for (unsigned int i = 0; i < rows->count(); ++i) {
            sizes.push_back(static_cast<VLNode*>(rows->objectAtIndex(i))->getChildrenCount());
        }
        return sizes;
    }
    static void reachEnd(BaseAutoExtendScrollView* list)
    {
        // Calls the handler directly, so a batch is asked for without the list having to be
        // scrolled to its end.
        list->onScrollToSideHandler(list, SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
    }

    ViewStage stage;
    // The initializer uses `stage`, so `stage` must stay declared before `group`: members are
    // initialized in the order of their declaration.
    TouchGroup* group = [this] {
        TouchGroup* touchGroup = TouchGroup::create();
        stage.scene()->addChild(touchGroup);
        return touchGroup;
    }();
    Bag owner;
};

TEST_F(BaseAutoExtendScrollViewTest, ABagOfAHundredGrowsByTwoRowsAtEachEndUntilItsLastRowOfFour)
{
    BaseAutoExtendScrollView* list = bag();
    EXPECT_TRUE(list->isExtensionBlocked());
    list->updateNodeTotalCount(100);
    // The first batch is 24 items, four rows of six, although the total is 100.
    EXPECT_EQ(rowSizes(list), std::vector<unsigned int>(4, 6));
    EXPECT_EQ(owner.extensions, 1);
    EXPECT_FLOAT_EQ(list->getCurrentContainerTotalLength(), 4 * 118);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 4 * 118);
    EXPECT_FALSE(list->isExtensionBlocked());
    for (int batch = 0; batch < 7; ++batch) {
        reachEnd(list);
    }
    // Six more batches of 12 bring 24 items to 96, which is 16 full rows; the seventh is cut to
    // the 4 items left.
    std::vector<unsigned int> expected(16, 6);
    expected.push_back(4);
    EXPECT_EQ(rowSizes(list), expected);
    EXPECT_EQ(list->getNodeTotalCount(), 100);
    EXPECT_EQ(owner.extensions, 8);

    // Scrolling to the real end makes nothing but still moves on by 118 and back.
    const float before = list->getInnerContainer()->getPositionY();
    reachEnd(list);
    EXPECT_EQ(owner.extensions, 8);
    stage.stepSeconds(0.5f);
    EXPECT_GT(list->getInnerContainer()->getPositionY(), before);
}

TEST_F(BaseAutoExtendScrollViewTest, LoweringTheTotalTakesWholeRowsFromTheEndFirst)
{
    // The view is only 200 high so that the two rows left at the end, 236 long, still overfill it;
    // a list shorter than its view is made anew instead of trimmed.
    BaseAutoExtendScrollView* list = bag(6, 200);
    list->updateNodeTotalCount(14);
    EXPECT_EQ(rowSizes(list), (std::vector<unsigned int>{6, 6, 2}));
    VLObject* kept = list->getAllNodes()->objectAtIndex(9);
    list->updateNodeTotalCount(10);
    // Four items must go: the last row's two, then two from the end of the second row. Index 9
    // therefore becomes the last item and is still the same object.
    EXPECT_EQ(rowSizes(list), (std::vector<unsigned int>{6, 4}));
    EXPECT_EQ(list->getNodeTotalCount(), 10);
    EXPECT_EQ(list->getAllNodes()->lastObject(), kept);
    EXPECT_FLOAT_EQ(list->getCurrentContainerTotalLength(), 2 * 118);
}

TEST_F(BaseAutoExtendScrollViewTest, AnEmptiedListStartsAgainAndAShortListIsRebuiltWhole)
{
    BaseAutoExtendScrollView* list = bag();
    list->updateNodeTotalCount(100);
    reachEnd(list);
    list->updateNodeTotalCount(0);
    EXPECT_EQ(list->getNodeTotalCount(), 0);
    EXPECT_FLOAT_EQ(list->getCurrentContainerTotalLength(), 0);
    EXPECT_TRUE(list->isExtensionBlocked());
    EXPECT_TRUE(list->isReset());
    list->updateNodeTotalCount(50);
    // The count is of the items made so far, not of the total asked for, so it is 24 and not 50.
    EXPECT_EQ(list->getNodeTotalCount(), 24) << "a first batch again";

    // Three items are 354 long in a view of 1000, so this list is short and a new total rebuilds
    // it.
    BaseAutoExtendScrollView* single = bag(1, 1000);
    single->updateNodeTotalCount(3);
    VLObject* old = single->getAllNodes()->objectAtIndex(0);
    // Held so that its memory is not freed: a new item could otherwise get the same address and be
    // taken for the old one.
    old->retain();
    single->updateNodeTotalCount(5);
    EXPECT_EQ(single->getNodeTotalCount(), 5) << "all five in one batch";
    EXPECT_FALSE(single->getAllNodes()->containsObject(old)) << "made again";
    old->release();
    EXPECT_EQ(single->getChildrenCount(), 5u) << "one item a line, no rows";
}

// Where the item lies along the list, from the list's bottom edge.
float bottomInList(BaseAutoExtendScrollView* list, VLNode* item)
{
    // Goes through world space, since the item lies inside a row and a moving container. A
    // negative result means the item starts below the list's bottom edge.
    return list->convertToNodeSpace(item->convertToWorldSpace(VLPointZero)).y;
}

// A reusing list of 100 items in a view three rows high makes four rows of six, and wherever it is scrolled
// the item of every index on view lies where the list that makes every item puts that index's item, bound
// to that index; the last row's two places past the items are hidden.
TEST_F(BaseAutoExtendScrollViewTest, AReusingListMakesAScreenAndARowAndShowsEveryIndexWhereAFullListDoes)
{
    BaseAutoExtendScrollView* full = bag();
    BaseAutoExtendScrollView* reusing = bag();
    std::map<const VLNode*, int> bound;
    int binds = 0;
    // Reuse is switched on before the first total is set, so every item of this list goes through
    // the binder.
    reusing->reuseItems(&owner, [&](VLNode* item, int index) {
        bound[item] = index;
        ++binds;
    });
    for (BaseAutoExtendScrollView* list : {full, reusing}) {
        list->updateNodeTotalCount(100);
        for (int batch = 0; batch < 7; ++batch) {
            reachEnd(list);
        }
    }
    stage.stepSeconds(1.5f);
    EXPECT_EQ(reusing->getNodeTotalCount(), 100);
    EXPECT_EQ(reusing->getAllNodes()->count(), 24u) << "three rows on view and one more";
    EXPECT_EQ(owner.extensions, 16) << "each list heard its eight batches";
    EXPECT_FLOAT_EQ(reusing->getInnerContainerSize().height, full->getInnerContainerSize().height);
    // A hundred items fill 17 rows, 2006 long, which leaves 1652 to scroll in a view of 354. So 3
    // percent is about 50, less than a row, and 37.5 percent is 619.5, five and a quarter rows:
    // the stops include rows cut by the view's edges.
    for (float percent : {0.0f, 3.0f, 37.5f, 61.0f, 99.0f, 100.0f}) {
        full->jumpToPercentVertical(percent);
        reusing->jumpToPercentVertical(percent);
        binds = 0;
        stage.step();
        // There are 24 items, so even a far jump may bind each of them once at most.
        EXPECT_LE(binds, 24) << percent;
        for (int index = 0; index < 100; ++index) {
            auto* made = static_cast<VLNode*>(full->getAllNodes()->objectAtIndex(index));
            const float bottom = bottomInList(full, made);
            // Skips items wholly above or below the view. One with its bottom at -100 still shows
            // 18 and is checked; one at -118 shows nothing.
            if (bottom >= 354 || bottom + 118 <= 0) {
                continue;
            }
            VLNode* item = reusing->itemAt(index);
            ASSERT_NE(item, nullptr) << percent << "% " << index;
            EXPECT_EQ(bound[item], index) << percent << "% " << index;
            EXPECT_EQ(reusing->indexOf(item), index);
            EXPECT_TRUE(item->isVisible());
            const VLPoint at = item->convertToWorldSpace(VLPointZero);
            const VLPoint expected = made->convertToWorldSpace(VLPointZero);
            EXPECT_FLOAT_EQ(at.x, expected.x) << percent << "% " << index;
            EXPECT_FLOAT_EQ(at.y, expected.y) << percent << "% " << index;
        }
    }
    // The loop above ended at 100 percent, so the four rows made stand for indexes 78 to 101.
    // Places 100 and 101 have no item and must be hidden, with no index.
    std::set<VLNode*> hidden;
    for (unsigned i = 0; i < reusing->getAllNodes()->count(); ++i) {
        auto* item = static_cast<VLNode*>(reusing->getAllNodes()->objectAtIndex(i));
        if (!item->isVisible()) {
            hidden.insert(item);
            EXPECT_EQ(reusing->indexOf(item), -1);
        }
    }
    EXPECT_EQ(hidden.size(), 2u) << "at the end, the last row holds four";

    // A scroll of one row rebinds one row.
    reusing->jumpToPercentVertical(0);
    stage.step();
    // Cleared after the jump to the top has settled, so that only the one-row scroll is counted.
    binds = 0;
    reusing->jumpToDestination(reusing->getInnerContainer()->getPosition() + VLPoint(0, 118));
    stage.step();
    // The rows made held indexes 0 to 23 and now hold 6 to 29: the top row's six items move to the
    // end as 24 to 29, and the other three rows keep their binding.
    EXPECT_EQ(binds, 6);
    EXPECT_NE(reusing->itemAt(24), nullptr);
    EXPECT_EQ(reusing->itemAt(0), nullptr);

    // A lower total drops the rows it no longer needs.
    reusing->updateNodeTotalCount(10);
    EXPECT_EQ(reusing->getNodeTotalCount(), 10);
    // Ten items need two rows, so 12 places remain; the two past the total exist but answer to no
    // index, which is why index 10 gives null.
    EXPECT_EQ(reusing->getAllNodes()->count(), 12u);
    EXPECT_NE(reusing->itemAt(9), nullptr);
    EXPECT_EQ(reusing->itemAt(10), nullptr);
    EXPECT_FLOAT_EQ(reusing->getCurrentContainerTotalLength(), 2 * 118);
}

}  // namespace
}  // namespace vela::test
