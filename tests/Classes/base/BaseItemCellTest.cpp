/*
 * Feeds item cells with hand-made goods rows and checks the icon, quality frame and count label
 * that result. Rows go into the shared GoodsData before each test, and an item finds its template
 * there by id. Setting an item, a template, a quality or a count are separate calls that may
 * overwrite each other's look, so several tests depend on the order in which they are made.
 */
#include "base/BaseItemCell.h"

#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/QualityFrame.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

constexpr const char* kItemBackground = "Common/white.png";  // 96 x 96
constexpr int kSword = 101;
constexpr int kCoat = 102;
constexpr int kWeapons = 7;
constexpr int kCoats = 8;

pb::GoodsTemplateDef goods(int templateId, int secondType, const char* resource, pb::QualityTypeDef quality)
{
    pb::GoodsTemplateDef row;
    row.set_templateid(templateId);
    row.set_secondtypeid(secondType);
    row.set_resource(resource);
    row.set_quality(quality);
    return row;
}

pb::GoodsSecondType secondType(int id, pb::FirstType::FirstTypeDef first)
{
    pb::GoodsSecondType row;
    row.set_secondtypeid(id);
    row.set_firsttypeid(first);
    return row;
}

class BaseItemCellTest : public ::testing::Test {
protected:
    // Both tables are needed to make the coat a fashion: template 102 names second type 8, and
    // that row names FASHION. The sword goes through type 7 to OTHER and serves as the plain case.
    void SetUp() override
    {
        GoodsData* data = GoodsData::getInstance();
        data->setGoodsSecondType(secondType(kWeapons, pb::FirstType::OTHER));
        data->setGoodsSecondType(secondType(kCoats, pb::FirstType::FASHION));
        data->setGoodsTemplate(goods(kSword, kWeapons, "ui/common/ico/gold", pb::QUALITY_BLUE));
        data->setGoodsTemplate(goods(kCoat, kCoats, "ui/common/ico/money", pb::QUALITY_ORANGE));
        item.set_itemid("bag-1");
        item.set_templateid(kSword);
        item.set_count(12);
        item.set_isbind(0);
    }
    // The six nulls make the frame use its default images. The offsets -8 and 16 decide where the
    // count label goes.
    BaseItemCell* cell()
    {
        auto* made = new BaseItemCell(kItemBackground, -8, 16);
        made->autorelease();
        made->attachQualityFrame(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return made;
    }
    // False when the frame's renderer is not a sprite. Otherwise the textures are compared by
    // pointer, relying on the cache to return one object per file.
    static bool frameShows(BaseItemCell* cell, const char* file)
    {
        auto* renderer = dynamic_cast<VLSprite*>(cell->getQualityFrame()->getVirtualRenderer());
        return renderer && renderer->getTexture() == VLTextureCache::sharedTextureCache()->addImage(file);
    }

    ViewStage stage;
    pb::CharacterGoodsItemDef item;
};

TEST_F(BaseItemCellTest, AnItemShowsItsIconQualityAndCountAndAClearedCellIsEmpty)
{
    ui::TouchGroup* group = ui::TouchGroup::create();
    stage.scene()->addChild(group);
    const pb::QualityTypeDef qualities[] = {pb::QUALITY_GREEN, pb::QUALITY_BLUE, pb::QUALITY_RED};
    BaseItemCell* shown[3] = {};
    for (int i = 0; i < 3; ++i) {
        shown[i] = cell();
        shown[i]->setPosition(VLPoint(400 + 240 * i, 360));
        group->addWidget(shown[i]);
        shown[i]->setItemInfo(&item);
        // Comes after setItemInfo() so that the three cells, which share one blue item, end up
        // with three different frames.
        shown[i]->setQuality(qualities[i]);
        shown[i]->setCountInfo(5 + i);
    }
    BaseItemCell* first = shown[0];
    EXPECT_EQ(first->getItemInfo(), &item);
    ASSERT_NE(first->getTemplateInfo(), nullptr);
    EXPECT_EQ(first->getTemplateInfo()->templateid(), kSword);
    ASSERT_NE(first->getImage(), nullptr);
    ASSERT_NE(first->countLabel(), nullptr);
    // The 5 comes from setCountInfo(), not from the item, whose own count is 12.
    EXPECT_EQ(std::string(first->countLabel()->getStringValue()), "5");
    // The offsets count from the bottom right corner, with the origin at the cell's centre. Half
    // of 96 is 48, so the label stands at 48 - 8 = 40 and -48 + 16 = -32.
    EXPECT_FLOAT_EQ(first->countLabel()->getPositionX(), 48 - 8);
    EXPECT_FLOAT_EQ(first->countLabel()->getPositionY(), -48 + 16);
    shown[2]->grayCell(true);
    stage.step();
    stage.expectGolden("goldens/base/item_cells.png");

    first->clearCell();
    EXPECT_FALSE(first->isUsing());
    EXPECT_EQ(first->getItemInfo(), nullptr);
    EXPECT_EQ(first->getTemplateInfo(), nullptr);
    EXPECT_EQ(first->getImage(), nullptr);
    // The label stays after clearing and is only emptied, so the next count can use it again.
    EXPECT_EQ(std::string(first->countLabel()->getStringValue()), "");
    EXPECT_FALSE(first->getQualityFrame()->isVisible());
}

// A count of 0 on a new cell makes no label, 3 makes one, and -1 then empties that same label.
// Code that reads countLabel() must expect null until a positive count has been set.
TEST_F(BaseItemCellTest, TheCountLabelComesWithTheFirstPositiveCountAndThenOnlyBlanks)
{
    BaseItemCell* empty = cell();
    empty->setCountInfo(0);
    EXPECT_EQ(empty->countLabel(), nullptr);
    empty->setCountInfo(3);
    ui::LabelAtlas* label = empty->countLabel();
    ASSERT_NE(label, nullptr);
    empty->setCountInfo(-1);
    EXPECT_EQ(empty->countLabel(), label);
    EXPECT_EQ(std::string(label->getStringValue()), "");
}

TEST_F(BaseItemCellTest, QualityFramesKeepTheirFirstAttachmentAndIgnoreUnknownQualities)
{
    BaseItemCell* framed = cell();
    QualityFrame* frame = framed->getQualityFrame();
    // The helper already attached a frame with order 1, so neither the 5 nor the new names may
    // take effect.
    framed->attachQualityFrame(5, "a.png", "b.png", "c.png", "d.png", "e.png", "f.png");
    EXPECT_EQ(framed->getQualityFrame(), frame) << "a second frame is ignored";
    EXPECT_EQ(frame->getZOrder(), 1);
    EXPECT_EQ(frame->assetOf(pb::QUALITY_RED), "Common/red.png");

    auto* bare = new BaseItemCell(kItemBackground, -8, 16);
    bare->autorelease();
    bare->attachQualityFrame(0, "a.png", nullptr, "c.png", "d.png", "e.png", "f.png");
    EXPECT_EQ(bare->getQualityFrame()->assetOf(pb::QUALITY_WHITE), "Common/white.png") << "one null keeps all six";

    framed->setQuality(pb::QUALITY_PURPLE);
    // 9 is no known quality, so the frame must keep the purple set just before it.
    framed->setQuality(static_cast<pb::QualityTypeDef>(9));
    EXPECT_TRUE(frameShows(framed, "Common/purple.png"));
}

TEST_F(BaseItemCellTest, AFashionShowsItsEquipmentQualityAndOddItemsChangeLittle)
{
    BaseItemCell* fashion = cell();
    fashion->setQuality(pb::QUALITY_GREEN);
    // Hidden and green beforehand, to tell apart the two effects of setTemplateInfo(): it shows
    // the frame again but does not switch it to the template's orange.
    fashion->getQualityFrame()->setVisible(false);
    fashion->setTemplateInfo(GoodsData::getInstance()->getGoodsTemplate(kCoat));
    EXPECT_TRUE(fashion->getQualityFrame()->isVisible());
    EXPECT_TRUE(frameShows(fashion, "Common/green.png")) << "without an item the frame keeps its image";
    item.set_templateid(kCoat);
    fashion->setItemInfo(&item);
    EXPECT_TRUE(frameShows(fashion, "Common/white.png")) << "an item with no equipment record is white";

    BaseItemCell* unknown = cell();
    pb::CharacterGoodsItemDef stray = item;
    // No template has the id 999. The cell still remembers the item but finds no template, so it
    // does not count as in use.
    stray.set_templateid(999);
    unknown->setItemInfo(&stray);
    EXPECT_EQ(unknown->getItemInfo(), &stray);
    EXPECT_EQ(unknown->getTemplateInfo(), nullptr);
    EXPECT_FALSE(unknown->isUsing());
    unknown->setItemInfo(nullptr);
    // A null item is ignored and does not empty the cell; clearCell() is the call for that.
    EXPECT_EQ(unknown->getItemInfo(), &stray);

    // This row is handed over directly and never enters GoodsData. Its picture does not exist, so
    // the cell falls back to kDefaultIcon.
    pb::GoodsTemplateDef missing = goods(103, kWeapons, "ui/common/ico/no_such_icon", pb::QUALITY_WHITE);
    unknown->setTemplateInfo(&missing);
    auto* icon = dynamic_cast<VLSprite*>(unknown->getImage());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture(), VLTextureCache::sharedTextureCache()->addImage(BaseItemCell::kDefaultIcon));
}

}  // namespace
}  // namespace vela::test
