/*
 * Runs a table of 3 rows by 5 columns through its pages with an owner that fills the cells. The
 * owner tells the table how many items it has; the table works out the pages, asks the owner to
 * fill the range of the current one and reports the page numbers back. Two buttons attached to the
 * table step through the pages. The tests read what was asked, what was shown and how many cells
 * are in use.
 */
#include "base/BasePageableCellTableModel.h"

#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/BaseCell.h"
#include "base/BaseTextualPageIndicator.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

using namespace vela::ui;

constexpr const char* kCellBackground = "Common/white.png";  // 96 x 96
const char* const kIcons[] = {"Common/green.png", "Common/blue.png", "Common/purple.png", "Common/orange.png"};

// The owner: data items by index, filled into the cells, and the page numbers.
class Owner : public VLObject {
public:
    // The array starts at the page's first cell, hence i - first. The range always spans a full
    // page and may run past the data, so the owner stops at dataCount: for 31 items the range 30
    // to 45 fills cell 0 only.
    void refresh(int first, int end, VLArray* cells)
    {
        asked.emplace_back(first, end);
        for (int i = first; i < end && i < dataCount; ++i) {
            static_cast<BaseCell*>(cells->objectAtIndex(i - first))->setResource(kIcons[i % 4]);
        }
    }
    void showPage(int current, int total)
    {
        if (indicator) {
            indicator->setPageInfo(current, total);
        }
        shownPages.emplace_back(current, total);
    }
    int dataCount = 0;
    BaseTextualPageIndicator* indicator = nullptr;
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<int, int>> shownPages;
};

class BasePageableCellTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = TouchGroup::create();
        stage.scene()->addChild(group);
        // The test holds a reference of its own besides the group's, which TearDown() gives back.
        table = BasePageableCellTableModel::create(3, 5, 8, 8);
        ASSERT_NE(table, nullptr);
        table->addUpdateInfoEventListener(
            &owner, [this](int first, int end, VLArray* cells) { owner.refresh(first, end, cells); },
            [this](int page, int pages) { owner.showPage(page, pages); });
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                table->pushCell(vlCreate<BaseCell>(kCellBackground), row, column);
            }
        }
        table->setPosition(VLPoint(360, 520));
        group->addWidget(table);
        previous = button(VLPoint(200, 200));
        next = button(VLPoint(1080, 200));
        table->attachPageButton(previous, next);
    }
    void TearDown() override { table->release(); }
    Button* button(const VLPoint& at)
    {
        Button* made = Button::create();
        made->setTouchEnabled(true);
        made->loadTextures("ui/common/button/green_normal_btn.png", "ui/common/button/green_down_btn.png", "");
        made->setPosition(at);
        group->addWidget(made);
        return made;
    }
    // The count must be stored first, because updateDataSize() calls refresh() before it returns
    // and refresh() reads it.
    void setData(int count)
    {
        owner.dataCount = count;
        table->updateDataSize(count);
    }
    // The cast relies on the table having no children other than the cells pushed into it.
    int cellsInUse() const
    {
        int used = 0;
        for (unsigned int i = 0; i < table->getChildren()->count(); ++i) {
            used += static_cast<BaseCell*>(table->getChildren()->objectAtIndex(i))->isUsing() ? 1 : 0;
        }
        return used;
    }

    ViewStage stage;
    TouchGroup* group = nullptr;
    BasePageableCellTableModel* table = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Owner owner;
};

TEST_F(BasePageableCellTableModelTest, ThirtyOneItemsMakeThreePagesThatTheButtonsStepThrough)
{
    BaseTextualPageIndicator* indicator = BaseTextualPageIndicator::create();
    indicator->setPosition(VLPoint(640, 120));
    group->addWidget(indicator);
    owner.indicator = indicator;
    setData(31);
    // 31 items at 15 to a page give two full pages and a third with one item.
    EXPECT_EQ(table->getPageCount(), 3);
    EXPECT_EQ(owner.asked.back(), std::make_pair(0, 15));
    EXPECT_EQ(cellsInUse(), 15);
    stage.step();
    stage.tap(previous);
    EXPECT_EQ(owner.asked.size(), 1u) << "no page before the first";

    stage.tap(next);
    EXPECT_EQ(table->getCurrentPage(), 2);
    EXPECT_EQ(std::string(indicator->currentLabel()->getStringValue()), "2");
    EXPECT_EQ(std::string(indicator->totalLabel()->getStringValue()), "3");
    stage.step();
    stage.expectGolden("goldens/base/pageable_table_page_2.png");

    stage.tap(next);
    EXPECT_EQ(owner.asked.back(), std::make_pair(30, 45));
    EXPECT_EQ(cellsInUse(), 1) << "only item 30 on the last page";
    stage.tap(next);
    // Called directly, since a tap always goes on to its end. A began alone must not turn the
    // page.
    table->onTouchPreviousPageButton(previous, TOUCH_EVENT_BEGAN);
    EXPECT_EQ(table->getCurrentPage(), 3) << "neither past the last page nor on a touch that did not end";
    EXPECT_EQ(owner.shownPages.back(), std::make_pair(3, 3));
}

TEST_F(BasePageableCellTableModelTest, FewerItemsBringThePageBackAndNoneLeaveOnePage)
{
    setData(31);
    // Two steps lead to page 3, which no longer exists once only 7 items are left, so the table
    // has to return to page 1.
    table->onTouchNextPageButton(next, TOUCH_EVENT_ENDED);
    table->onTouchNextPageButton(next, TOUCH_EVENT_ENDED);
    setData(7);
    EXPECT_EQ(table->getCurrentPage(), 1);
    EXPECT_EQ(table->getPageCount(), 1);
    EXPECT_EQ(cellsInUse(), 7);
    setData(0);
    EXPECT_EQ(table->getPageCount(), 1);
    // Even without items the owner is asked for the first page. It fills nothing then, so the 7
    // used cells can only have been emptied by the table.
    EXPECT_EQ(owner.asked.back(), std::make_pair(0, 15));
    EXPECT_EQ(cellsInUse(), 0);
}

TEST_F(BasePageableCellTableModelTest, CellsStandInRowsFromTheTopAndTheButtonsLetGoOfAModelThatWent)
{
    auto* first = static_cast<BaseCell*>(table->getChildren()->objectAtIndex(0));
    auto* last = static_cast<BaseCell*>(table->getChildren()->objectAtIndex(14));
    // A column is 96 + 8 = 104 wide and a row as high. The first cell's centre is at 48 and 2 *
    // 104 - 48 = 160, the last one's at 4 * 104 + 48 = 464 and -48, so the table's origin lies at
    // the top left of the bottom row.
    EXPECT_FLOAT_EQ(first->getPositionX(), 48);
    EXPECT_FLOAT_EQ(first->getPositionY(), 2 * (96 + 8) - 48);
    EXPECT_FLOAT_EQ(last->getPositionX(), 4 * (96 + 8) + 48);
    EXPECT_FLOAT_EQ(last->getPositionY(), -48);
    EXPECT_TRUE(first->isTouchEnabled());

    // Taking it out of the group and giving back the test's reference removes both holds on the
    // table, while the two buttons stay on screen.
    group->removeWidget(table);
    table->release();
    // This model has no listeners and no buttons, so it cannot add to the owner's record.
    table = BasePageableCellTableModel::create(1, 1, 0, 0);  // for TearDown
    stage.step();
    stage.tap(next);  // would call into the model that went
    EXPECT_EQ(owner.asked.size(), 0u);
}

}  // namespace
}  // namespace vela::test
