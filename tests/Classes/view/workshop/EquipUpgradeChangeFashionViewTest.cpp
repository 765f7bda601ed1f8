// The change-fashion page and its fashion cell fed by the model: paging, the order of fashions, a touch that
// is cancelled, and what a cell shows of a piece's level, holes, quality and the avatar's empty slots.
#include "view/workshop/EquipUpgradeChangeFashionView.h"

#include "../bag/BagStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseTextualPageIndicator.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/fashion.pb.h"
#include "tips/ItemTips2.h"
#include "tips/PopupTips2.h"
#include "tips/RoleFashionBag.h"
#include "view/mall/MallPanel.h"
#include "view/mall/MallRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr int kFashionCap = 101001;
constexpr int kFashionCoat = 103001;

class ChangeFashionTest : public ::testing::Test {
protected:
    ChangeFashionTest()
    {
        DataManager::sharedDataManager()->parseAllTemplateData();
        GoodsData::getInstance()->clearPlayerState();
        EquipProxy::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->mutableAvatarInfo()->Clear();
    }
    ~ChangeFashionTest() override
    {
        GoodsData::getInstance()->clearPlayerState();
        EquipProxy::getInstance()->clearPlayerState();
    }
    static void addFashion(const std::string& itemId, int templateId = kFashionCap)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(itemId);
        item.set_templateid(templateId);
        item.set_count(1);
        item.set_isbind(0);
        GoodsData::getInstance()->setCharacterGoods(item);
    }
    static void addPiece(const std::string& itemId, int quality, int level = 0, int gemPos = 0)
    {
        pb::CharacterEquipDef piece;
        piece.set_id("e" + itemId);
        piece.set_itemid(itemId);
        piece.set_equipid(kFashionCap);
        piece.set_quality(quality);
        piece.set_strengthenlevel(level);
        if (gemPos > 0) {
            auto* gem = piece.add_inlaygemlist();
            gem->set_pos(gemPos);
            gem->set_itemid(itemId);
        }
        EquipProxy::getInstance()->setCharacterEquip(&piece);
    }
    EquipUpgradeChangeFashionView* openPage()
    {
        page = EquipUpgradeChangeFashionView::create();
        if (page) {
            page->setPosition(VLPoint(400, 160));
            auto* group = ui::TouchGroup::create();
            group->addWidget(page);
            stage.scene()->addChild(group);
            page->updateFashionList();
            stage.step();
        }
        return page;
    }
    int usedCells() const
    {
        int used = 0;
        for (int i = 0; i < EquipUpgradeChangeFashionView::kCells; ++i) {
            used += page->cell(i)->isUsing();
        }
        return used;
    }

    // The tips a tap on the cell of the fashion opens: their attribute rows and their five sockets' texts.
    struct TipsTexts {
        std::vector<std::string> attributes;
        std::vector<std::string> sockets;
    };
    TipsTexts tapForTips(const std::string& itemId)
    {
        TipsTexts texts;
        for (int i = 0; i < EquipUpgradeChangeFashionView::kCells; ++i) {
            if (page->cell(i)->isUsing() && page->cell(i)->itemId() == itemId) {
                stage.tap(page->cell(i));
                stage.step();
            }
        }
        auto* layer = topView<PopupTips2Layer>();
        ItemTips2* tips = layer ? findTips(layer) : nullptr;
        if (!tips) {
            return texts;
        }
        VLArray* rows = tips->part("attribute_base")->getChildren();
        for (unsigned int i = 0; rows && i < rows->count(); ++i) {
            if (auto* label = dynamic_cast<ui::Label*>(rows->objectAtIndex(i))) {
                texts.attributes.push_back(label->getStringValue());
            }
        }
        for (int n = 1; n <= 5; ++n) {
            texts.sockets.push_back(
                ViewStage::labelText(tips->part(("gem_attribute_" + std::to_string(n)).c_str()), "text"));
        }
        return texts;
    }
    static ItemTips2* findTips(VLNode* node)
    {
        if (auto* tips = dynamic_cast<ItemTips2*>(node)) {
            return tips;
        }
        VLArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (ItemTips2* tips = findTips(static_cast<VLNode*>(children->objectAtIndex(i)))) {
                return tips;
            }
        }
        return nullptr;
    }

    ViewStage stage;
    EquipUpgradeChangeFashionView* page = nullptr;
};

// None: one page of 15 empty cells. Sixteen: two pages, the second of one; that one taken away while it is
// shown moves the table back to the first page.
TEST_F(ChangeFashionTest, PagesFollowTheFashionsAndTheLastOneGoneMovesBack)
{
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(page->getCurrentPage(), 1);
    EXPECT_EQ(page->table()->getPageCount(), 1);
    EXPECT_EQ(std::string(page->indicator()->totalLabel()->getStringValue()), "1");
    EXPECT_EQ(usedCells(), 0);

    for (int i = 0; i < 16; ++i) {
        addFashion("f" + std::to_string(10 + i));
    }
    ManagerNotices::kUpdatePlayerGoodsInfo.post();
    EXPECT_EQ(page->table()->getPageCount(), 2);
    EXPECT_EQ(usedCells(), 15);
    stage.tap(ViewStage::widget(page, "next_page_btn"));
    EXPECT_EQ(page->getCurrentPage(), 2);
    EXPECT_EQ(std::string(page->indicator()->currentLabel()->getStringValue()), "2");
    EXPECT_EQ(usedCells(), 1);
    EXPECT_EQ(page->cell(0)->itemId(), "f10") << "the least id last";

    GoodsData::getInstance()->updateGoodsCountInfo("f10", 0, 0);
    ManagerNotices::kUpdatePlayerGoodsInfo.post();
    EXPECT_EQ(page->getCurrentPage(), 1);
    EXPECT_EQ(page->table()->getPageCount(), 1);
    EXPECT_EQ(usedCells(), 15);
}

// Pieces by quality, highest first, then goods without a piece by their ids compared as text (b7 before b10).
TEST_F(ChangeFashionTest, PiecesComeFirstByQualityThenTheGreaterIdAsText)
{
    for (const char* id : {"b10", "b7", "p1", "p2"}) {
        addFashion(id);
    }
    addPiece("p1", 1);
    addPiece("p2", 3);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(page->fashionIds(), (std::vector<std::string>{"p2", "p1", "b7", "b10"}));
}

// A cap never worn has no piece yet: its tips read as a new piece of its equipment would (the attributes at
// level 0, the first socket empty, the others locked), never the layout's own texts.
TEST_F(ChangeFashionTest, AnUnwornFashionsTipsShowItsTemplatesAttributesAndSockets)
{
    addFashion("unworn");
    addFashion("fresh");
    addPiece("fresh", 0);
    ASSERT_NE(openPage(), nullptr);
    const TipsTexts unworn = tapForTips("unworn");
    ASSERT_EQ(unworn.sockets.size(), 5u);
    EXPECT_EQ(unworn.sockets[0], LanguageManager::translate("NOT_ENCHASE_GEM"));
    for (int n = 1; n < 5; ++n) {
        EXPECT_EQ(unworn.sockets[n], LanguageManager::translate("GEM_CELL_NOT_OPENED")) << n + 1;
    }
    EXPECT_EQ(unworn.attributes.size(), 7u) << "every attribute of the cap but its marching speed";
    stage.expectGolden("goldens/workshop/unworn_fashion_tips.png");
    topView<PopupTips2Layer>()->removeFromParent();
    stage.step();
    const TipsTexts fresh = tapForTips("fresh");
    EXPECT_EQ(unworn.attributes, fresh.attributes);
    EXPECT_EQ(unworn.sockets, fresh.sockets);
}

// A touch that is cancelled brings the cell back to its size and opens no tips; one that ends opens them.
TEST_F(ChangeFashionTest, ACancelledTouchOpensNoTips)
{
    addFashion("c1");
    ASSERT_NE(openPage(), nullptr);
    RoleFashionBag* cell = page->cell(0);
    const VLPoint at = ViewStage::centreOf(cell);
    stage.press(at);
    EXPECT_FLOAT_EQ(cell->getScale(), EquipUpgradeChangeFashionView::kPressedScale);
    stage.cancel();
    stage.step();
    EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
    EXPECT_EQ(topView<PopupTips2Layer>(), nullptr);
    stage.tap(cell);
    stage.step();
    EXPECT_NE(topView<PopupTips2Layer>(), nullptr);
}

// The button beside the fashions opens the mall on its fashion tab.
TEST_F(ChangeFashionTest, TheChooseButtonOpensTheMallsFashions)
{
    ASSERT_NE(openPage(), nullptr);
    stage.tap(ViewStage::widget(page, "to_choose_btn"));
    stage.step(kSettleFrames);
    auto* mall = dynamic_cast<MallPanel*>(stage.mediator().keptView(MallRoutes::kMallPanel.name));
    ASSERT_NE(mall, nullptr);
    EXPECT_NE(mall->getParent(), nullptr);
    EXPECT_EQ(mall->currentTag(), MALL_TAB_FASHION);
}

// The strengthen mark and its place by the number of digits; a hole not yet open shows locked though a gem
// names it; quality 0 shows no glow; goods without a piece show the frame of quality 0 and no holes.
TEST_F(ChangeFashionTest, ACellShowsThePiecesLevelHolesAndGlow)
{
    addFashion("g");
    addFashion("x", kFashionCoat);
    struct Case {
        int level, quality, gemPos;
        bool mark, glow;
        float bgShift, labelShift;
        int hole1Mode;
    };
    const int secondOpens = EquipData::getInstance()->getEquipInlayPosOpenStrengthenLevel(2);
    const Case cases[] = {
        {0, 0, 0, false, false, 9, 23, RoleFashionBag::kLocked},
        {9, 2, 2, true, true, 9, 23, 9 >= secondOpens ? RoleFashionBag::kGem : RoleFashionBag::kLocked},
        {10, 2, 2, true, true, 0, 14, 10 >= secondOpens ? RoleFashionBag::kGem : RoleFashionBag::kLocked},
    };
    ASSERT_GT(secondOpens, 0);
    RoleFashionBag* cell = RoleFashionBag::create("ui/common/grid/goods_cell.png");
    ASSERT_NE(cell, nullptr);
    stage.scene()->addChild(cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        addPiece("g", c.quality, c.level, c.gemPos);
        cell->clearCell();
        cell->setItemInfo(GoodsData::getInstance()->getCharacterGoods("g"));
        EXPECT_EQ(cell->levelLabel()->isVisible(), c.mark);
        EXPECT_EQ(cell->levelBackground()->isVisible(), c.mark);
        if (c.mark) {
            EXPECT_EQ(std::string(cell->levelLabel()->getStringValue()), std::to_string(c.level));
        }
        EXPECT_FLOAT_EQ(cell->levelBackground()->getPositionX(), cell->levelHomeX() + c.bgShift);
        EXPECT_FLOAT_EQ(cell->levelLabel()->getPositionX(), cell->levelHomeX() + c.labelShift);
        EXPECT_EQ(cell->hasGlow(), c.glow);
        EXPECT_EQ(cell->holeMode(1), c.hole1Mode);
    }
    cell->clearCell();
    cell->setItemInfo(GoodsData::getInstance()->getCharacterGoods("x"));
    EXPECT_TRUE(cell->qualityFrame()->isVisible());
    EXPECT_FALSE(cell->hasGlow());
    EXPECT_FALSE(ViewStage::widget(cell, "mosaic_level_0")->isVisible());
}

// A hat held while none is worn has the red dot; the same hat while a hat is worn has none.
TEST_F(ChangeFashionTest, AFashionForAnEmptySlotHasTheRedDot)
{
    addFashion("h");
    RoleFashionBag* cell = RoleFashionBag::create("ui/common/grid/goods_cell.png");
    ASSERT_NE(cell, nullptr);
    stage.scene()->addChild(cell);
    cell->setItemInfo(GoodsData::getInstance()->getCharacterGoods("h"));
    EXPECT_TRUE(cell->isRedDotShown());
    cell->clearCell();
    EXPECT_FALSE(cell->isRedDotShown());
    PlayerInfoData::getInstance()->mutableAvatarInfo()->set_hat("h");
    cell->setItemInfo(GoodsData::getInstance()->getCharacterGoods("h"));
    EXPECT_FALSE(cell->isRedDotShown());
}

}  // namespace
}  // namespace vela::test
