// The skill cast banner on the view stage: what it shows while it plays,
// how it leaves, what it gives back to the battle cache, and the banners a
// cast puts on the running battle's HUD.
#include "battle/view/SkillToStartAim.h"

#include "../layer/BattleStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLArray.h"
#include "pb/login.pb.h"
#include "view/avatar/CharacterAvatarCore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vela::test::ViewStage;

std::vector<SkillToStartAim*> bannersOn(vela::VLNode* parent)
{
    std::vector<SkillToStartAim*> found;
    for (unsigned int i = 0; i < parent->getChildrenCount(); ++i) {
        if (auto* banner = dynamic_cast<SkillToStartAim*>(parent->getChildren()->objectAtIndex(i))) {
            found.push_back(banner);
        }
    }
    return found;
}

// The banner's image widgets in child order: the caster picture, then the name picture.
std::vector<vela::ui::ImageView*> picturesOf(SkillToStartAim* banner)
{
    std::vector<vela::ui::ImageView*> found;
    for (unsigned int i = 0; i < banner->getChildrenCount(); ++i) {
        if (auto* image = dynamic_cast<vela::ui::ImageView*>(banner->getChildren()->objectAtIndex(i))) {
            found.push_back(image);
        }
    }
    return found;
}

class SkillToStartAimTest : public testing::Test {
protected:
    void TearDown() override
    {
        cache->clear();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    SkillToStartAim* pictureBanner(const char* caster, const char* name)
    {
        SkillToStartAim* banner = SkillToStartAim::create(caster, name);
        if (banner != nullptr) {
            stage.scene()->addChild(banner);
        }
        return banner;
    }

    SkillToStartAim* avatarBanner(const char* charId)
    {
        SkillToStartAim* banner = SkillToStartAim::create(charId, &fashion, pb::GIRL, 2);
        if (banner != nullptr) {
            stage.scene()->addChild(banner);
        }
        return banner;
    }

    ViewStage stage;
    BattleCache* cache = BattleCache::getInstance();
    pb::AvatarInfo fashion;
};

// Both banners while they hold: the sweeping armature, the computer
// caster's picture from the left and its skill name from the right; below
// it the character's avatar with the second skill picture.
TEST_F(SkillToStartAimTest, BothBannersWhileTheyHold)
{
    ASSERT_NE(pictureBanner("Common/bannersmall.png", "Common/bannerskill_name.png"), nullptr);
    SkillToStartAim* avatar = avatarBanner("c1");
    ASSERT_NE(avatar, nullptr);
    avatar->setPositionY(avatar->getPositionY() - 330);
    ASSERT_NE(avatar->getAvatar(), nullptr);
    EXPECT_FLOAT_EQ(avatar->getAvatar()->getScale(), SkillToStartAim::kAvatarScale);
    stage.stepSeconds(0.5f);
    stage.expectGolden("goldens/battle/view/skill_banners.png");
}

// The caster comes in visible, the name invisible until its fade-in; the
// banner leaves when its armature's one run ends, before the pictures'
// 1.66 s are over, and gives its armature back to the cache; empty pictures
// leave the armature alone.
TEST_F(SkillToStartAimTest, LeavesWithItsArmatureWhicheverPicturesItHas)
{
    SkillToStartAim* banner = pictureBanner("Common/bannersmall.png", "Common/bannerskill_name.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->getPositionX(), SkillToStartAim::kX);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 720 - SkillToStartAim::kBelowTop);
    std::vector<vela::ui::ImageView*> pictures = picturesOf(banner);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->getOpacity(), 255);
    EXPECT_EQ(pictures[1]->getOpacity(), 0);
    stage.stepSeconds(0.3f);
    EXPECT_EQ(pictures[1]->getOpacity(), 255);
    BattleControlAnim* armature = banner->getAnim();
    ASSERT_NE(armature, nullptr);
    stage.stepSeconds(1.0f);
    EXPECT_TRUE(bannersOn(stage.scene()).empty());
    EXPECT_EQ(cache->heldCount(), 1u);
    EXPECT_EQ(armature->getParent(), nullptr);

    SkillToStartAim* bare = pictureBanner("", "");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getAnim(), armature);  // the cache's, not a new one
    ASSERT_EQ(bare->getChildrenCount(), 1u);
    EXPECT_TRUE(picturesOf(bare).empty());
    stage.stepSeconds(1.3f);
    EXPECT_TRUE(bannersOn(stage.scene()).empty());
    EXPECT_EQ(cache->heldCount(), 1u);
}

// Two casts in a row make two banners, each with an armature and an avatar
// of its own, and each gives its own back when it leaves, also when taken
// down early with its layer; the next banner of the character takes the
// avatar back from the cache.
TEST_F(SkillToStartAimTest, TwoCastsGiveBackTheirOwnPieces)
{
    BattleDebugTest::MemoryCalc& avatars = BattleDebugTest::getInstance()->memory[BattleDebugTest::kCacheAvatars];
    const uint32_t made = avatars.created;
    SkillToStartAim* first = avatarBanner("c1");
    SkillToStartAim* second = avatarBanner("c1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->getAnim(), second->getAnim());
    EXPECT_NE(first->getAvatar(), second->getAvatar());
    EXPECT_EQ(avatars.created, made + 2);
    CharacterAvatarCore* firstAvatar = first->getAvatar();
    stage.step();
    first->removeFromParent();  // early, as with its layer
    EXPECT_EQ(cache->heldCount(), 1u);
    EXPECT_EQ(cache->heldAvatarCount(), 1u);
    EXPECT_EQ(firstAvatar->getParent(), nullptr);
    stage.stepSeconds(1.3f);
    EXPECT_TRUE(bannersOn(stage.scene()).empty());
    EXPECT_EQ(cache->heldCount(), 2u);
    EXPECT_EQ(cache->heldAvatarCount(), 2u);

    SkillToStartAim* again = avatarBanner("c1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getAvatar(), firstAvatar);  // first in, first out
    EXPECT_EQ(avatars.created, made + 2);
    EXPECT_NE(avatarBanner("c2")->getAvatar(), nullptr);  // another key makes its own
    EXPECT_EQ(avatars.created, made + 3);
}

class SkillBannerCastTest : public BattleStage {
protected:
    void SetUp() override
    {
        BattleStage::SetUp();
        drawWhole();
        tables.skill.set_secondtype(1);
        players[1].set_skillid(StageTables::kSkill);
        players[1].set_isnpc(true);
        players[1].set_npcheadresource("banner");
    }
    void TearDown() override
    {
        BattleStage::TearDown();
        BattleCache::getInstance()->clear();
    }
};

// The own side's cast shows its avatar banner on the HUD where the banner
// puts itself; a computer side's shows its pictures shifted right and down.
TEST_F(SkillBannerCastTest, CastsPutTheirBannersOnTheHud)
{
    ASSERT_TRUE(start(pb::STORY));
    ASSERT_NE(dynamic_cast<LoopbackBattleOrders*>(&BattleOrders::current()), nullptr);
    logicSteps(5);
    registry()->getBattlePlayer("red")->triggerSkill();
    registry()->getBattlePlayer("blue")->triggerSkill();
    logicSteps(3);
    std::vector<SkillToStartAim*> banners = bannersOn(battle->getBattleUILayer());
    ASSERT_EQ(banners.size(), 2u);
    SkillToStartAim* own = banners[0]->getAvatar() != nullptr ? banners[0] : banners[1];
    SkillToStartAim* computer = own == banners[0] ? banners[1] : banners[0];
    ASSERT_NE(own->getAvatar(), nullptr);
    EXPECT_EQ(computer->getAvatar(), nullptr);
    EXPECT_FLOAT_EQ(own->getPositionX(), SkillToStartAim::kX);
    EXPECT_FLOAT_EQ(own->getPositionY(), 720 - SkillToStartAim::kBelowTop);
    EXPECT_FLOAT_EQ(computer->getPositionX(), SkillToStartAim::kX + 850);
    EXPECT_FLOAT_EQ(computer->getPositionY(), 170);
    EXPECT_EQ(picturesOf(own).size(), 1u);  // the skill picture
    EXPECT_EQ(picturesOf(computer).size(), 2u);
}

}  // namespace
