#include "view/general/UpgradeStarView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AnimationManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "pb/innate_ability.pb.h"
#include "pb/skill.pb.h"
#include "utils/TextFormat.h"
#include "view/common/PrizePanel.h"

using namespace vela;

namespace {

constexpr int kStarLeaderTemplateId = 1;
constexpr const char* kStarEffectFile = "Animation/xingjitisheng/xingjitisheng.ExportJson";
constexpr const char* kStarEffectName = "xingjitisheng";
const VLPoint kStarEffectPosition(100, 300);

using Inc = float (pb::GeneralTemplateDef2::*)() const;
struct AttributeItem {
    const char* item;
    const char* title;
    Inc inc;
};
constexpr AttributeItem kItems[UpgradeStarView::kAttributes] = {
    {"attack_item", "ATTACT_TEXT", &pb::GeneralTemplateDef2::strengthenattackinc},
    {"defence_item", "DEFENSE_TEXT", &pb::GeneralTemplateDef2::strengthendefenceinc},
    {"conscribe_item", "CONSCRIBE_SPEED_TEXT", &pb::GeneralTemplateDef2::strengthenconscribeinc},
    {"walkspeed_item", "WALK_SPEED_TEXT", &pb::GeneralTemplateDef2::strengthenwalkspeedinc},
    {"crit_item", "ATTRIBUTE_CRIT", &pb::GeneralTemplateDef2::strengthencritinc},
    {"anticrit_item", "ATTRIBUTE_ANTI_CRIT", &pb::GeneralTemplateDef2::strengthenanticritinc},
    {"hit_item", "ATTRIBUTE_HIT", &pb::GeneralTemplateDef2::strengthenhitinc},
    {"evade_item", "ATTRIBUTE_DODGE", &pb::GeneralTemplateDef2::strengthenevadeinc},
};

const google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2::UpgradeNeedGoods>* needGoodsOf(
    const pb::GeneralTemplateDef2& t, int nextStar)
{
    switch (nextStar) {
    case 1:
        return &t.starlevel1needgoods();
    case 2:
        return &t.starlevel2needgoods();
    case 3:
        return &t.starlevel3needgoods();
    case 4:
        return &t.starlevel4needgoods();
    case 5:
        return &t.starlevel5needgoods();
    default:
        return nullptr;
    }
}

int innateOfStar(const pb::GeneralTemplateDef2& t, int star)
{
    const int ids[] = {t.innateability1id(), t.innateability2id(), t.innateability3id(), t.innateability4id(),
                       t.innateability5id()};
    return star >= 1 && star <= 5 ? ids[star - 1] : 0;
}

}  // namespace

bool UpgradeStarView::init(const std::string& id)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    generalId = id;
    addDimLayer();
    if (!loadLayout("ui/upgrade_star_view.json", viewDepth().widgetPriority()) ||
        !bind(upgradeStarButton, "button_upgrade_star") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button_upgrade_star", [this] { upgrade(); }) || !bindWidgets()) {
        return false;
    }
    centreLayoutRoot();
    initAttributeItem();
    refreshView();
    return true;
}

bool UpgradeStarView::bindWidgets()
{
    for (int n = 0; n < kAttributes; ++n) {
        ui::Widget* item = nullptr;
        AttributeLabels& labels = attributes[n];
        if (!bind(item, kItems[n].item) || !bindIn(labels.title, item, "title_text") ||
            !bindIn(labels.current, item, "attribute_cur_num") ||
            !bindIn(labels.change, item, "attribute_change_num")) {
            return false;
        }
    }
    ui::Widget* stars = nullptr;
    if (!bind(stars, "star_bg")) {
        return false;
    }
    for (int n = 0; n < GeneralData2::kTopStarLevel; ++n) {
        ui::Widget* star = nullptr;
        const std::string name = "star_" + std::to_string(n + 1);
        if (!bindIn(star, stars, name.c_str()) || !bindIn(lights[n], star, "light_star")) {
            return false;
        }
    }
    return bind(goodsBg, "goods_bg") && bindIn(goodsIcon, goodsBg, "goods_img") &&
           bindIn(goodsCount, goodsBg, "goods_count_txt") && bind(innateText, "innate_info_text") &&
           bind(fullLevelText, "full_level_text");
}

void UpgradeStarView::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ManagerNotices::kGeneralUpgradeStarLevel, [this](VLString* id) {
        if (id && generalId == id->getCString()) {
            refreshView();
            playStarEffect();
            showStarGift();
        }
    });
    observe(ModelNotices::kUpgradeCharacterStarLevelSucceed, [this] {
        if (generalId.empty()) {
            refreshView();
            playStarEffect();
        }
    });
}

void UpgradeStarView::playStarEffect()
{
    if (starEffect) {
        starEffect->removeFromParent();  // a second raise before the first effect ended
    }
    starEffect = AnimationManager::playOnce(layoutRoot(), kStarEffectFile, kStarEffectName, kStarEffectPosition,
                                            [this] { starEffect = nullptr; });
}

void UpgradeStarView::showStarGift()
{
    // The leader's star brings none; a general's its gift.
    if (!GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        return;
    }
    // Over this view, on whichever scene it lies.
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    if (PrizePanel* gift = running ? PrizePanel::create(PrizePanel::kGeneralStar) : nullptr) {
        gift->setPrizeInfo(0);
        running->addChild(gift, gift->viewDepth().zOrder);
    }
}

void UpgradeStarView::initAttributeItem()
{
    for (int n = 0; n < kAttributes; ++n) {
        attributes[n].title->setText(LanguageManager::translate(kItems[n].title));
        updateAttributeNum(n, 0, 0);
    }
}

void UpgradeStarView::refreshView()
{
    const int innate = generalId.empty() ? characterRefresh() : generalRefresh();
    updateStars(starLevel);
    // What the next star opens; an ability without a record leaves the text as it was.
    if (innate < 1) {
        innateText->setText(LanguageManager::translate("CAN_NOT_ACTIVATED_INNATE_ABILITY"));
    } else if (const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innate)) {
        innateText->setText(LanguageManager::translate("ACTIVATE_INNATE_ABILITY") + ability->name() + " " +
                            ability->description());
    }
    fullLevelText->setVisible(starLevel >= GeneralData2::kTopStarLevel);
}

int UpgradeStarView::characterRefresh()
{
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    starLevel = record.starlevel();
    CharacterProxy* character = CharacterProxy::getInstance();
    const int values[kAttributes] = {character->getCharacterAttack(),    character->getCharacterDefence(),
                                     character->getCharacterConscribe(), character->getCharacterWalkSpeed(),
                                     character->getCharacterCrit(),      character->getCharacterAntiCrit(),
                                     character->getCharacterHit(),       character->getCharacterEvade()};
    const pb::GeneralTemplateDef2* leader = GeneralData2::getInstance()->getGeneralTemplate(kStarLeaderTemplateId);
    for (int n = 0; n < kAttributes; ++n) {
        const float inc = leader ? (leader->*kItems[n].inc)() : 0;
        updateAttributeNum(n, values[n], GeneralProxy2::getNextStarLevelIncValue(inc, record.level(), starLevel));
    }
    updateGoods(leader);
    const int innates[] = {record.star1innateabilityid(), record.star2innateabilityid(), record.star3innateabilityid(),
                           record.star4innateabilityid(), record.star5innateabilityid()};
    return starLevel < GeneralData2::kTopStarLevel ? innates[starLevel] : 0;
}

int UpgradeStarView::generalRefresh()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (!t) {
        starLevel = 0;
        updateGoods(nullptr);
        return 0;
    }
    starLevel = general->starlevel();
    const int values[kAttributes] = {GeneralProxy2::getAttack(general, t),    GeneralProxy2::getDefence(general, t),
                                     GeneralProxy2::getConscribe(general, t), GeneralProxy2::getWalkSpeed(general, t),
                                     GeneralProxy2::getCrit(general, t),      GeneralProxy2::getAntiCrit(general, t),
                                     GeneralProxy2::getHit(general, t),       GeneralProxy2::getEvade(general, t)};
    for (int n = 0; n < kAttributes; ++n) {
        updateAttributeNum(n, values[n],
                           GeneralProxy2::getNextStarLevelIncValue((t->*kItems[n].inc)(), general->level(), starLevel));
    }
    updateGoods(t);
    return innateOfStar(*t, starLevel + 1);
}

void UpgradeStarView::updateStars(int stars)
{
    for (int n = 0; n < GeneralData2::kTopStarLevel; ++n) {
        lights[n]->setVisible(n < stars);
    }
}

void UpgradeStarView::updateAttributeNum(int item, int current, int increase)
{
    attributes[item].current->setText(TextFormat::format("%d", {TextFormat::Arg(current)}));
    attributes[item].change->setText(LanguageManager::translate("ROLE_STAR_INC", increase));
    attributes[item].change->setVisible(increase > 0);
}

void UpgradeStarView::updateGoods(const pb::GeneralTemplateDef2* generalTemplate)
{
    const auto* needs = generalTemplate ? needGoodsOf(*generalTemplate, starLevel + 1) : nullptr;
    bool enough = needs != nullptr && needs->size() > 0;
    if (needs && needs->size() > 0) {
        // The stand-in tables cost one kind of goods a star; the first kind is shown.
        const auto& first = needs->Get(0);
        GoodsData* goods = GoodsData::getInstance();
        for (const auto& need : *needs) {
            enough = enough && goods->getCharacterGoodsCountByTemplateId(need.templateid(), true) >= need.count();
        }
        const int held = goods->getCharacterGoodsCountByTemplateId(first.templateid(), true);
        const pb::GoodsTemplateDef* kind = goods->getGoodsTemplate(first.templateid());
        if (kind) {
            goodsIcon->loadTexture(TextFormat::format("%s.png", {TextFormat::Arg(kind->resource())}).c_str());
        }
        goodsCount->setText(LanguageManager::translate("ROLE_STAR_GOODS", held, first.count()));
        goodsCount->setColor(held >= first.count() ? vlc3(0, 255, 0) : vlc3(255, 0, 0));
    }
    goodsBg->setVisible(needs != nullptr && needs->size() > 0);
    EffectManager::enableComponent(upgradeStarButton, enough, true, !enough);
}

void UpgradeStarView::upgrade()
{
    postGuideKeyword("TOUCH_BUTTON_UPGRADE_STAR");
    if (starLevel >= GeneralData2::kTopStarLevel) {
        return;
    }
    if (generalId.empty()) {
        CharacterProxy::getInstance()->sendUpgradeStarLevel();
    } else {
        GeneralProxy2::getInstance()->sendGeneralUpgradeStarLevel(generalId);
    }
}
