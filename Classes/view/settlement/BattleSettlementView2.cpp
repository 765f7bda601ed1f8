/*
 * Plays the closing sequence of a battle and fills it from the stored result. init copies the
 * result and loads the head panel; the first onEnter plays a win or loss animation or skips it,
 * and both ways lead to onMainAnimationCompleted. That slides the scenery in, adds blank head
 * cells and starts two timers, one for the return button and one for onSettlement, which fills the
 * heads and the gold and lets createInfoBase choose the mode's panel. The flag won, set before the
 * timers start, steers that choice. opponents points into result, so result must stay unchanged
 * once it is filled.
 */
#include "view/settlement/BattleSettlementView2.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/BaseButton.h"
#include "base/BaseItemCell.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleStarConditions.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "sprite_nodes/VLSprite.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/common/FullScreenAnimationView.h"
#include "view/common/PlayedArmature.h"
#include "view/common/PrizePanel.h"
#include "view/settlement/HeadCell.h"
#include "view/settlement/OpponentInfoItem.h"
#include "view/settlement/ScrollAwardCellView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

using namespace vela;
using vela::extension::VLArmature;

namespace {

// The gold counter takes this both when it is created and each time onEnter attaches its listener
// again, so the two calls must keep the same value.
constexpr int kGoldSeconds = 4;
constexpr float kCellSpacing = 148;  // a head's grid is 144 wide: the heads stand apart
// A head's picture, character's or general's, within its quality border.
const VLSize kHeadSize(128, 128);
constexpr float kCellY = 28;
// Sections from this number up show no stars.
constexpr float kSpecialSection = 100;
constexpr float kStarRowY = 678;
constexpr const char* kSpeedLines = "Animation/ZhanDouJieSuanSuDuxian/ZhanDouJieSuanSuDuxian.ExportJson";
constexpr const char* kFlowLeft = "Animation/ZhanDouJieSuanShun/ZhanDouJieSuanShun.ExportJson";
constexpr const char* kFlowRight = "Animation/ZhanDouJieSuanNi/ZhanDouJieSuanNi.ExportJson";
constexpr const char* kGlint = "Animation/jikatexiao/jikatexiao.ExportJson";

// Runs a move by the offset in 0.2 s after the delay.
void moveLater(VLNode* node, float delay, const VLPoint& by)
{
    // The move is relative, so the node must already stand at its start point. With a delay of 0.6
    // it is at rest 0.8 s after the call.
    node->runAction(VLSequence::create(VLDelayTime::create(delay),
                                       VLMoveBy::create(BattleSettlementView2::kMoveSeconds, by), nullptr));
}

// A playing armature at the point on the parent, or nothing when it does not load.
void addArmature(const char* file, const char* name, const VLPoint& at, VLNode* parent, float moveDelay,
                 const VLPoint& moveBy)
{
    if (VLArmature* armature = playedArmature(file, name)) {
        armature->setPosition(at);
        parent->addChild(armature);
        // A zero offset adds no action: the speed lines stay fixed to the shade and ride in with
        // it.
        if (moveBy.x != 0 || moveBy.y != 0) {
            moveLater(armature, moveDelay, moveBy);
        }
    }
}

// The parent takes the label as its child; the returned pointer serves for further styling, such
// as the text area of the defeat hint.
ui::Label* labelOn(ui::Widget* parent, const std::string& text, int fontSize, const vlColor3B& colour,
                   const VLPoint& at, const VLPoint& anchor = VLPoint(0.5f, 0.5f))
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(fontSize);
    label->setColor(colour);
    label->setText(text);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// The bar's share of a level; a level that needs nothing is full.
float shareOf(int exp, int need)
{
    // The casts keep the fraction: 250 of 1000 gives 0.25, where an int division would give 0. A
    // need of zero or less never reaches the division.
    return need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f;
}

}  // namespace

BattleSettlementView2* BattleSettlementView2::create(int mode, const pb::msg_BattleResultBro* result)
{
    // The empty result only has to last through this call, because init copies what it is given.
    // With no players in it, ownResult finds nothing and the view takes the path without a win or
    // loss.
    const pb::msg_BattleResultBro none;
    return vlCreate<BattleSettlementView2>(mode, result ? *result : none);
}

BattleSettlementView2::~BattleSettlementView2()
{
    // The tween is null when init stopped before making it. The listener goes first, since its
    // callback holds this view.
    if (goldTween) {
        goldTween->removeEventListener();
        goldTween->release();
    }
}

bool BattleSettlementView2::init(int battleMode, const pb::msg_BattleResultBro& broadcast)
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority)) {
        return false;
    }
    // The files are registered before onMainAnimationCompleted builds armatures from them by name.
    extension::VLArmatureDataManager* armatures = extension::VLArmatureDataManager::sharedArmatureDataManager();
    for (const char* file : {kSpeedLines, kFlowLeft, kFlowRight}) {
        armatures->addArmatureFileInfo(file);
    }
    starsShown = 0;
    mode = battleMode;
    // Made with new, so the view holds the reference that the destructor releases. It exists
    // before the layout is loaded, and no number may be set on it until goldLabel is bound,
    // because onTweenGold writes to that label.
    goldTween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenGold(number); }, kGoldSeconds, nullptr);
    result = broadcast;
    ui::Widget* goldBase = nullptr;
    if (!loadLayout("ui/battle_settlement_head_cell_panel.json", ViewDepths::kPopup.widgetPriority()) ||
        !bind(headCellBase, "head_cell_base") || !bind(goldBase, "gold_base") || !bindIn(goldLabel, goldBase, "gold")) {
        return false;
    }
    // The panel waits at the right edge of the design width until onMainAnimationCompleted slides
    // it in.
    layoutRoot()->setPosition(VLPoint(kDesignWidth, 336));
    return true;
}

// Looks for the player whose id equals the battle data's own id and takes the first match. The
// pointer leads into result and lasts only while result is unchanged. Callers must handle null,
// which stands for a result without us.
const pb::PlayerBattleResult* BattleSettlementView2::ownResult() const
{
    const std::string self = CBattleDataManager::sharedBattleDataManager()->getSelfCharId();
    for (const pb::PlayerBattleResult& each : result.playerresults()) {
        if (each.charid() == self) {
            return &each;
        }
    }
    return nullptr;
}

void BattleSettlementView2::playMainAnimation(const pb::PlayerBattleResult& own)
{
    // The caller passes only a WIN or a LOST result, so anything but a win here is a loss.
    const bool win = own.result() == pb::WIN;
    FullScreenAnimationView* animation = win ? FullScreenAnimationView::create("Animation/zhandoushengli", 0, -30)
                                             : FullScreenAnimationView::create("Animation/zhandoushibai", 0, 120);
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    // Without an animation or a scene to put it on nothing would ever call back, so the sequence
    // goes on at once and the return button still comes.
    if (animation == nullptr || scene == nullptr) {
        onMainAnimationCompleted();
    } else {
        // The animation tells once, whenever it leaves the scene; the view waits for it.
        retain();
        // The retain above keeps this view alive until the callback, even if it has been removed
        // meanwhile. In that case isRunning is false and the sequence does not start; the release
        // balances the retain either way and comes last, since it may destroy the view.
        animation->addOnCompleteEventListener([this] {
            if (isRunning()) {
                onMainAnimationCompleted();
            }
            release();
        });
        scene->addChild(animation, ViewDepths::kTopChild);
    }
    AudioManager::sharedAudioManager()->playSound(win ? "sound/battle/sound/battleend/win.mp3"
                                                      : "sound/battle/sound/battleend/lost.mp3");
}

void BattleSettlementView2::onEnter()
{
    BaseTouchLayer::onEnter();
    // onExit takes the listener off, so each entry has to attach it again or the gold label would
    // stop following the tween.
    goldTween->addEventListener(
        this, [this](int number) { onTweenGold(number); }, kGoldSeconds, nullptr);
    // A view that leaves the scene and enters again must not build its shade, figure and head
    // cells a second time.
    if (!started) {
        started = true;
        const pb::PlayerBattleResult* own = ownResult();
        // A draw, another kind of ending or a missing result has no animation and goes straight to
        // the next step.
        if (own && (own->result() == pb::WIN || own->result() == pb::LOST)) {
            playMainAnimation(*own);
        } else {
            onMainAnimationCompleted();
        }
    }
}

void BattleSettlementView2::onExit()
{
    // While the view is off the scene the tween must not call into it; onEnter attaches the
    // listener again.
    goldTween->removeEventListener();
    BaseTouchLayer::onExit();
}

// Each piece is placed outside its final spot and then moved by an offset, with growing delays:
// the shade at once, the side pieces after 0.2 s, the banner after 0.6 s and the head panel after
// 0.9 s. The panel rests at 1.1 s, just before the timers fire at 1.2 s. Changing one delay means
// checking the others.
void BattleSettlementView2::onMainAnimationCompleted()
{
    const VLSize size = getContentSize();
    VLLayerColor* shade = VLLayerColor::create(vlc4(0, 0, 0, 230));
    // The shade starts one content width to the right and slides to zero. Its depth of -1 keeps it
    // behind the view's other children.
    shade->setPosition(VLPoint(size.width, 0));
    shade->runAction(VLMoveTo::create(kMoveSeconds, VLPointZero));
    addChild(shade, -1);
    addArmature(kSpeedLines, "ZhanDouJieSuanSuDuxian", VLPoint(0, 400), shade, 0, VLPointZero);
    // The left flow moves from x -494 to 242, and the right one below from 1630 to 1230.
    addArmature(kFlowLeft, "ZhanDouJieSuanShun", VLPoint(-494, 290), this, kMoveSeconds, VLPoint(736, 0));
    addArmature(kFlowRight, "ZhanDouJieSuanNi", VLPoint(1630, 760), this, kMoveSeconds, VLPoint(-400, 0));
    VLSprite* avatarBase = VLSprite::create("ui/battle_settlement_view/avatar_base.png");
    if (avatarBase) {
        avatarBase->setPosition(VLPoint(-82, 150));
        addChild(avatarBase);
        moveLater(avatarBase, kMoveSeconds, VLPoint(320, 0));
    }
    PlayerInfoData* player = PlayerInfoData::getInstance();
    if (CharacterAvatarCore* figure = CharacterAvatarCore::create(AVATAR_MODE_FIGURE)) {
        figure->setCharacterGender(player->getCharDef().gender());
        figure->setCharacterAvatarInfo(&player->getAvatarInfo());
        figure->setPosition(VLPoint(-70, 318));
        addChild(figure);
        moveLater(figure, kMoveSeconds, VLPoint(320, 0));
    }
    won = false;
    const pb::PlayerBattleResult* own = ownResult();
    // A missing own result counts as lost, as does every result that is not WIN. won must be
    // settled here, because the banner, the stars and later createInfoBase depend on it.
    const bool lost = own == nullptr || own->result() != pb::WIN;
    won = !lost;
    if (VLSprite* banner =
            VLSprite::create(won ? "ui/battle_settlement_view/win.png" : "ui/battle_settlement_view/lose.png")) {
        // The banner starts with its left edge at 1280, just outside the design width, and ends
        // with that edge at 90 whatever its picture's width.
        banner->setPosition(VLPoint(kDesignWidth + banner->getContentSize().width / 2, 636));
        addChild(banner);
        moveLater(banner, 0.6f, VLPoint(-1190, 0));
    }
    if (won) {
        onShowStarAni();
    }
    ui::Widget* panel = layoutRoot();
    // The panel moves left by its own width and 16 more, which leaves a margin at the right edge.
    moveLater(panel, 0.9f, VLPoint(-panel->getSize().width - 16, 0));
    // The counter starts from zero so that onSettlement can let it run up to the gold earned.
    goldTween->setNumber(0);
    // One cell is for the character and one for each general; without an own result the
    // character's cell stands alone.
    const int cells = (own ? own->generals_size() : 0) + 1;
    // With three generals there are four cells: firstX is -148 * 3 / 2 = -222, and the heads stand
    // at -222, -74, 74 and 222.
    const float firstX = -kCellSpacing * static_cast<float>(cells - 1) / 2;  // the row centred on its base
    for (int i = 0; i < cells; ++i) {
        HeadCell* cell = HeadCell::create();
        // A cell that cannot be made is left out of headCells, so the list may be shorter than
        // cells and its users check its size.
        if (cell == nullptr) {
            continue;
        }
        cell->setPosition(VLPoint(firstX + kCellSpacing * static_cast<float>(i), kCellY));
        headCellBase->addChild(cell);
        headCells.push_back(cell);
    }
    // The button has a timer of its own, so its coming does not hang on what onSettlement does.
    scheduleOnce([this](float dt) { onDelayShowButton(dt); }, kSettleDelay, "onDelayShowButton");
    scheduleOnce([this](float dt) { onSettlement(dt); }, kSettleDelay, "onSettlement");
}

void BattleSettlementView2::onDelayShowButton(float)
{
    showReturnButton();
}

void BattleSettlementView2::showReturnButton()
{
    // The method is public and may be called before the timer fires; a second call must not add a
    // second button.
    if (returnButton) {
        return;
    }
    returnButton = BaseButton::create(
        "ui/battle_settlement_view/button_return_normal.png", "ui/battle_settlement_view/button_return_pressed.png",
        this, [this](vela::VLObject* sender, VLTouchEventType type) { onTouchButtonReturnHandler(sender, type); },
        ViewDepths::kPopup.widgetPriority());
    if (returnButton) {
        returnButton->setPosition(VLPoint(1216, 64));
        addChild(returnButton, ViewDepths::kTopChild);
    }
}

// Shows one star per call and lets that star's action call the method again, so the stars appear
// one after another. starsShown is both the count so far and the next star's place in the row.
void BattleSettlementView2::onShowStarAni()
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    const int section = stars->getSection();
    // This ends the chain once every earned star is shown, and keeps stars out of modes other than
    // STORY and out of the special sections.
    if (starsShown >= stars->getStarCount() || mode != pb::STORY || section >= kSpecialSection) {
        return;
    }
    int picture = 1;
    // Section 3 takes picture 2 except in chapter 1, where it keeps picture 1; section 7 takes
    // picture 3 in every chapter, and all others take picture 1.
    if (section % 100 == 3 && stars->getChapter() != 1) {
        picture = 2;
    } else if (section % 100 == 7) {
        picture = 3;
    }
    VLSprite* star = VLSprite::create(("ui/pve_star/star_big_" + std::to_string(picture) + ".png").c_str());
    if (star) {
        // The stars stand in a row right of the banner, above the head-cell panel's top edge.
        star->setPosition(
            VLPoint(star->getContentSize().width / 2 + 580 + 150 * static_cast<float>(starsShown), kStarRowY));
        star->setScale(1.5f);
        addChild(star);
        // The next star is asked for after the 0.3 s shrink from 1.5 to 1, by which time the
        // increment below has been made. If the picture does not load there is no action, and the
        // chain stops.
        star->runAction(VLSequence::create(VLScaleTo::create(0.3f, 1), VLCallFunc::create([this] { onShowStarAni(); }),
                                           VLDelayTime::create(0.3f), nullptr));
    }
    ++starsShown;
}

// Fills what onMainAnimationCompleted laid out: first the lists, then the gold and the heads, and
// last the mode's panel, which reads those lists.
void BattleSettlementView2::onSettlement(float)
{
    settlementGroup = ui::TouchGroup::create();
    settlementGroup->setTouchPriority(ViewDepths::kPopup.widgetPriority());
    addChild(settlementGroup);
    const pb::PlayerBattleResult* own = ownResult();
    opponents.clear();
    readyCells.clear();
    for (const pb::PlayerBattleResult& each : result.playerresults()) {
        // Addresses are compared, which works because ownResult returns a pointer into this same
        // list. With no own result every player counts as an opponent.
        if (&each != own) {
            opponents.push_back(&each);
        }
    }
    if (own) {
        if (own->ranksportsexp() != 0) {
            addReadyCell(own->ranksportsexp(), "ui/common/ico/prestige.png");
        }
        if (own->money() != 0) {
            addReadyCell(own->money(), "ui/common/ico/money.png");
            // The prize panel belongs to the arena alone, and a result without money opens none.
            if (mode == pb::RANK_SPORTS) {
                showArenaPrize(own->sportprizemoney());
            }
        }
        goldTween->setNumber(own->gold());
        showCharacterCell(*own);
        // headCells[0] is the character's, so general i goes to cell i + 1. The second condition
        // stops the loop when fewer cells were made than there are generals.
        for (int i = 0; i < own->generals_size() && i + 1 < static_cast<int>(headCells.size()); ++i) {
            showGeneralCell(headCells[i + 1], own->generals(i));
        }
    }
    createInfoBase();
    // The list holds plain pointers and takes no reference. Only the arena's strip takes the cells
    // over, so the list is emptied before the pointers can go stale.
    readyCells.clear();
}

void BattleSettlementView2::showArenaPrize(int money)
{
    if (PrizePanel* prize = PrizePanel::create(PrizePanel::kArena)) {
        prize->setPrizeInfo(money);
        addChild(prize, ViewDepths::kTopChild);
    }
}

void BattleSettlementView2::addReadyCell(int count, const char* icon)
{
    auto* cell = vlCreate<BaseItemCell>("ui/common/grid/goods_cell.png", -8, 16);
    // Without a cell the resource is simply not listed; the rest of the settlement goes on.
    if (cell == nullptr) {
        return;
    }
    cell->setResource(icon);
    cell->setCountInfo(count);
    if (VLArmature* glint = playedArmature(kGlint, "jikatexiao")) {
        cell->getBackground()->addNode(glint, ViewDepths::kTopChild);
    }
    readyCells.push_back(cell);
}

// The character's curexp is taken as already holding the battle's gain, so the bar's start is
// worked out backwards by taking add away.
void BattleSettlementView2::showCharacterCell(const pb::PlayerBattleResult& own)
{
    if (headCells.empty()) {
        return;
    }
    HeadCell* cell = headCells[0];
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const pb::CharDef& character = player->getCharDef();
    const int add = own.commonexp() + own.vipexp();
    cell->setLevel(character.level());
    cell->setExp(add);
    cell->setQuality(player->getCharacterQuality(-1));
    cell->setAvatar(PlayerInfoData::getCharacterGenderHeadIcon(character.gender()), kHeadSize);
    const int cur = character.curexp();
    const int next = character.nextlevelexp();
    if (own.level() == kTopLevel) {
        // At the top level there is nothing to fill, so the bar stands full with no tween.
        cell->setProgress(1, true);
    } else if (cur != 0 && cur < add) {
        cell->setProgress(shareOf(cur, next), false);
        cell->showLevelUpAnimation();
    } else if (add == 0) {
        cell->setProgress(shareOf(cur, next), true);
    } else {
        // The first call jumps to the old share and the second runs to the new one. With cur 750,
        // add 250 and next 1000 the bar jumps to 50 and runs to 75. In the other order the growth
        // would not be seen.
        cell->setProgress(shareOf(cur - add, next), true);
        cell->setProgress(shareOf(cur, next), false);
    }
    // An elite match shows everyone at the top level. This stands last so that it overrides the
    // level and the progress set above.
    if (mode == pb::ELITE_MATCH) {
        cell->setLevel(kTopLevel);
        cell->setProgress(1, false);
    }
}

void BattleSettlementView2::showGeneralCell(HeadCell* cell, const pb::PlayerBattleResult_PlayerGeneralResult& general)
{
    GeneralData2* generals = GeneralData2::getInstance();
    // A general with an unknown template keeps the border and the picture that HeadCell::init gave
    // it.
    if (const pb::GeneralTemplateDef2* pattern = generals->getGeneralTemplate(general.templateid())) {
        cell->setQuality(pattern->quality());
        cell->setAvatar(("Common/" + pattern->resource() + "ico.png").c_str(), kHeadSize);
    }
    // As for the character, the elite match shows the top level and a full bar; the return keeps
    // the real level and experience out of the cell.
    if (mode == pb::ELITE_MATCH) {
        cell->setLevel(kTopLevel);
        cell->setExp(0);
        cell->setProgress(1, true);
        return;
    }
    const int add = general.commonexp() + general.vipexp();
    cell->setExp(add);
    const pb::CharacterGeneralDef2* record = generals->getCharacterGeneral(general.generalid());
    // Without a record there is no level to show, so the bar is empty and the level text is left
    // as it was.
    if (record == nullptr) {
        cell->setProgress(0, true);
        return;
    }
    const int level = record->level();
    cell->setLevel(level);
    // A general above the character's level, or at the top level, has a full bar.
    if (level > PlayerInfoData::getInstance()->getCharDef().level() || level >= kTopLevel) {
        cell->setProgress(1, true);
        return;
    }
    const int cur = record->curexp();
    const float progress = generals->getGeneralLevelProgressByAddExp(level, cur, 0);
    if (cur != 0 && cur < add) {
        cell->setProgress(progress, false);
        cell->showLevelUpAnimation();
    } else if (generals->isGeneralArriveLevelLimitByCharacterLevel(cur, level)) {
        // The flag takes the place of the experience line, and the bar stops at 99 so that it does
        // not look like a completed level.
        cell->showMaxLevelFlag();
        cell->setProgress(0.99f, true);
    } else if (cur < add) {
        int need = 0;
        for (int l = 0; l <= level; ++l) {
            need += generals->getGeneralLevelNeedExp(l);
        }
        int previousLevel = generals->getGeneralLevelByExp(need - cur - add);
        previousLevel = previousLevel == 0 ? 1 : previousLevel;
        cell->setProgressWithLevelUps(progress, std::max(level - previousLevel, 0));
    } else if (add == 0) {
        cell->setProgress(progress, true);
    } else {
        // The bar jumps to the share before the gain and then runs to the present one, as for the
        // character.
        cell->setProgress(generals->getGeneralLevelProgressByAddExp(level, cur - add, 0), true);
        cell->setProgress(progress, false);
    }
}

// Keeps the order in which goods first appear. Goods 7 twice, 9 once and 7 three times become 7
// with a count of 5, then 9 with a count of 1.
std::vector<pb::PD_GameAwardInfo> BattleSettlementView2::mergedAwards(const pb::PlayerBattleResult& own)
{
    std::vector<pb::PD_GameAwardInfo> merged;
    for (const pb::PD_GameAwardInfo& award : own.awardinfo()) {
        pb::PD_GameAwardInfo* same = nullptr;
        for (pb::PD_GameAwardInfo& entry : merged) {
            // Entries with template id 0 name no goods and are never joined, so each keeps its own
            // values, such as the elite score and credit.
            if (entry.goodstemplateid() != 0 && entry.goodstemplateid() == award.goodstemplateid()) {
                same = &entry;
                break;
            }
        }
        if (same) {
            // The server's counts are summed saturated: a sum past the int32 range is no wrap.
            const int64_t sum = static_cast<int64_t>(same->goodscount()) + award.goodscount();
            same->set_goodscount(static_cast<int32_t>(
                std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
        } else {
            merged.push_back(award);
        }
    }
    return merged;
}

// The order of the checks matters: the modes without an info panel return first, then every defeat
// but a counted elite one gets the hint, and only then do the modes choose labels or an award
// strip.
void BattleSettlementView2::createInfoBase()
{
    const pb::PlayerBattleResult* own = ownResult();
    const std::vector<pb::PD_GameAwardInfo> awards = own ? mergedAwards(*own) : std::vector<pb::PD_GameAwardInfo>();
    if (won && mode == pb::MATCH_SPORTS) {
        showOpponents();
        return;
    }
    // A win in these modes has no panel here.
    if (won && (mode == pb::GENERAL || mode == pb::BOSS_RUSH)) {
        return;
    }
    // A counted elite match lost costs season score, which the player is shown as a win's gain is.
    const bool eliteLoss = mode == pb::ELITE_MATCH && !eliteTraining && own && own->result() == pb::LOST;
    ui::ImageView* base = ui::ImageView::create();
    base->loadTexture("ui/battle_settlement_view/info_base.png");
    const float width = base->getSize().width;
    // The base starts just right of the design width and ends with its right edge at 1030: a width
    // of 600 takes its centre from 1580 to 730.
    base->setPosition(VLPoint(kDesignWidth + width / 2, 210));
    base->runAction(VLMoveBy::create(kMoveSeconds, VLPoint(-width - 250, 0)));
    settlementGroup->addWidget(base);
    // Draws and missing results end here too, since won is false for them and eliteLoss needs a
    // LOST result.
    if (!won && !eliteLoss) {
        ui::Label* tip =
            labelOn(base, LanguageManager::translate("BATTLE_FAILED_TIPS"), 25, vlc3(58, 169, 9), VLPointZero);
        tip->setTextAreaSize(VLSize(576, 90));
        tip->setTextHorizontalAlignment(kVLTextAlignmentCenter);
        tip->setTextVerticalAlignment(kVLVerticalTextAlignmentCenter);
        return;
    }
    if (mode == pb::ELITE_MATCH) {
        showEliteLabels(base, awards);
        return;
    }
    ScrollAwardCellView* strip = ScrollAwardCellView::create();
    base->addChild(strip);
    // The arena shows the money and prestige cells that onSettlement made, and leaves the award
    // list aside.
    if (mode == pb::RANK_SPORTS) {
        strip->setAwardCells(readyCells);
        return;
    }
    strip->setAwardInfo(awards);
    if (mode == pb::STREET_RUSH) {
        labelOn(base, LanguageManager::translate("STREET_RUSH_BATTLE_SETTLEMENT_INFO"), 23, vlc3(178, 128, 20),
                VLPoint(-20, 20));
    } else if (strip->scrollView()->getChildrenCount() == 0) {
        // A won battle that pays no goods says so, in place of an empty strip.
        labelOn(base, LanguageManager::translate("BATTLE_SETTLEMENT_NO_GOODS"), 25, vlc3(241, 204, 126), VLPointZero);
    }
}

void BattleSettlementView2::showEliteLabels(ui::Widget* base, const std::vector<pb::PD_GameAwardInfo>& awards)
{
    const vlColor3B gold = vlc3(178, 128, 20);
    // Training gives no score, so a note replaces the score and credit lines. Only a won training
    // match gets here, as a lost one has the defeat hint.
    if (eliteTraining) {
        labelOn(base, LanguageManager::translate("ELIT_TRAINING_MODE_NOT_SCORE"), 23, gold, VLPoint(-20, 20));
        return;
    }
    int score = 0;
    int credit = 0;
    // Score and credit may be spread over several entries, so both are summed.
    for (const pb::PD_GameAwardInfo& award : awards) {
        score += award.elitescore();
        credit += award.elitecredit();
    }
    const VLPoint left(0, 0.5f);
    labelOn(base, LanguageManager::translate(won ? "ELITE_MATCH_WIN_TIPS" : "ELITE_MATCH_FAILED_TIPS"), 23, gold,
            VLPoint(-20, 20));
    // The server gives a loss as a negative change; the label carries the sign.
    labelOn(base, (won ? "+" : "-") + std::to_string(std::abs(score)), 23, won ? vlc3(43, 182, 0) : vlc3(244, 37, 37),
            VLPoint(64, 20), left);
    labelOn(base, LanguageManager::translate("ELITE_MATCH_GLORY_LABEL"), 23, gold, VLPoint(-40, -20));
    labelOn(base, LanguageManager::translate("ELITE_MATCH_GLORY_TEXT", credit), 23, vlc3(241, 204, 126),
            VLPoint(44, -20), left);
}

void BattleSettlementView2::showOpponents()
{
    const int count = static_cast<int>(opponents.size());
    // The row's right edge comes to rest at 1280 + offset - 16: at 1008 for one opponent, 1154 for
    // two and 1264 for three or more.
    const float offset = count == 1 ? -256.0f : count == 2 ? -110.0f : 0.0f;
    for (int i = 0; i < count; ++i) {
        const pb::PlayerBattleResult& opponent = *opponents[i];
        OpponentInfoItem* item = OpponentInfoItem::create();
        if (item == nullptr) {
            continue;
        }
        item->setId(opponent.charid());
        item->setName(opponent.charname().c_str());
        item->setLevel(opponent.level());
        item->setAvatar(PlayerInfoData::getCharacterGenderHeadIcon(static_cast<pb::Gender>(opponent.sex())));
        const VLSize size = item->getSize();
        item->setPosition(VLPoint(static_cast<float>(i) * (size.width + 16) + size.width / 2 + kDesignWidth + offset,
                                  size.height / 2 + 160));
        // All items move by the whole row's width, gaps included, so their spacing holds. The
        // delay counts from the settlement, so the row comes in 1.2 s after it.
        moveLater(item, kSettleDelay, VLPoint(-static_cast<float>(count) * (size.width + 16), 0));
        settlementGroup->addWidget(item);
    }
}

void BattleSettlementView2::onTweenGold(int gold)
{
    goldLabel->setText(std::to_string(gold));
}

void BattleSettlementView2::onTouchButtonReturnHandler(VLObject*, VLTouchEventType event)
{
    if (event != VL_TOUCH_EVENT_ENDED) {
        return;
    }
    // Ending the battle or closing may drop the last reference to this view, so it is kept alive
    // until the handler returns.
    VLKeepAlive alive(this);
    CBattleNet::sharedBattleNet()->releaseBattle(nullptr);
    close();
}
