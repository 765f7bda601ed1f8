#include "model/proxy/EquipProxy.h"

#include "PostRecorder.h"
#include "cocoa/VLString.h"
#include "model/ViewHooks.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EquipProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        EquipData::installQualityIncLookup();
        proxy_.clearPlayerState();
        GoodsData::getInstance()->goodsTemplates.clear();
        EquipData::getInstance()->qualityConfigs.clear();
    }
    void TearDown() override
    {
        proxy_.clearPlayerState();
        ViewHooks::shared().clear();
        EquipData::setPlayerGeneralLookup({});
        AbilityData::setEquipQualityIncLookup(nullptr);
    }

    pb::CharacterEquipDef* add(const std::string& id, const std::string& itemId, const std::string& generalId,
                               int equipId)
    {
        auto record = std::make_unique<pb::CharacterEquipDef>();
        record->set_id(id);
        record->set_itemid(itemId);
        record->set_generalid(generalId);
        record->set_equipid(equipId);
        record->set_strengthenlevel(0);
        record->set_quality(0);
        proxy_.equipRecords.push_back(std::move(record));
        return proxy_.equipRecords.back().get();
    }
    static pb::GoodsTemplateDef& gem(int id, int thirdType, int level)
    {
        pb::GoodsTemplateDef def;
        def.set_templateid(id);
        def.set_secondtypeid(pb::FASHION_GEM);
        def.set_thirdtype(thirdType);
        def.set_level(level);
        GoodsData::getInstance()->setGoodsTemplate(def);
        return *GoodsData::getInstance()->getGoodsTemplate(id);
    }

    // Installs an overlay hook that records its calls and hands out a fresh node.
    void recordOverlays()
    {
        ViewHooks::shared().overlayAnimation = [this](const std::string& file, const std::string& armature,
                                                      const std::string& movement, ViewHooks::MovementEvents events) {
            played_.push_back(file + " " + armature + " " + movement);
            events_ = std::move(events);
            overlay_ = vela::VLNode::create();
            scene_->addChild(overlay_);
            return overlay_;
        };
    }

    EquipProxy& proxy_ = *EquipProxy::getInstance();
    vela::VLNode* scene_ = vela::VLNode::create();
    vela::VLNode* overlay_ = nullptr;
    std::vector<std::string> played_;
    ViewHooks::MovementEvents events_;
};

TEST_F(EquipProxyTest, PiecesAreFoundByItemByGeneralSlotAndById)
{
    pb::CharacterEquipDef* hat = add("r1", "hat", "", 0);
    pb::CharacterEquipDef* sword = add("r2", "", "g1", 7);
    pb::CharacterEquipDef* unnamed = add("", "", "", 9);
    add("r3", "", "g1", 7);  // a later copy of the slot is not found first

    EXPECT_EQ(proxy_.getEquipInfo("hat"), hat);
    EXPECT_EQ(proxy_.getEquipInfo(std::string()), nullptr);
    EXPECT_EQ(proxy_.getEquipInfo("g1", 7), sword);
    EXPECT_EQ(proxy_.getEquipInfo("", 9), nullptr);
    EXPECT_EQ(proxy_.getEquipInfo("g1", 8), nullptr);
    EXPECT_EQ(proxy_.getEquipInfoById("r2"), sword);
    EXPECT_EQ(proxy_.getEquipInfoById(""), nullptr);

    EXPECT_EQ(proxy_.getRoleAllEquipInfo(0), (std::vector<pb::CharacterEquipDef*>{hat, unnamed}));
    EXPECT_TRUE(proxy_.getRoleAllEquipInfo(1001).empty());  // no generals model
    EquipData::setPlayerGeneralLookup({nullptr, [](int templateId, std::string& generalId) {
                                           generalId = "g1";
                                           return templateId == 1001;
                                       }});
    EXPECT_EQ(proxy_.getRoleAllEquipInfo(1001).size(), 2u);
    EXPECT_EQ(proxy_.getRoleAllEquipInfo(1001)[0], sword);
    EXPECT_TRUE(proxy_.getRoleAllEquipInfo(1002).empty());

    proxy_.clearPlayerState();
    EXPECT_EQ(proxy_.getEquipInfo("hat"), nullptr);
    EXPECT_TRUE(proxy_.isFirstEquipList);
}

TEST_F(EquipProxyTest, EquipmentValues)
{
    EquipData::getInstance()->qualityConfigs[3] = {3, 10, 150};
    struct Case {
        int base;
        float inc;
        int level;
        int quality;
        int value;
    } cases[] = {
        {10, 2.5f, 60, 0, 160},    // 10 + 2.5 x 60 at 100 %
        {99, 2.5f, 61, 0, 0},      // above the top level
        {4, 1.1f, 7, 3, 16 + 11},  // 4 x 4 + 1.1 x 7 x 1.5 = 27.55
        {-3, 0.5f, 3, 1, -4},      // -6 + 1.5 = -4.5, toward zero
        {0, 0, 0, 16, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EquipProxy::getEquipValue(c.base, c.inc, c.level, c.quality), c.value)
            << c.base << " " << c.level << " " << c.quality;
    }
}

TEST_F(EquipProxyTest, TheNextGemIsOfTheSameKindOneLevelUp)
{
    gem(30, 1, 1);
    gem(31, 2, 2);
    gem(32, 1, 2);
    gem(33, 1, 2);
    pb::GoodsTemplateDef other = gem(40, 1, 2);
    other.set_secondtypeid(4022);
    GoodsData::getInstance()->setGoodsTemplate(other);

    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(30)->templateid(), 32);
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(32), nullptr);
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(99), nullptr);
    EXPECT_EQ(EquipProxy::getNextLevelGemTemplate(nullptr), nullptr);
}

TEST_F(EquipProxyTest, SuitLevelsPlayTheirMovement)
{
    recordOverlays();
    const std::pair<int, const char*> cases[] = {
        {1, "zhuangbeishengjielv lv"},         {3, "zhuangbeishengjielan lan1"},   {6, "zhuangbeishengjiezi zi2"},
        {10, "zhuangbeishengjiecheng cheng3"}, {11, "zhuangbeishengjiehong hong"}, {16, "zhuangbeishengjiehong hong5"},
    };
    for (auto [level, animation] : cases) {
        played_.clear();
        proxy_.playSuitEffect(level);
        const std::string armature = std::string(animation).substr(0, std::string(animation).find(' '));
        EXPECT_EQ(played_,
                  (std::vector<std::string>{"Animation/" + armature + "/" + armature + ".ExportJson " + animation}));
        events_(1, "");
    }
    played_.clear();
    proxy_.playSuitEffect(0);
    proxy_.playSuitEffect(17);
    EXPECT_TRUE(played_.empty());
    EXPECT_EQ(proxy_.suitAnimLayer, nullptr);
}

TEST_F(EquipProxyTest, OneAnimationAtATimeThenTheSuitViewOfTheLastOwner)
{
    recordOverlays();
    vela::test::PostRecorder posts({"ShowEquipSuitView", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"});

    proxy_.suitGeneralId = "g1";
    proxy_.playSuitEffect(2);
    proxy_.suitGeneralId = "g2";
    proxy_.playSuitEffect(5);
    ASSERT_EQ(played_.size(), 1u);
    ASSERT_EQ(proxy_.suitAnimLayer, overlay_);
    EXPECT_EQ(overlay_->getParent(), scene_);

    events_(0, "lan");
    events_(2, "lan");
    EXPECT_TRUE(posts.posts.empty());
    overlay_->retain();
    events_(1, "lan");
    EXPECT_EQ(overlay_->getParent(), nullptr);
    EXPECT_EQ(proxy_.suitAnimLayer, nullptr);
    overlay_->release();

    ASSERT_EQ(posts.names(), (std::vector<std::string>{"ShowEquipSuitView", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"}));
    EXPECT_STREQ(static_cast<vela::VLString*>(posts.posts[0].object)->getCString(), "g2");
    EXPECT_STREQ(reinterpret_cast<const char*>(posts.posts[1].object), "SUIT_EQUIP_ANIMATION_COMPLETED");

    // Without a view nothing is shown and nothing waits.
    ViewHooks::shared().clear();
    proxy_.playSuitEffect(2);
    EXPECT_EQ(proxy_.suitAnimLayer, nullptr);
}

}  // namespace
