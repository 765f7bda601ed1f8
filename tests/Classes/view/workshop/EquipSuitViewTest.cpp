// The suit view: opened on the model's notice for the leader or a general, its levels from the
// general's template, attained up to the suit level, each with its one bonus.
#include "view/workshop/EquipSuitView.h"

#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "view/workshop/WorkshopNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

EquipSuitView* openSuitView(ViewStage& stage, const char* generalId)
{
    ModelNotices::kShowEquipSuitView.post(VLString::create(generalId));
    stage.step(10);  // grown in
    return dynamic_cast<EquipSuitView*>(stage.scene()->getChildren()->lastObject());
}

ui::Widget* item(EquipSuitView* view, unsigned index)
{
    VLArray* items = view->list()->getItems();
    return items && index < items->count() ? dynamic_cast<ui::Widget*>(items->objectAtIndex(index)) : nullptr;
}

std::string suitText(ui::Widget* view, const char* name)
{
    auto* label = dynamic_cast<ui::Label*>(ViewStage::widget(view, name));
    return label ? label->getStringValue() : "<no label>";
}

// The leader at suit level 1 of the shipped levels 1 and 3: the first attained, the second locked;
// the close button takes the view down and says so.
TEST(EquipSuitViewTest, TheLeadersLevelsUpToItsSuitLevelAreAttainedAndTheButtonCloses)
{
    ViewStage stage;
    DataManager::sharedDataManager()->parseAllTemplateData();
    PlayerInfoData::getInstance()->mutableCharDef()->set_suitlevel(1);
    EquipSuitView* view = openSuitView(stage, "");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list()->getItems()->count(), 2u);
    ui::Widget* first = item(view, 0);
    ui::Widget* second = item(view, 1);
    EXPECT_TRUE(ViewStage::widget(first, "tick_image")->isVisible());
    EXPECT_FALSE(ViewStage::widget(first, "lock_bg")->isVisible());
    EXPECT_EQ(suitText(first, "name_txt"), "Suit level 1");
    EXPECT_EQ(suitText(first, "des_txt"), "Attack +5") << "only the first bonus";
    EXPECT_FALSE(ViewStage::widget(second, "tick_image")->isVisible());
    EXPECT_TRUE(ViewStage::widget(second, "lock_bg")->isVisible());
    stage.expectGolden("goldens/workshop/suit_view.png");

    PostRecorder closed({WorkshopNotices::kCloseEquipSuitView.name});
    stage.tap(stage.widget(view, "close_btn"));
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(closed.names(), std::vector<std::string>{"close_equip_suit_view"});
}

// The first bonus above 0 in the view's order, alone; a general not owned shows nothing.
TEST(EquipSuitViewTest, EachLevelShowsItsFirstBonusAndAGeneralNotOwnedNone)
{
    ViewStage stage;
    DataManager::sharedDataManager()->parseAllTemplateData();
    EquipSuitView* view = openSuitView(stage, "not-owned");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->list()->getItems()->count(), 0u);

    google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_SuitProperty> levels;
    auto* defence = levels.Add();
    defence->set_level(1);
    defence->set_attack(0);
    defence->set_defence(120);
    auto* attackAndHit = levels.Add();
    attackAndHit->set_level(2);
    attackAndHit->set_hit(30);
    attackAndHit->set_attack(50);
    levels.Add()->set_level(3);
    view->updateSuitInfos(levels, 2);
    ASSERT_EQ(view->list()->getItems()->count(), 3u);
    EXPECT_EQ(suitText(item(view, 0), "des_txt"), "Defence +120");
    EXPECT_EQ(suitText(item(view, 1), "des_txt"), "Attack +50");
    EXPECT_EQ(suitText(item(view, 2), "des_txt"), " +0");
    EXPECT_TRUE(ViewStage::widget(item(view, 1), "tick_image")->isVisible());
    EXPECT_FALSE(ViewStage::widget(item(view, 2), "tick_image")->isVisible());
}

}  // namespace
}  // namespace vela::test
