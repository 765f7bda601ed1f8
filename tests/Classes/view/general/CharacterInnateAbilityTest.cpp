// The innate tab's rows as their owner's tables and hires make them: a row per ability id (ids below 1
// make none), each needing the one before it; a hire's countdown, its running out, and the money a hire
// needs. Against the shipped tables, a general's template reshaped in place.
#include "GeneralStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "model/data/TimeData.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/innate_ability.pb.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/general/CharacterInnateAbility.h"
#include "view/general/CharacterInnateAbilityItem.h"

namespace vela::test {
namespace {

constexpr int32_t kNow = 1800000000;

class CharacterInnateAbilityTest : public GeneralStage {
protected:
    CharacterInnateAbilityTest()
    {
        TimeData::setClock([] { return clock; });
        clock = kNow;
    }
    ~CharacterInnateAbilityTest() override { TimeData::setClock(nullptr); }

    // The tab of the owner on the stage, as the option panel holds it.
    CharacterInnateAbility* show(const std::string& owner)
    {
        CharacterInnateAbility* tab = CharacterInnateAbility::create(owner);
        if (tab) {
            auto* group = ui::TouchGroup::create();
            group->addWidget(tab);
            tab->setPosition(VLPoint(340, 170));
            stage.scene()->addChild(group);
            stage.step();
        }
        return tab;
    }
    static bool shown(CharacterInnateAbilityItem* row, const char* name)
    {
        return ViewStage::widget(row, name)->isVisible();
    }
    static std::string text(CharacterInnateAbilityItem* row, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(row, name))->getStringValue();
    }
    static void hireLeader(int innateId, int64_t at)
    {
        pb::HireInnateAbilityInfo hire;
        hire.set_generalid("");
        hire.set_innateabilityid(innateId);
        hire.set_starhiretime(at);
        CharacterProxy::getInstance()->setHireInnateAbility(&hire);
    }
    // Taps the row's hire button and confirms the box; the alert that followed, or null.
    CommonAlert* confirmHire(CharacterInnateAbilityItem* row)
    {
        stage.tap(ViewStage::widget(row, "hire_btn"));
        auto* box = findOnScene<AlertBox>();
        EXPECT_NE(box, nullptr);
        if (!box) {
            return nullptr;
        }
        stage.step(10);
        stage.tap(box->confirmButton());
        stage.step();
        return findOnScene<CommonAlert>();
    }

    static inline int32_t clock = kNow;
};

// A general whose template names abilities 102, 0 and 101: two rows, the second needing the first. While
// the first is locked the second offers no hire; the first's hire shows its countdown (never a refresh,
// a general's rows have none) and opens the second's.
TEST_F(CharacterInnateAbilityTest, AGeneralsRowsSkipTheEmptyIdsAndEachNeedsTheOneBefore)
{
    pb::GeneralTemplateDef2& t = GeneralData2::getInstance()->generalTemplateMap[1001];
    t.set_innateability1id(102);
    t.set_innateability2id(0);
    t.set_innateability3id(101);
    addGeneral("g1", 1001, 0);
    CharacterInnateAbility* tab = show("g1");
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->rows().size(), 2u);
    CharacterInnateAbilityItem* first = tab->rows()[0];
    CharacterInnateAbilityItem* second = tab->rows()[1];
    EXPECT_EQ(second->getInnateAbilityId(), 101);
    EXPECT_EQ(text(first, "name_text"), "Iron will");
    EXPECT_TRUE(shown(first, "hire_btn")) << "the first row needs nothing before it";
    EXPECT_FALSE(shown(second, "hire_btn")) << "ability 102 is neither active nor hired";
    EXPECT_TRUE(shown(second, "no_activated_bg"));
    EXPECT_TRUE(shown(second, "star_bg"));
    EXPECT_EQ((std::vector<bool>{shown(first, "star_1"), shown(first, "star_2"), shown(first, "star_3")}),
              (std::vector<bool>{true, true, false}))
        << "the stars ability 102 needs";

    // The proxy stores the hire in the general's record before it posts.
    GeneralData2::getInstance()->getCharacterGeneral("g1")->set_talent1hiretime(kNow);
    pb::HireInnateAbilityInfo hire;
    hire.set_generalid("g1");
    hire.set_innateabilityid(102);
    hire.set_starhiretime(kNow);
    ModelNotices::kGeneralHireInnateAbilitySuccess.post(&hire);
    EXPECT_TRUE(shown(first, "count_down_bg"));
    EXPECT_FALSE(shown(first, "hire_btn"));
    EXPECT_FALSE(shown(first, "refresh_btn"));
    EXPECT_TRUE(shown(second, "hire_btn")) << "the hire of the one before opens it";
}

// The countdown of a leader's hire: a whole day as 23:60, hours and minutes from 61 s up, minutes and
// seconds below; run out, the row is locked again, its hire offered (nothing comes before it).
TEST_F(CharacterInnateAbilityTest, AHiresCountdownReadsItsTimeLeftAndItsEndLocksTheRow)
{
    PlayerInfoData::getInstance()->mutableCharDef()->set_star1innateabilityid(102);
    hireLeader(102, kNow);
    CharacterInnateAbility* tab = show("");
    ASSERT_NE(tab, nullptr);
    ASSERT_FALSE(tab->rows().empty());
    CharacterInnateAbilityItem* row = tab->rows()[0];
    const struct {
        int left;
        const char* reads;
    } cases[] = {{86400, "23 h 60 min left"},
                 {90, "0 h 01 min left"},
                 {61, "0 h 01 min left"},
                 {60, "1 min 00 s left"},
                 {1, "0 min 01 s left"}};
    for (const auto& c : cases) {
        clock = kNow + 86400 - c.left;
        row->onSecond();
        EXPECT_EQ(text(row, "count_down_text"), c.reads) << c.left;
    }
    clock = kNow + 86400;
    stage.step(31);  // the tab's one-second tick
    EXPECT_FALSE(shown(row, "count_down_bg"));
    EXPECT_TRUE(shown(row, "no_activated_bg"));
    EXPECT_TRUE(shown(row, "hire_btn"));
}

// A hire costs 50 money a star: holding exactly that is short, and says so; one more sends the request,
// which leaves no alert.
TEST_F(CharacterInnateAbilityTest, AHireNeedsMoreMoneyThanItsPrice)
{
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    character->set_starlevel(0);
    character->set_star1innateabilityid(102);
    for (const auto& [money, alerted] : {std::pair{100, true}, std::pair{101, false}}) {
        SCOPED_TRACE(money);
        character->set_money(money);
        CharacterInnateAbility* tab = show("");
        ASSERT_NE(tab, nullptr);
        ASSERT_FALSE(tab->rows().empty());
        CommonAlert* alert = confirmHire(tab->rows()[0]);
        EXPECT_EQ(alert != nullptr, alerted);
        if (alert) {
            EXPECT_EQ(alert->label()->getString(), std::string("Not enough money"));
            alert->removeFromParent();
        }
        tab->getParent()->removeFromParent();
    }
}

}  // namespace
}  // namespace vela::test
