/*
 * Draws one ability in one of three states and asks for its hire or refresh. refreshItem reads the
 * hire time through getInnateHireTime, compares the owner's star level with the ability's, and
 * picks active, hired or locked. The member hireTime stays nonzero while a countdown runs;
 * onSecond works from it and has the row drawn again once the time is up. A tapped button goes
 * through confirmPaid to a proxy and changes nothing in the row, which shows the outcome at the
 * next refreshItem.
 */
#include "view/general/CharacterInnateAbilityItem.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "manager/TimerManager.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/TimeData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "pb/innate_ability.pb.h"
#include "tips/TipsManager.h"

#include <functional>
#include <memory>

using namespace vela;

namespace {

// Seconds left of a hire made at the time (server seconds); below 1 it has run out.
int64_t hireSecondsLeft(int64_t hireTime)
{
    // A hire made 10 seconds ago has kHireSeconds - 10 left; the result goes to zero and below
    // once the time has passed, so callers test for less than 1.
    return CharacterData::kHireSeconds - (TimeData::getInstance()->getNowTimeStamp() - hireTime);
}

// A hire's time left: hours and minutes (a whole day as 23:60), minutes and seconds in the last minute.
std::string countdownText(int64_t seconds)
{
    // The split time comes back as a pointer this function owns; the unique_ptr frees it on each
    // return path.
    const std::unique_ptr<CountdownInfoStruct> left(TimerManager::getCountdownInfoBySecondCount(seconds));
    if (seconds < 61) {
        return LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_SECONDS_TIME", left->minutes,
                                          left->seconds);
    }
    // From 61 seconds up, zero hours with zero minutes means a whole day was split off, and would
    // read as no time left. So 86400 seconds shows 23 and 60, while 3720 seconds shows 1 and 2.
    return left->hours == 0 && left->minutes == 0
               ? LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", 23, 60)
               : LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", left->hours, left->minutes);
}

// Asks to confirm the text, then runs the action on the confirm button when the money is more than
// the price (having the price exactly is not enough), else says the money is short.
void confirmPaid(const std::string& text, VLObject* owner, int price, std::function<void()> action)
{
    // The action is moved into the box's callback, since this function returns before the player
    // answers.
    TipsManager::showAlertBox(
        text, owner,
        [price, action = std::move(action)](ConfirmBoxResultType result) {
            if (result != CONFIRM_BOX_CONFIRM) {
                return;
            }
            // The money is read when the button is pressed, not when the box opens, as it may
            // change in between. With a price of 20, having 20 is refused and 21 goes through.
            if (PlayerInfoData::getInstance()->getCharDef().money() > price) {
                action();
            } else {
                TipsManager::showAlert(LanguageManager::translate("MONEY_IS_LACK"));
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

}  // namespace

bool CharacterInnateAbilityItem::init()
{
    if (!Widget::init() || !layout.loadInto(this, "CharacterInnateAbilityItem", kLayout)) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    nameText = layout.find<ui::Label>("name_text");
    desText = layout.find<ui::Label>("des_text");
    hireButton = layout.find<ui::Button>("hire_btn");
    refreshButton = layout.find<ui::Button>("refresh_btn");
    countDownBg = layout.find<ui::ImageView>("count_down_bg");
    countDownText = layout.find<ui::Label>("count_down_text");
    starBg = layout.find<ui::ImageView>("star_bg");
    noActivatedBg = layout.find<ui::ImageView>("no_activated_bg");
    for (int n = 0; n < 5; ++n) {
        const std::string star = "star_" + std::to_string(n + 1);
        // The stars are looked up inside starBg, so it is tested first. Index n holds star_(n +
        // 1), from star_1 to star_5.
        if (!starBg || !(stars[n] = layout.findIn<ui::ImageView>(starBg, star.c_str()))) {
            return false;
        }
    }
    // refreshItem uses these widgets without null tests, so a layout lacking one of them must fail
    // here.
    return nameText && desText && countDownText && countDownBg && noActivatedBg &&
           layout.onTap("hire_btn", [this] { onHireHandler(); }) &&
           layout.onTap("refresh_btn", [this] { onRefreshHandler(); });
}

void CharacterInnateAbilityItem::updateInfo(const std::string& owner, int stars, int previousId, int id)
{
    // All four values are stored before refreshItem, which reads them to find the hire time and
    // choose the state. The parameter stars is the owner's star level and hides the member array
    // of the same name.
    generalId = owner;
    starLevel = stars;
    preInnateAbilityId = previousId;
    innateAbilityId = id;
    refreshItem();
}

void CharacterInnateAbilityItem::showButton(ui::Button* button, bool shown)
{
    // Visibility and touch change together, so that a hidden button does not stay enabled for
    // taps.
    button->setVisible(shown);
    button->setTouchEnabled(shown);
}

void CharacterInnateAbilityItem::refreshItem()
{
    // Read again from the model on each call, so a new hire shows without anyone passing its time
    // in.
    hireTime = getInnateHireTime(innateAbilityId);
    const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innateAbilityId);
    if (!ability) {
        hireTime = 0;
        return;  // the layout's defaults
    }
    nameText->setText(ability->name());
    desText->setText(ability->description());
    // The model may still hold the time of a hire that has run out; it counts as no hire, which
    // leads to the locked state below.
    if (hireTime != 0 && hireSecondsLeft(hireTime) < 1) {
        hireTime = 0;
    }
    // Off for the hired and locked states; the active branch alone may turn it on again.
    showButton(refreshButton, false);
    // Stars come before any hire: at owner level 3 an ability of level 3 is active even if it was
    // also hired, and its hireTime is cleared so that onSecond leaves it alone. An ability of
    // level 4 needs a hire.
    if (starLevel >= ability->starlevel()) {
        // Active for good: only the leader's may be refreshed.
        hireTime = 0;
        noActivatedBg->setVisible(false);
        showButton(hireButton, false);
        showButton(refreshButton, generalId.empty());
        countDownBg->setVisible(false);
        starBg->setVisible(false);
    } else if (hireTime != 0) {
        noActivatedBg->setVisible(false);
        showButton(hireButton, false);
        // Writes the countdown now, instead of leaving the old text until the panel's next tick.
        onSecond();
        countDownBg->setVisible(true);
        starBg->setVisible(false);
    } else {
        countDownBg->setVisible(false);
        starBg->setVisible(true);
        noActivatedBg->setVisible(true);
        // The row looks locked either way; the button appears only when the ability before it is
        // active or has a running hire.
        showButton(hireButton, isActivatedPreInnateAbility());
        for (int n = 0; n < 5; ++n) {
            // An ability of star level 3 shows stars[0] to stars[2] and hides the other two.
            stars[n]->setVisible(n < ability->starlevel());
        }
    }
}

int64_t CharacterInnateAbilityItem::getInnateHireTime(int id) const
{
    // Stays 0 when the owner, its template or the ability is not found, so a failed lookup reads
    // as not hired. The leader's hires are looked up by ability id, a general's by position.
    int64_t hired = 0;
    if (generalId.empty()) {
        const pb::HireInnateAbilityInfo* hire = CharacterProxy::getInstance()->getCharacterHireInnateAbility(id);
        hired = hire ? hire->starhiretime() : 0;
    } else {
        // The ability's place among the template's five names the general's hire field.
        GeneralData2* generals = GeneralData2::getInstance();
        const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
        const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
        if (t) {
            const int ids[] = {t->innateability1id(), t->innateability2id(), t->innateability3id(),
                               t->innateability4id(), t->innateability5id()};
            const bool present[] = {general->has_talent1hiretime(), general->has_talent2hiretime(),
                                    general->has_talent3hiretime(), general->has_talent4hiretime(),
                                    general->has_talent5hiretime()};
            const int64_t times[] = {general->talent1hiretime(), general->talent2hiretime(), general->talent3hiretime(),
                                     general->talent4hiretime(), general->talent5hiretime()};
            // The three arrays share an index: an id equal to innateability3id gives n = 2 and so
            // talent3hiretime. The first match ends the search, so an id listed twice uses the
            // earlier place.
            for (int n = 0; n < 5; ++n) {
                if (ids[n] == id) {
                    hired = present[n] ? times[n] : 0;
                    break;
                }
            }
        }
    }
    // A negative time also becomes 0, which leaves callers one value to test for no hire.
    return hired > 0 ? hired : 0;
}

bool CharacterInnateAbilityItem::isActivatedPreInnateAbility() const
{
    if (preInnateAbilityId == 0) {
        return true;
    }
    const pb::InnateAbilityDef* before = SkillData::getInstance()->getInnateAbility(preInnateAbilityId);
    // An earlier ability without a definition cannot be shown to be active, so the hire stays
    // closed.
    if (!before) {
        return false;
    }
    const int64_t hired = getInnateHireTime(preInnateAbilityId);
    // Stars or a running hire will do. If the earlier ability needs 3 stars and the owner has 2, a
    // hire with 10 seconds left gives true, and the same hire run out gives false.
    return before->starlevel() <= starLevel || (hired != 0 && hireSecondsLeft(hired) > 0);
}

void CharacterInnateAbilityItem::onSecond()
{
    if (hireTime == 0) {
        return;
    }
    const int64_t left = hireSecondsLeft(hireTime);
    if (left < 1) {
        hireTime = 0;
        // refreshItem reads the time again, finds it run out by the same test and takes the locked
        // branch.
        refreshItem();  // locked again
        return;
    }
    countDownText->setText(countdownText(left));
}

void CharacterInnateAbilityItem::onHireHandler()
{
    const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innateAbilityId);
    if (!ability) {
        return;
    }
    // A hire of a 3 star ability costs 3 * 50 = 150.
    const int cost = ability->starlevel() * kHireMoneyPerStar;
    // The action keeps copies of the id and the owner, so the request is for the ability named in
    // the box even if the row is given another one meanwhile. An empty owner selects the leader's
    // proxy.
    confirmPaid(LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_HIRE", cost), this, cost,
                [id = innateAbilityId, owner = generalId] {
                    if (owner.empty()) {
                        CharacterProxy::getInstance()->sendHireInnateAbility(id, "");
                    } else {
                        GeneralProxy2::getInstance()->sendHireInnateAbility(id, owner.c_str());
                    }
                });
}

void CharacterInnateAbilityItem::onRefreshHandler()
{
    // refreshItem shows this button for the leader alone; the test keeps the same rule at the tap.
    if (!generalId.empty()) {
        return;
    }
    // The id is copied for the same reason as in a hire; the panel later puts the new ability into
    // the row.
    confirmPaid(LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_REFRESH", kRefreshMoney), this, kRefreshMoney,
                [id = innateAbilityId] { CharacterProxy::getInstance()->sendRefurbishPlayerInnateAbility(id); });
}
