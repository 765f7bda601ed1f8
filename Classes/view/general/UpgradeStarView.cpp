/*
 * Fills a pop-up with what the next star of one general, or of the leader, brings and costs, and
 * sends the request for it. refreshView is the one route from the model to the widgets: an empty
 * generalId picks the leader's refresh, any other the general's, and that refresh sets starLevel,
 * the attributes and the cost cells and returns the innate ability to describe. The later steps
 * read starLevel, so it must be set before the cost is looked up or the stars are drawn. A tap
 * changes nothing on screen by itself; the notices observed from onEnter run refreshView again.
 */
#include "view/general/UpgradeStarView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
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
#include "view/general/CountGoodsCell.h"

using namespace vela;

namespace {

// The leader's star gains and goods are read from this template; its star level and innate
// abilities come from the player's own record instead.
constexpr int kStarLeaderTemplateId = 1;
constexpr const char* kStarEffectFile = "Animation/xingjitisheng/xingjitisheng.ExportJson";
constexpr const char* kStarEffectName = "xingjitisheng";
const VLPoint kStarEffectPosition(100, 300);
// The goods cells: their pitch, and the row's width and offsets on the backing's centre.
constexpr int kCellPitch = 115;
constexpr int kRowWidth = 383;
// Added to every cell's x after the row has been centred within kRowWidth.
constexpr int kRowLeft = -186;
constexpr float kCellY = -52;
// The next star's light pulses between these opacities, a second each way.
constexpr uint8_t kPulseLow = 128;
constexpr uint8_t kPulseHigh = 255;

using Inc = float (pb::GeneralTemplateDef2::*)() const;
// One attribute row: the layout's widget name, the language key of its title, and the template
// getter that yields its gain per star.
struct AttributeItem {
    const char* item;
    const char* title;
    Inc inc;
};
// The order is shared with the values arrays in characterRefresh and generalRefresh, which are
// matched to these rows by index alone. Moving a row here without moving it in both arrays would
// show one attribute's number under another's title.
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

// Takes the star to be reached, not the one held: a general at star 2 asks for 3. Outside 1 to 5
// there is no list, and the null makes getNeedGoods leave the cells and the button alone.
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

// Stars count from 1 and the array from 0, so star 3 reads ids[2]. Any star outside 1 to 5 gives
// 0, which refreshView shows as no ability to open.
int innateOfStar(const pb::GeneralTemplateDef2& t, int star)
{
    const int ids[] = {t.innateability1id(), t.innateability2id(), t.innateability3id(), t.innateability4id(),
                       t.innateability5id()};
    return star >= 1 && star <= 5 ? ids[star - 1] : 0;
}

}  // namespace

UpgradeStarView::~UpgradeStarView()
{
    // A view made and never shown keeps its next star's pulse: the action
    // manager holds that light until its actions stop.
    for (ui::ImageView* light : lights) {
        // Lights stay null when init failed before bindWidgets reached them.
        if (light) {
            light->stopAllActions();
        }
    }
    vlReleaseNull(goodsCells);
}

bool UpgradeStarView::init(const std::string& id)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    generalId = id;
    // The array must exist before refreshView runs below, since resetGoods and updateGoodsInfos
    // use it without a null check. The destructor gives up this reference.
    vlSetRetained(goodsCells, VLArray::create());
    addDimLayer();
    if (!loadLayout("ui/upgrade_star_view.json", viewDepth().widgetPriority()) ||
        !bind(upgradeStarButton, "button_upgrade_star") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button_upgrade_star", [this] { onClickButtonUpgradeStar(); }) || !bindWidgets()) {
        return false;
    }
    centreLayoutRoot();
    fullLevelText->setText(LanguageManager::translate("UPGRADE_STAR_FULL_LEVEL"));
    // Titles are set once here and rows start at zero, so a refresh that finds no record or
    // template still leaves readable rows.
    initAttributeItem();
    refreshView();
    return true;
}

// Binds every widget the refreshes write to. They use these pointers unchecked, so one missing
// name has to fail the whole init.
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
        // Widget names count from 1: lights[0] lies in star_1.
        const std::string name = "star_" + std::to_string(n + 1);
        if (!bindIn(star, stars, name.c_str()) || !bindIn(lights[n], star, "light_star")) {
            return false;
        }
    }
    return bind(goodsBg, "goods_bg") && bind(innateText, "innate_info_text") && bind(fullLevelText, "full_level_text");
}

void UpgradeStarView::onEnter()
{
    BaseTouchLayer::onEnter();
    // Carries the id of the raised general, so a raise of another general is ignored. The leader's
    // raise arrives under the second notice, which has no id and is therefore tested by the empty
    // generalId.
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
    // The server pushes the bag's changes after its answer to a raise: the cells count what is left.
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] { refreshView(); });
}

void UpgradeStarView::playStarEffect()
{
    if (starEffect) {
        starEffect->removeFromParent();  // a second raise before the first effect ended
    }
    // The callback clears the pointer when the effect ends; otherwise the next raise would call
    // removeFromParent on an effect already gone.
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
        attributes[n].title->setText(LanguageManager::translate(kItems[n].title) + ":");
        updateAttributeNum(n, 0, 0);
    }
}

void UpgradeStarView::refreshView()
{
    // Cells must leave their parent first, because updateGoodsInfos adds the same cells to goodsBg
    // again.
    resetGoods();
    const int innate = generalId.empty() ? characterRefresh() : generalRefresh();
    updateStars(starLevel);
    // At the top star the cost lookup finds no list and so never sets the button. It is disabled
    // here, after the refresh, so that this state is the last one applied.
    const bool top = starLevel >= GeneralData2::kTopStarLevel;
    if (top) {
        EffectManager::enableComponent(upgradeStarButton, false, false, true);
    }
    fullLevelText->setVisible(top);
    // What the next star opens; an ability without a record leaves the text as it was.
    if (innate < 1) {
        innateText->setText(LanguageManager::translate("CAN_NOT_ACTIVATED_INNATE_ABILITY"));
    } else if (const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innate)) {
        innateText->setText(LanguageManager::translate("ACTIVATE_INNATE_ABILITY") + ability->name() + " " +
                            ability->description());
    }
}

int UpgradeStarView::characterRefresh()
{
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    // Stored before the template lookup, so the stars are still drawn correctly when the template
    // is missing.
    starLevel = record.starlevel();
    const pb::GeneralTemplateDef2* leader = GeneralData2::getInstance()->getGeneralTemplate(kStarLeaderTemplateId);
    if (!leader) {
        return 0;
    }
    CharacterProxy* character = CharacterProxy::getInstance();
    const int values[kAttributes] = {character->getCharacterAttack(),    character->getCharacterDefence(),
                                     character->getCharacterConscribe(), character->getCharacterWalkSpeed(),
                                     character->getCharacterCrit(),      character->getCharacterAntiCrit(),
                                     character->getCharacterHit(),       character->getCharacterEvade()};
    for (int n = 0; n < kAttributes; ++n) {
        const double gain = character->getNextStarLevelIncValue((leader->*kItems[n].inc)());
        // The cast drops the fraction: a gain of 0.9 becomes 0, and updateAttributeNum then hides
        // the gain label.
        updateAttributeNum(n, values[n], static_cast<int>(gain));
    }
    getNeedGoods(*leader);
    const int innates[] = {record.star1innateabilityid(), record.star2innateabilityid(), record.star3innateabilityid(),
                           record.star4innateabilityid(), record.star5innateabilityid()};
    // The array starts at star 1, so indexing it with the current level already gives the next
    // star's ability: level 2 reads innates[2], the one for star 3. The range check keeps the top
    // level from reading past the end.
    return starLevel >= 0 && starLevel < GeneralData2::kTopStarLevel ? innates[starLevel] : 0;
}

int UpgradeStarView::generalRefresh()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    // Without the general, starLevel keeps its last value; without the template alone, it is still
    // updated below.
    if (!general) {
        return 0;
    }
    starLevel = general->starlevel();
    if (!t) {
        return 0;
    }
    const int values[kAttributes] = {GeneralProxy2::getAttack(general, t),    GeneralProxy2::getDefence(general, t),
                                     GeneralProxy2::getConscribe(general, t), GeneralProxy2::getWalkSpeed(general, t),
                                     GeneralProxy2::getCrit(general, t),      GeneralProxy2::getAntiCrit(general, t),
                                     GeneralProxy2::getHit(general, t),       GeneralProxy2::getEvade(general, t)};
    for (int n = 0; n < kAttributes; ++n) {
        updateAttributeNum(n, values[n],
                           GeneralProxy2::getNextStarLevelIncValue((t->*kItems[n].inc)(), general->level(), starLevel));
    }
    getNeedGoods(*t);
    return innateOfStar(*t, starLevel + 1);
}

// The stars reached lit, the next one pulsing, those above it dark.
void UpgradeStarView::updateStars(int stars)
{
    for (int n = 0; n < GeneralData2::kTopStarLevel; ++n) {
        ui::ImageView* light = lights[n];
        // The light that pulsed before may have stopped at any opacity, so the action is ended
        // first and full opacity restored before the new state is applied. With stars = 2, lights
        // 0 and 1 are steady, light 2 pulses and the rest are hidden.
        light->stopAllActions();
        light->setOpacity(kPulseHigh);
        light->setVisible(n <= stars);
        if (n == stars) {
            EffectManager::fadeTarget(light, 1.0f, -1, kPulseLow, kPulseHigh);
        }
    }
}

void UpgradeStarView::updateAttributeNum(int item, int current, int increase)
{
    attributes[item].current->setText(TextFormat::format("%d", {TextFormat::Arg(current)}));
    attributes[item].change->setText(LanguageManager::translate("ROLE_STAR_INC", increase));
    // A zero gain hides the label instead of showing an increase of nothing.
    attributes[item].change->setVisible(increase > 0);
}

void UpgradeStarView::getNeedGoods(const pb::GeneralTemplateDef2& generalTemplate)
{
    if (const NeedGoods* goods = needGoodsOf(generalTemplate, starLevel + 1)) {
        updateGoodsInfos(*goods);
    }
}

void UpgradeStarView::updateGoodsInfos(const NeedGoods& goods)
{
    const int n = goods.size();
    // Stays true for an empty list, which enables the button; one short item or one cell that
    // could not be made disables it.
    bool enough = true;
    for (int i = 0; i < n; ++i) {
        const auto& need = goods.Get(i);
        // An entry without goods takes its place in the row all the same.
        if (need.templateid() <= 0) {
            continue;
        }
        auto* cell = i < static_cast<int>(goodsCells->count())
                         ? static_cast<CountGoodsCell*>(goodsCells->objectAtIndex(static_cast<unsigned>(i)))
                         : CountGoodsCell::create();
        if (!cell) {
            VLLog("UpgradeStarView: no cell for the goods %d", need.templateid());
            enough = false;
            continue;
        }
        if (i >= static_cast<int>(goodsCells->count())) {
            // The array's reference keeps the cell alive when resetGoods takes it off its parent.
            goodsCells->addObject(cell);
        }
        // Each cell over the one to its right, whose frame reaches into it: its count stays readable.
        goodsBg->addChild(cell, n - i);
        // The call stands before the && so that it runs for each cell; with the operands swapped,
        // cells after the first short one would keep old goods and counts.
        enough = cell->updateGoodsInfo(need.templateid(), need.count()) && enough;
        // Centres n pitches within the row. Three goods take 345 of 383, leaving a margin of 19,
        // so x is -167, -52 and 63. One good has a margin of 134 and lands at -52, the same
        // middle.
        const int x = kCellPitch * i + (kRowWidth - kCellPitch * n) / 2 + kRowLeft;
        cell->setPosition(VLPoint(static_cast<float>(x), kCellY));
    }
    EffectManager::enableComponent(upgradeStarButton, enough, false, true);
}

void UpgradeStarView::resetGoods()
{
    for (unsigned int i = goodsCells->count(); i > 0; --i) {
        // Only the parent link goes; the cells stay in the array.
        static_cast<CountGoodsCell*>(goodsCells->objectAtIndex(i - 1))->removeFromParent();
    }
}

void UpgradeStarView::onClickButtonUpgradeStar()
{
    // Posted before the top-star test, so the guide hears of the tap even when no request follows.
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
