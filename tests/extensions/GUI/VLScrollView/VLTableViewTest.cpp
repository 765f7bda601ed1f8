/*
 * Drives a table view with a scripted data source and a recording delegate, and checks which cells
 * it shows, where they lie and what it reports. The source hands out cells, preferring those the
 * table recycled, while the delegate logs touches and recycled cells. Tests change the source's
 * count or missing index, then reload, scroll, insert, remove or touch, and compare a map of index
 * to y. With ten cells of 50 in a view 120 high, the content is 500 high and the offset that shows
 * its top is 120 - 500 = -380.
 */
#include "GUI/VLScrollView/VLTableView.h"

#include "ControlFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vela::extension {

namespace {
// `count` cells of 100 x 50; takes recycled cells back first and can leave one index without a cell.
class Cells : public VLTableViewDataSource {
public:
    VLSize cellSizeForTable(VLTableView*) override { return VLSize(100, 50); }
    VLTableViewCell* tableCellAtIndex(VLTableView* table, unsigned int idx) override
    {
        // Answered before dequeueCell(), so an index without a cell does not use up a recycled
        // one.
        if (idx == missing) {
            return nullptr;
        }
        VLTableViewCell* cell = table->dequeueCell();
        if (cell) {
            reused.push_back(cell);
        } else {
            cell = VLTableViewCell::create();
        }
        return cell;
    }
    unsigned int numberOfCellsInTableView(VLTableView*) override { return count; }

    unsigned int count = 10;
    // The invalid index stands for "none missing"; a test puts a real index here to leave a gap.
    unsigned int missing = kVLTableViewCellInvalidIndex;
    std::vector<VLTableViewCell*> reused;
};

class Events : public VLTableViewDelegate {
public:
    void scrollViewDidScroll(VLScrollView*) override {}
    void scrollViewDidZoom(VLScrollView*) override {}
    void tableCellTouched(VLTableView*, VLTableViewCell* cell) override { add("touched", cell); }
    void tableCellHighlight(VLTableView*, VLTableViewCell* cell) override { add("highlight", cell); }
    void tableCellUnhighlight(VLTableView*, VLTableViewCell* cell) override { add("unhighlight", cell); }
    void tableCellWillRecycle(VLTableView*, VLTableViewCell* cell) override { recycled.push_back(cell); }

    // The index is written down at the time of the call, so the log still reads "highlight9" after
    // the cell has been renumbered or reused.
    void add(const char* what, VLTableViewCell* cell) { calls.push_back(what + std::to_string(cell->getIdx())); }
    std::vector<std::string> calls;
    std::vector<VLTableViewCell*> recycled;
};

// A 100 x 120 vertical table at the origin, on the stage.
class VLTableViewTest : public test::ControlTouchTest {
protected:
    VLTableView* stagedTable(VLTableViewVerticalFillOrder order)
    {
        VLTableView* table = VLTableView::create(&cells, VLSize(100, 120));
        table->setDelegate(&events);
        table->setVerticalFillOrder(order);
        stage->addChild(table);
        table->reloadData();
        return table;
    }

    // Index -> container y of every shown cell.
    static std::map<unsigned, float> shown(VLTableView* table)
    {
        std::map<unsigned, float> result;
        // Asks for indices 0 to 29 alone, so a cell shown at 30 or above would not appear in the
        // map.
        for (unsigned i = 0; i < 30; ++i) {
            if (VLTableViewCell* cell = table->cellAtIndex(i)) {
                EXPECT_EQ(cell->getIdx(), i);
                EXPECT_EQ(cell->getParent(), table->getContainer());
                result[i] = cell->getPositionY();
            }
        }
        return result;
    }

    Cells cells;
    Events events;
};

using Placed = std::map<unsigned, float>;
}  // namespace

TEST_F(VLTableViewTest, TopDownPutsCellZeroAtTheTopAndShowsTheFirstCells)
{
    VLTableView* table = stagedTable(kVLTableViewFillTopDown);
    EXPECT_TRUE(table->getContentSize().equals(VLSize(100, 500)));
    EXPECT_TRUE(table->getContentOffset().equals(VLPoint(0, -380)));
    // The window covers y 380 to 500 of the container. Cell 0 lies at 500 - 50 = 450, and cell 2,
    // at 350 to 400, still shows its upper 20.
    EXPECT_EQ(shown(table), (Placed{{0, 450}, {1, 400}, {2, 350}}));
}

TEST_F(VLTableViewTest, BottomUpPutsCellZeroAtTheBottomAndShowsTheLastCells)
{
    VLTableView* table = stagedTable(kVLTableViewFillBottomUp);
    EXPECT_TRUE(table->getContentOffset().equals(VLPoint(0, -380)));
    EXPECT_EQ(shown(table), (Placed{{7, 350}, {8, 400}, {9, 450}}));
    table->setContentOffset(VLPoint(0, 0));
    EXPECT_EQ(shown(table), (Placed{{0, 0}, {1, 50}, {2, 100}}));
    table->setContentOffset(VLPoint(0, -1000));  // past the last cell: the last cell
    EXPECT_EQ(shown(table), (Placed{{9, 450}}));
}

TEST_F(VLTableViewTest, RecycledCellsComeBackThroughDequeue)
{
    // Built by hand so that dequeueCell() can be asked before any load. The fill order is left at
    // its default, which the expected cells show to be bottom up.
    VLTableView* table = VLTableView::create(&cells, VLSize(100, 120));
    EXPECT_EQ(table->dequeueCell(), nullptr);  // never scrolled
    table->setDelegate(&events);
    stage->addChild(table);
    table->reloadData();
    ASSERT_EQ(shown(table).size(), 3u);
    VLTableViewCell* top = table->cellAtIndex(9);
    // The window becomes 330 to 450. Cell 9 starts at 450 and drops out, and cell 6, at 300 to
    // 350, comes in. The old cell has to be recycled before the new one is asked for, or the
    // source would find nothing to dequeue.
    table->setContentOffset(VLPoint(0, -330));  // cell 9 leaves, cell 6 enters
    EXPECT_EQ(table->cellAtIndex(9), nullptr);
    EXPECT_EQ(events.recycled.back(), top);
    ASSERT_FALSE(cells.reused.empty());
    EXPECT_EQ(cells.reused.back(), top);  // the data source got the same cell back
    EXPECT_EQ(table->cellAtIndex(6), top);
    EXPECT_EQ(shown(table), (Placed{{6, 300}, {7, 350}, {8, 400}}));
}

TEST_F(VLTableViewTest, InsertAndRemoveRenumberTheShownCellsAndResizeTheContent)
{
    VLTableView* table = stagedTable(kVLTableViewFillTopDown);
    VLTableViewCell* second = table->cellAtIndex(1);
    cells.count = 11;
    table->insertCellAtIndex(1);
    EXPECT_TRUE(table->getContentSize().equals(VLSize(100, 550)));
    // The same object moves from index 1 to 2 and keeps its y: (10 - 1 - 1) * 50 = 400 before, (11
    // - 1 - 2) * 50 = 400 after. The source's count is changed before each insert or remove, since
    // the table reads it to size the content.
    EXPECT_EQ(table->cellAtIndex(2), second);
    EXPECT_EQ(shown(table), (Placed{{0, 500}, {1, 450}, {2, 400}, {3, 350}}));

    cells.count = 10;
    table->removeCellAtIndex(1);
    EXPECT_TRUE(table->getContentSize().equals(VLSize(100, 500)));
    EXPECT_EQ(table->cellAtIndex(1), second);
    EXPECT_EQ(shown(table), (Placed{{0, 450}, {1, 400}, {2, 350}}));

    table->removeCellAtIndex(7);   // not shown: nothing at all
    table->insertCellAtIndex(12);  // beyond the count
    EXPECT_EQ(shown(table), (Placed{{0, 450}, {1, 400}, {2, 350}}));

    cells.count = 4;
    table->reloadData();
    EXPECT_TRUE(table->getContentSize().equals(VLSize(100, 200)));
    EXPECT_EQ(shown(table), (Placed{{0, 150}, {1, 100}, {2, 50}}));
}

TEST_F(VLTableViewTest, AMissingCellOrACountChangedWithoutReloadIsSurvived)
{
    cells.missing = 8;
    VLTableView* table = stagedTable(kVLTableViewFillBottomUp);
    // The gap at 8 neither shifts nor hides its neighbours: 7 and 9 keep the places they have in a
    // full table.
    EXPECT_EQ(shown(table), (Placed{{7, 350}, {9, 450}}));

    cells.count = 30;  // more cells than positions: they are measured again
    // With 30 cells the window is 1300 to 1420, and cell 27 lies at 27 * 50 = 1350.
    table->setContentOffset(VLPoint(0, -1300));
    EXPECT_EQ(shown(table).count(27), 1u);
    cells.count = 2;  // fewer
    table->setContentOffset(VLPoint(0, -380));
    for (const auto& placed : shown(table)) {
        EXPECT_LT(placed.first, 30u);
    }
}

TEST_F(VLTableViewTest, AHugeCountIsLaidOutAsTheMostCellsATableTakes)
{
    cells.count = 1000000000;
    VLTableView* table = stagedTable(kVLTableViewFillTopDown);
    EXPECT_EQ(table->getContentSize().height, 50.0f * VLTableView::kMaxCells);
    EXPECT_EQ(shown(table).count(0), 1u);
}

TEST_F(VLTableViewTest, TouchesHighlightAndTouchCells)
{
    VLTableView* table = stagedTable(kVLTableViewFillBottomUp);  // cells 7..9 show; cell 9 is at y 70..120
    begin(50, 100);
    end(50, 100);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"highlight9", "unhighlight9", "touched9"}));

    events.calls.clear();
    begin(50, 100);
    end(50, 130);  // outside the table's box
    // The view ends at y 120, so lifting at 130 takes the highlight back without counting as a
    // touch.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"highlight9", "unhighlight9"}));

    events.calls.clear();
    begin(50, 100);
    move(50, 90);  // past the move threshold
    EXPECT_EQ(events.calls, (std::vector<std::string>{"highlight9", "unhighlight9"}));
    end(50, 90);

    // A cell recycled under the finger is let go at once and never touched.
    table->setContentOffset(VLPoint(0, -380));
    events.calls.clear();
    begin(50, 100);
    table->reloadData();
    end(50, 100);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"highlight9", "unhighlight9"}));
}

}  // namespace vela::extension
