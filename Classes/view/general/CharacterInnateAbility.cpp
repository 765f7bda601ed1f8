#include "view/general/CharacterInnateAbility.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/TimeData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "pb/innate_ability.pb.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {

constexpr const char* kInnateLayout = "ui/character_innate_ability.json";
const char* const kCountdownKey = "innateCountdown";

// A hire's time left: hours and minutes, a whole day as 23:60, minutes and seconds in the last minute.
std::string hireCountdownText(int seconds)
{
    const int hours = seconds / 3600 % 24;
    const int minutes = seconds / 60 % 60;
    if (seconds < 61) {
        return LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_SECONDS_TIME", minutes, seconds % 60);
    }
    return hours == 0 && minutes == 0
               ? LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", 23, 60)
               : LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", hours, minutes);
}

}  // namespace

bool CharacterInnateAbility::init(const std::string& id)
{
    if (!Widget::init() || !layout.loadInto(this, "CharacterInnateAbility", kInnateLayout)) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    generalId = id;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string n = std::to_string(slot + 1);
        const std::string hire = "button_hire_" + n;
        const std::string refresh = "button_refresh_" + n;
        nameLabels[slot] = layout.find<ui::Label>(("innate_" + n + "_txt").c_str());
        countdownLabels[slot] = layout.find<ui::Label>(("innate_" + n + "_countdown_txt").c_str());
        hireButtons[slot] = layout.find<ui::Button>(hire.c_str());
        refreshButtons[slot] = layout.find<ui::Button>(refresh.c_str());
        if (!nameLabels[slot] || !countdownLabels[slot] || !hireButtons[slot] || !refreshButtons[slot] ||
            !layout.onTap(hire.c_str(), [this, slot] { askHire(slot); }) ||
            !layout.onTap(refresh.c_str(), [this, slot] { askRefresh(slot); })) {
            return false;
        }
    }
    return true;
}

void CharacterInnateAbility::onExit()
{
    unschedule(kCountdownKey);
    Widget::onExit();
}

void CharacterInnateAbility::updateGeneralId(const std::string& id)
{
    generalId = id;
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    starLevel = general ? general->starlevel() : PlayerInfoData::getInstance()->getCharDef().starlevel();
    for (int slot = 0; slot < kSlots; ++slot) {
        fillSlot(slot);
    }
    if (!isScheduled(kCountdownKey)) {
        schedule([this](float) { tick(); }, 1.0f, kCountdownKey);
    }
}

// Active for good at the owner's star, hired for a day with its countdown, or closed: hireable once the
// ability before it is active or hired.
void CharacterInnateAbility::fillSlot(int slot)
{
    const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innateIdOf(slot));
    const bool active = ability && starLevel >= ability->starlevel();
    const int left = ability && !active ? hireSecondsLeft(slot) : 0;
    const bool hireable = ability && !active && left == 0 && isHireOpen(slot);
    const bool refreshable = active && generalId.empty();
    nameLabels[slot]->setVisible(ability != nullptr);
    countdownLabels[slot]->setVisible(left > 0);
    hireButtons[slot]->setVisible(hireable);
    EffectManager::enableComponent(hireButtons[slot], hireable, true, !hireable);
    refreshButtons[slot]->setVisible(refreshable);
    refreshButtons[slot]->setTouchEnabled(refreshable);
    if (!ability) {
        return;
    }
    nameLabels[slot]->setText(left > 0
                                  ? LanguageManager::translate("ROLE_INNATE_HIRED", ability->name())
                                  : LanguageManager::translate("ROLE_INNATE", ability->name(), ability->starlevel()));
    if (left > 0) {
        countdownLabels[slot]->setText(hireCountdownText(left));
    }
}

int CharacterInnateAbility::innateIdOf(int slot) const
{
    if (generalId.empty()) {
        // The leader's own, which a refresh exchanges.
        const pb::CharDef& c = PlayerInfoData::getInstance()->getCharDef();
        const int ids[] = {c.star1innateabilityid(), c.star2innateabilityid(), c.star3innateabilityid(),
                           c.star4innateabilityid(), c.star5innateabilityid()};
        return ids[slot];
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (!t) {
        return 0;
    }
    const int ids[] = {t->innateability1id(), t->innateability2id(), t->innateability3id(), t->innateability4id(),
                       t->innateability5id()};
    return ids[slot];
}

int CharacterInnateAbility::hireSecondsLeft(int slot) const
{
    const int id = innateIdOf(slot);
    int64_t hired = 0;
    if (generalId.empty()) {
        const pb::HireInnateAbilityInfo* hire = CharacterProxy::getInstance()->getCharacterHireInnateAbility(id);
        hired = hire ? hire->starhiretime() : 0;
    } else if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        const int64_t times[] = {general->talent1hiretime(), general->talent2hiretime(), general->talent3hiretime(),
                                 general->talent4hiretime(), general->talent5hiretime()};
        hired = times[slot];
    }
    if (hired <= 0) {
        return 0;
    }
    const int64_t left = CharacterData::kHireSeconds - (TimeData::getInstance()->getNowTimeStamp() - hired);
    return left < 1 ? 0 : static_cast<int>(left);
}

bool CharacterInnateAbility::isHireOpen(int slot) const
{
    if (slot == 0) {
        return true;
    }
    const pb::InnateAbilityDef* before = SkillData::getInstance()->getInnateAbility(innateIdOf(slot - 1));
    return before && (starLevel >= before->starlevel() || hireSecondsLeft(slot - 1) > 0);
}

void CharacterInnateAbility::tick()
{
    auto* page = dynamic_cast<ui::Widget*>(getParent());
    if (!isEnabled() || (page && !page->isEnabled())) {
        unschedule(kCountdownKey);  // another tab shows: the next opening starts it again
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!countdownLabels[slot]->isVisible()) {
            continue;
        }
        if (const int left = hireSecondsLeft(slot); left > 0) {
            countdownLabels[slot]->setText(hireCountdownText(left));
        } else {
            updateGeneralId(generalId);  // run out: closed again
            return;
        }
    }
}

void CharacterInnateAbility::askHire(int slot)
{
    const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innateIdOf(slot));
    if (!ability) {
        return;
    }
    const int cost = ability->starlevel() * kHireMoneyPerStar;
    const int id = ability->innateabilityid();
    TipsManager::showAlertBox(
        LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_HIRE", cost), this,
        [id, cost, owner = generalId](ConfirmBoxResultType result) {
            if (result != CONFIRM_BOX_CONFIRM) {
                return;
            }
            if (PlayerInfoData::getInstance()->getCharDef().money() <= cost) {
                TipsManager::showAlert(LanguageManager::translate("MONEY_IS_LACK"));
            } else if (owner.empty()) {
                CharacterProxy::getInstance()->sendHireInnateAbility(id, "");
            } else {
                GeneralProxy2::getInstance()->sendHireInnateAbility(id, owner.c_str());
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

void CharacterInnateAbility::askRefresh(int slot)
{
    const int innate = innateIdOf(slot);
    if (innate == 0 || !generalId.empty()) {
        return;
    }
    TipsManager::showAlertBox(
        LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_REFRESH", kRefreshMoney), this,
        [innate](ConfirmBoxResultType result) {
            if (result != CONFIRM_BOX_CONFIRM) {
                return;
            }
            // The money must exceed the price, as the hire's does.
            if (PlayerInfoData::getInstance()->getCharDef().money() > kRefreshMoney) {
                CharacterProxy::getInstance()->sendRefurbishPlayerInnateAbility(innate);
            } else {
                TipsManager::showAlert(LanguageManager::translate("MONEY_IS_LACK"));
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}
