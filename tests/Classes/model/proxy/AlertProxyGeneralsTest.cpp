/*
 * Exercises the reminders for the character and the generals: skill upgrades, star upgrades,
 * activation, fashions and gift bags. Each test sets up templates, gold and bag counts through the
 * fixture's helpers and then queries AlertProxy. The isUpgradeSkill and getGeneralCanBeUpgradeStar
 * queries apply their rule to the present state, whereas isGeneralUpgradeSkill keeps an answer
 * until a refresh finds it changed and posts that. Several tests switch the generals' remind mark
 * off first, to see which call raises it again.
 */
#include "model/proxy/AlertProxy.h"

#include "PostRecorder.h"
#include "ServerReplies.h"
#include "cocoa/VLString.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::test::Watcher;

constexpr int kBook = 400;  // skill and star goods
constexpr int kScroll = 401;
constexpr int kSeal = 402;
constexpr int kToken = 403;  // activates general 1002

// A small player state: skills 10 -> 11 -> 12 (11 costs gold and three
// goods kinds, 12 gold only), the character (template 1) and generals 1001,
// 1002, and a bag of template counts.
class AlertProxyGeneralsTest : public testing::Test {
protected:
    void SetUp() override
    {
        alerts.clearPlayerState();
        goodsData.goodsTemplates.clear();
        goodsData.clearPlayerState();
        generals.clearPlayerState();
        generals.generalTemplateMap.clear();
        playerData.clearPlayerState();
        skillData.skills.clear();
        // Skill 10 is the starting point and costs nothing. Skill 11 lists three kinds of goods so
        // that a test can show how many of them are looked at.
        skill(10, 1, 0, {});
        skill(11, 2, 100, {{kBook, 2}, {kScroll, 1}, {kSeal, 5}});
        skill(12, 3, 50, {});
        // All three templates ask for ten of the same token, so a bag with ten makes each one that
        // is not owned a candidate for activation.
        for (int id : {1, 1001, 1002}) {
            pb::GeneralTemplateDef2 def;
            def.set_templateid(id);
            def.set_activategoodstemplateid(kToken);
            def.set_activategoodstemplatecount(10);
            generals.generalTemplateMap[id] = def;
        }
        playerData.mutableCharDef()->set_level(5);
        playerData.mutableCharDef()->set_gold(100);
    }
    void TearDown() override { alerts.clearPlayerState(); }

    // The entry is created on first use and its needs are appended, so calling this twice with one
    // id would pile up needs. Each test starts from an emptied skill map.
    void skill(int id, int level, int gold, std::vector<std::pair<int, int>> needs)
    {
        pb::SkillDef& def = skillData.skills[id];
        def.set_skillid(id);
        def.set_level(level);
        def.set_skilltype(1);
        def.set_secondtype(9);  // no open level
        def.set_needgold(gold);
        for (auto [templateId, count] : needs) {
            auto* need = def.add_needgoods();
            need->set_templateid(templateId);
            need->set_count(count);
        }
    }
    void own(const std::string& id, int templateId, int level, int skillId, int starLevel)
    {
        pb::CharacterGeneralDef2 general;
        general.set_generalid(id);
        general.set_templateid(templateId);
        general.set_level(level);
        general.set_curexp(0);
        general.set_skillid(skillId);
        general.set_starlevel(starLevel);
        // A fatal assertion in a helper leaves only the helper; the test itself records the
        // failure and runs on.
        ASSERT_TRUE(generals.addCharacterGeneral(general));
    }
    void bag(int templateId, int count)
    {
        pb::CharacterGoodsItemDef item;
        // The item id is derived from the template id, so a second call for the same template
        // addresses the same item and not another stack.
        item.set_itemid("item" + std::to_string(templateId));
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_usecount(0);
        item.set_isbind(0);
        goodsData.setCharacterGoods(item);
    }
    // Only two lists can be filled: star level 0 goes to the list for the first star and any other
    // value to the list for the fifth, so callers pass 0 or 4.
    void starNeeds(int templateId, int starLevel, std::vector<std::pair<int, int>> needs)
    {
        pb::GeneralTemplateDef2& def = generals.generalTemplateMap[templateId];
        auto* list = starLevel == 0 ? def.mutable_starlevel1needgoods() : def.mutable_starlevel5needgoods();
        for (auto [id, count] : needs) {
            auto* need = list->Add();
            need->set_templateid(id);
            need->set_count(count);
        }
    }

    AlertProxy& alerts = *AlertProxy::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
    GeneralData2& generals = *GeneralData2::getInstance();
    PlayerInfoData& playerData = *PlayerInfoData::getInstance();
    SkillData& skillData = *SkillData::getInstance();
};

TEST_F(AlertProxyGeneralsTest, SkillRuleOverSmallStates)
{
    // Each failing row misses one condition. From skill 11 the next is 12 at level 3, so a
    // character of level 2 is refused, and its 50 gold is met at 50 but not at 49. From skill 10
    // the next is 11, which asks 100 gold, two books and one scroll; the five seals it also lists
    // are never in the bag.
    struct Case {
        const char* what;
        int skillId;
        int characterLevel;
        int gold;
        std::vector<std::pair<int, int>> bag;
        bool upgrade;
    } cases[] = {
        {"no current skill", 0, 5, 1000, {}, false},
        {"top level: no next skill", 12, 5, 1000, {}, false},
        {"next level above the character", 11, 2, 1000, {}, false},
        {"gold alone decides a skill without goods", 11, 5, 50, {}, true},
        {"gold one below", 11, 5, 49, {}, false},
        {"the first two needs met, the third ignored", 10, 5, 100, {{kBook, 2}, {kScroll, 1}}, true},
        {"the second need short", 10, 5, 100, {{kBook, 2}}, false},
        {"gold short with the goods", 10, 5, 99, {{kBook, 2}, {kScroll, 1}}, false},
    };
    for (const Case& c : cases) {
        // Without this the goods of one row would carry over, and the row with the scroll missing
        // would pass on the scroll of the row before it.
        goodsData.clearPlayerState();
        playerData.mutableCharDef()->set_currentuseskillid(c.skillId);
        playerData.mutableCharDef()->set_level(c.characterLevel);
        playerData.mutableCharDef()->set_gold(c.gold);
        for (auto [templateId, count] : c.bag) {
            bag(templateId, count);
        }
        EXPECT_EQ(alerts.isUpgradeSkill(""), c.upgrade) << c.what;
        // The character can also be asked for by its template id and has to give the same answer.
        EXPECT_EQ(alerts.isUpgradeSkill("1"), c.upgrade) << c.what;
    }
    // A general goes by its own skill and level; one not owned never upgrades.
    playerData.mutableCharDef()->set_gold(1000);
    // Both generals have skill 11 and gold is plentiful, so only their own levels differ: 1 is
    // below the 3 that skill 12 requires, and 3 just reaches it. The character's level 5 does not
    // help g1.
    own("g1", 1001, 1, 11, 0);
    own("g2", 1002, 3, 11, 0);
    EXPECT_FALSE(alerts.isUpgradeSkill("g1"));
    EXPECT_TRUE(alerts.isUpgradeSkill("g2"));
    EXPECT_FALSE(alerts.isUpgradeSkill("nobody"));
}

TEST_F(AlertProxyGeneralsTest, StarRuleChecksTheGoodsOfTheNextStar)
{
    starNeeds(1, 0, {{kBook, 3}, {0, 99}});
    starNeeds(1001, 4, {{kScroll, 1}});
    // Neither 0 nor -1 names real goods; both entries are skipped, which leaves nothing to be met.
    starNeeds(1002, 0, {{0, 5}, {-1, 5}});
    own("g4", 1001, 1, 0, 4);
    // Shares its template with g4, so the different answers come from the star level alone.
    own("g5", 1001, 1, 0, 5);
    own("fresh", 1002, 1, 0, 0);
    playerData.mutableCharDef()->set_gold(0);

    EXPECT_FALSE(alerts.getGeneralCanBeUpgradeStar(""));  // 2 of 3 books
    // One book below the three that the first star asks for.
    bag(kBook, 2);
    EXPECT_FALSE(alerts.getGeneralCanBeUpgradeStar(""));
    bag(kBook, 3);
    EXPECT_TRUE(alerts.getGeneralCanBeUpgradeStar(""));  // the id-0 entry is skipped; no gold asked
    // The bag holds only books, while this general's next star asks for a scroll.
    EXPECT_FALSE(alerts.getGeneralCanBeUpgradeStar("g4"));
    bag(kScroll, 1);
    EXPECT_TRUE(alerts.getGeneralCanBeUpgradeStar("g4"));     // star 4: the fifth list
    EXPECT_FALSE(alerts.getGeneralCanBeUpgradeStar("g5"));    // at the top star
    EXPECT_TRUE(alerts.getGeneralCanBeUpgradeStar("fresh"));  // only id-0 entries: met by any bag
    EXPECT_FALSE(alerts.getGeneralCanBeUpgradeStar("nobody"));
    // The books that gave a true answer above are still in the bag, so the missing template alone
    // turns it false.
    generals.generalTemplateMap.erase(1);
    EXPECT_FALSE(alerts.getGeneralCanBeUpgradeStar(""));  // no template
}

TEST_F(AlertProxyGeneralsTest, CachedAnswersChangeOnlyThroughTheRefreshes)
{
    // Both ids lead to the same cached entry, so the character is not tracked twice.
    EXPECT_EQ(alerts.getGeneralData(""), alerts.getGeneralData("1"));
    std::vector<std::string> posts;
    Watcher skillPosts("UpdateIsGeneralUpgradeSkill", [&](vela::VLObject* object) {
        // The cast relies on this post carrying the general's id as a VLString.
        posts.push_back("skill:" + std::string(static_cast<vela::VLString*>(object)->getCString()));
    });
    Watcher starPosts("UpdateIsGeneralUpgradeStar", [&](vela::VLObject*) { posts.push_back("star"); });
    Watcher flagPosts("UpdateRemindFlagState", [&](vela::VLObject*) { posts.push_back("flag"); });

    // Added in reverse on purpose: the posts below come in id order, which would otherwise look
    // the same as the order of adding.
    own("g2", 1001, 5, 12, 0);
    own("g1", 1002, 5, 12, 0);
    playerData.mutableCharDef()->set_currentuseskillid(12);
    playerData.mutableCharDef()->set_gold(10);
    // Switched off so that the check below shows that false answers do not raise it.
    alerts.setGeneralRemindOn(false);
    EXPECT_FALSE(alerts.isGeneralUpgradeSkill("g2"));  // too poor: false cached
    EXPECT_FALSE(alerts.isGeneralUpgradeSkill("g1"));
    EXPECT_FALSE(alerts.isGeneralUpgradeSkill(""));
    EXPECT_FALSE(alerts.isGeneralRemindOn());
    alerts.updateGeneralUpgradeStarCount();  // no star answer computed: nothing posted
    EXPECT_TRUE(posts.empty());

    // The gold arrives: the cache stays until a refresh, which posts each change in id order, then the flag once.
    skillData.skills[12].set_level(2);
    skill(13, 3, 50, {});
    // Exactly the price of skill 13, and the cached answers still read false until the refresh.
    playerData.mutableCharDef()->set_gold(50);
    EXPECT_FALSE(alerts.isGeneralUpgradeSkill("g1"));
    alerts.updateGeneralUpgradeSkillCount();
    EXPECT_EQ(posts, (std::vector<std::string>{"skill:", "skill:g1", "skill:g2", "flag"}));
    EXPECT_TRUE(alerts.isGeneralUpgradeSkill("g1"));
    EXPECT_TRUE(alerts.isGeneralRemindOn());
    posts.clear();
    alerts.updateGeneralUpgradeSkillCount();  // nothing changed: nothing posted
    EXPECT_TRUE(posts.empty());

    // One general afresh: both answers, the flag whatever they are.
    alerts.setGeneralRemindOn(false);
    // No general g3 is owned, so both answers come out false and no skill or star post is made,
    // yet the flag is still posted.
    alerts.refreshGeneralSkillAndStar("g3");
    EXPECT_EQ(posts, (std::vector<std::string>{"flag"}));
    // Shows that the star answer was worked out, even though it is false.
    EXPECT_TRUE(alerts.getGeneralData("g3")->starChecked);
    EXPECT_TRUE(alerts.isGeneralRemindOn());
}

TEST_F(AlertProxyGeneralsTest, ActivationAndTheGeneralsButton)
{
    starNeeds(1001, 0, {{kBook, 1}});
    // At star 5 the character has no further star to reach and cannot light the button itself.
    playerData.mutableCharDef()->set_starlevel(5);
    own("g1", 1001, 1, 0, 0);
    EXPECT_FALSE(alerts.isAllActivateGeneral());
    bag(kToken, 9);
    EXPECT_FALSE(alerts.isActivateGeneral(1002));  // one token short
    bag(kToken, 10);
    // Cleared to show that asking has a side effect: the question about an owned general leaves
    // the mark off, the one about a general that can be activated raises it.
    alerts.setGeneralRemindOn(false);
    EXPECT_FALSE(alerts.isActivateGeneral(1001));  // already owned
    EXPECT_FALSE(alerts.isGeneralRemindOn());
    EXPECT_TRUE(alerts.isActivateGeneral(1002));
    EXPECT_TRUE(alerts.isGeneralRemindOn());
    EXPECT_FALSE(alerts.isActivateGeneral(7777));
    EXPECT_TRUE(alerts.isAllActivateGeneral());
    EXPECT_TRUE(alerts.getAllGeneralRemindFlag());

    // With templates 1002 and 1 owned as well, the ten tokens have nothing left to activate. Both
    // generals are at star 5 and g1 still lacks its book, so nothing lights the button.
    own("g2", 1002, 1, 0, 5);
    own("g3", 1, 1, 0, 5);
    EXPECT_FALSE(alerts.getAllGeneralRemindFlag());
    // The false star answers are cached by now, and the book added next would not be seen without
    // this.
    alerts.clearPlayerState();
    bag(kBook, 1);
    EXPECT_TRUE(alerts.isUpgradeStar());  // g1's star
    EXPECT_TRUE(alerts.getAllGeneralRemindFlag());
}

// The reminders that are never cached.
TEST_F(AlertProxyGeneralsTest, FashionAndBagReminders)
{
    // The first pair is spelled out to fix the element type of the list; the plain braces after it
    // convert to that type.
    for (auto [templateId, secondType] : {std::pair{500, 1001}, {501, 1003}, {502, pb::GIFT_BAG}, {503, 2001}}) {
        pb::GoodsTemplateDef def;
        def.set_templateid(templateId);
        def.set_secondtypeid(secondType);
        goodsData.setGoodsTemplate(def);
    }
    playerData.mutableCharDef()->set_starlevel(5);
    // Neither a fashion nor a gift bag, so it must light nothing.
    bag(503, 1);
    EXPECT_FALSE(alerts.isEquipFashion());
    EXPECT_FALSE(alerts.isShowBagBtnRedPoint());
    EXPECT_FALSE(alerts.isUpgradeSkillsAndStars());

    bag(500, 1);  // a hat while a hat is worn
    // A fashion counts only while its slot on the avatar is empty, so the same hat gives false now
    // and true once the slot is cleared.
    playerData.mutableAvatarInfo()->set_hat("worn");
    EXPECT_FALSE(alerts.isEquipFashion());
    playerData.mutableAvatarInfo()->clear_hat();
    EXPECT_TRUE(alerts.isEquipFashion());
    EXPECT_TRUE(alerts.isUpgradeSkillsAndStars());
    // The id follows the naming in the bag helper. The item stays in the bag data but has nothing
    // left.
    goodsData.updateGoodsCountInfo("item500", 1, 1);  // used up
    EXPECT_FALSE(alerts.isEquipFashion());

    bag(502, 1);
    EXPECT_TRUE(alerts.isShowBagBtnRedPoint());
    goodsData.updateGoodsCountInfo("item502", 1, 1);
    EXPECT_FALSE(alerts.isShowBagBtnRedPoint());

    vela::VLUserDefault::sharedUserDefault()->setBoolForKey("hasNewFashion", true);
    EXPECT_TRUE(alerts.isHasNewFashion());
    // Also leaves the shared user defaults switched off for whatever runs next.
    vela::VLUserDefault::sharedUserDefault()->setBoolForKey("hasNewFashion", false);
    EXPECT_FALSE(alerts.isHasNewFashion());
}

}  // namespace
