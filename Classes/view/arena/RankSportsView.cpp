/*
 * Runs the arena screen: it loads the layout, binds its widgets, asks the server for opponents and
 * redraws itself from the data models as notices arrive. init builds the widgets and leaves the
 * layout parked above the screen; onEnter slides it in, sends further requests and registers the
 * observers. Player data and ranks are not taken from the notices: the handlers reread
 * PlayerInfoData and the proxies, so several notices can share one refresh. The touch mask, the
 * open shop and the loading layer are tracked by plain pointers where null means there is none, so
 * each pointer must be cleared when its object goes.
 */
#include "view/arena/RankSportsView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "battle/net/BattleLoadingNotices.h"
#include "cocoa/VLBoxedValues.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ArenaNotices.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/RankProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/CRankSportsShopPanel.h"
#include "view/arena/NewRankPanel.h"
#include "view/arena/NumberText.h"
#include "view/arena/RankSportsBattleReportPanel.h"
#include "view/arena/RankSportsCards.h"
#include "view/arena/RankSportsRulePanel.h"
#include "view/common/PlayedArmature.h"
#include "view/formation/FormationNotices.h"

using namespace vela;
using vela::extension::VLArmature;

namespace {

constexpr const char* kEntryAnimationFile = "Animation/JinRuzhandou_2015_6_15/JinRuzhandou_2015_6_15.ExportJson";
constexpr const char* kEntryAnimation = "JinRuzhandou_2015_6_15";
constexpr const char* kMusic = "sound/notbattle/music/space.mp3";
// Over the view's own widgets while a battle loads.
constexpr int kLoadingLayerZ = 100;

VLSize visibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

// Adds the pop-up to the running scene, centred on the screen, over the arena.
void openCentred(VLNode* popup)
{
    // Both null checks matter: callers pass the result of create() unchecked, and a tap may come
    // while no scene is running.
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    if (!popup || !scene) {
        return;
    }
    // The position is worked out from the content size, so the pop-up must already have its final
    // size when it gets here.
    const VLSize size = popup->getContentSize();
    popup->setPosition(centredIn(visibleSize(), size));
    scene->addChild(popup, ViewDepths::kPopup.zOrder);
}

void showStar(ui::ImageView* star, int stars)
{
    // A count of 0 or less hides the picture and leaves its texture alone; a count of 3 loads
    // role_list_star_3.png.
    star->setVisible(stars > 0);
    if (stars > 0) {
        star->loadTexture(numberText("ui/common/ico2/role_list_star_%d.png", stars).c_str());
    }
}

}  // namespace

RankSportsView::~RankSportsView()
{
    for (VLObject* held : std::initializer_list<VLObject*>{self, cards[0], cards[1], cards[2]}) {
        if (held) {
            held->release();
        }
    }
}

bool RankSportsView::init()
{
    // The dim layer and every widget below sit on the base layer, so nothing else is attempted
    // when it fails.
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer(-1, 200);
    ui::Widget* showTips = nullptr;
    // The chain stops at the first failure and its order matters. loadLayout must run before the
    // binds that search the loaded layout, and lineUp and scoreBox must be bound before the
    // widgets looked up inside them. A widget missing from the layout therefore fails init here
    // instead of leaving a null pointer for a later handler.
    if (!tipsLayout.load("RankSportsView", "ui/rank_battle_tips.json") ||
        !(tips = tipsLayout.find<ui::Widget>("tips")) ||
        !loadLayout("ui/rank_battle_view_2.json", viewDepth().widgetPriority()) || !bindCards() || !bindButtons() ||
        !bind(lineUp, "role_general_bg") || !bindIn(opponentPower, lineUp, "power_text") ||
        !bindGeneralCells(generalCells, lineUp, "general_bg_") || !bind(ownPower, "self_power_text") ||
        !bindGeneralCells(ownCells, layoutRoot(), "self_general_bg_") || !bind(scoreBox, "komoney_view") ||
        !bindIn(scores[0], scoreBox, "Label_komoney1") || !bindIn(scores[1], scoreBox, "Label_komoney2") ||
        !bindIn(showTips, scoreBox, "Button_showtips") || !bind(shopButton, "Button_goshop") ||
        !bind(status, "Label_time_show") || !bind(loadingBar, "loading_bar") ||
        !bind(loadingBase, "loading_bar_base")) {
        return false;
    }
    // The score and the shop button stay 50 points above the bottom edge on screens taller than the layout.
    const float drop = (visibleSize().height - 720) / 2;
    // The layout is centred vertically by onEnter, so a taller screen lifts everything in it by
    // drop. With a visible height of 768, drop is 24 and the box is placed at 50 - 24 = 26; a root
    // 720 high comes to rest at 24, which puts the box at 50 on the screen.
    scoreBox->setPosition(VLPoint(215, 50 - drop));
    shopButton->setPosition(VLPoint(1155, 50 - drop));
    // The tips text is optional, unlike the widgets above: a tips layout without it still opens,
    // with no translated text set.
    if (auto* text = tipsLayout.find<ui::Label>("tips_text")) {
        text->setText(LanguageManager::translate("RANK_SPORTS_EXP_TIPS"));
    }
    // Only the start of a touch counts. The same press sends further events as it moves and ends,
    // and toggling on those too would undo what the press had just done.
    TouchRelay::listen(showTips, this, [this, showTips](VLObject*, ui::TouchEventType type) {
        if (type != ui::TOUCH_EVENT_BEGAN) {
            return;
        }
        CRankSportsShopPanel::toggleScoreTips(this, tips, tipsLayout.root(), showTips->getTouchStartPos());
    });
    loadingBar->loadTexture("ui_background/loading_bar.png");
    loadingBase->loadTexture("ui_background/loading_bar_base.png");
    loadingBar->setPercent(0);
    // Both parts of the bar stay hidden until updateProgress gets its first percentage above 0.
    loadingBar->setVisible(false);
    loadingBase->setVisible(false);
    lineUp->setVisible(false);
    // Parked one full screen height up, out of sight, which is where the slide in onEnter starts
    // from.
    layoutRoot()->setPosition(VLPoint(0, visibleSize().height));
    // The answer is shown through the kGetVSPlayers observer, which onEnter registers. The refresh
    // button sends the same request with 0 in place of 1.
    RankSportsProxy::getInstance()->sendGetVSPlayers(1);
    return true;
}

bool RankSportsView::bindCards()
{
    // Lends the view's own lookup to the cards, which are not layers themselves. The result of
    // bindIn can be dropped because found stays null when nothing matches, and null is what the
    // finder promises.
    const ArenaWidgetFinder find = [this](ui::Widget* within, const char* name) {
        ui::Widget* found = nullptr;
        bindIn(found, within, name);
        return found;
    };
    ui::Widget* own = nullptr;
    ui::Widget* opponents = nullptr;
    if (!bind(own, "bg") || !(self = RankSelfInfoView::create(own, find)) || !bindIn(opponents, own, "bg_2")) {
        return false;
    }
    addFirstPlaceLine(opponents);
    self->retain();
    for (int at = 0; at < kCards; ++at) {
        const std::string name = "role_bg_" + std::to_string(at);
        ui::Widget* widget = nullptr;
        if (!bindIn(widget, opponents, name.c_str()) || !(cards[at] = RankPlayerInfoView::create(widget, find))) {
            return false;
        }
        cards[at]->retain();
        widget->setTouchEnabled(true);
        // The listener keeps the index, not the card, and looks the card up at the time of the
        // touch. A hidden card has no opponent to show, so a touch on its place is ignored.
        TouchRelay::listen(widget, this, [this, at](VLObject*, ui::TouchEventType type) {
            if (type == ui::TOUCH_EVENT_BEGAN && cards[at]->cardWidget()->isVisible()) {
                onTouchChallengeRoleHandler(at);
            }
        });
    }
    return true;
}

bool RankSportsView::bindButtons()
{
    // Joined with && so that one button missing from the layout makes init fail; the buttons after
    // it are then not bound either.
    return onTap("button_refresh", [] { RankSportsProxy::getInstance()->sendGetVSPlayers(0); }) &&
           onTap("Button_rank",
                 [] {
                     if (NewRankPanel* ranking = NewRankPanel::create()) {
                         // The ranking type is chosen before the panel joins the scene, so it
                         // enters already set to the arena.
                         ranking->changeRankType(pb::ARENA);
                         if (VLScene* scene = VLDirector::sharedDirector()->getRunningScene()) {
                             scene->addChild(ranking, ranking->viewDepth().zOrder);
                         }
                     }
                 }) &&
           onTap("Button_rule", [] { openCentred(RankSportsRulePanel::create()); }) &&
           onTap("Button_info", [] { openCentred(RankSportsBattleReportPanel::create()); }) &&
           onTap("Button_94", [this] { onClose(); }) && onTap("Button_goshop", [this] { onClickGoShopping(); }) &&
           onTap("button_change_squad", [] {
               // The arena line-up (2), saved by the panel's button.
               FormationSetUp setUp;
               setUp.battleMode = pb::RANK_SPORTS;
               setUp.formationId = 2;
               // The notice carries the address of a local that is gone once this function
               // returns, so a receiver must copy what it needs and not keep the pointer. A
               // successful change of line-up comes back as kChangeSquadSuccess, which redraws the
               // player's strip.
               FormationNotices::kShowBattleFormationPanel.post(&setUp);
           });
}

// Serves both strips: "general_bg_" under the opponent's line-up and "self_general_bg_" under the
// whole layout. The parts are looked up inside their own cell, which lets names such as "head" and
// "star" repeat from cell to cell.
bool RankSportsView::bindGeneralCells(GeneralCells& cells, ui::Widget* within, const char* prefix)
{
    // Runs to kGenerals inclusive: cell 0 is the character and cells 1 to 4 are the generals, five
    // in all.
    for (int at = 0; at <= kGenerals; ++at) {
        GeneralCell& shown = cells[at];
        const std::string name = prefix + std::to_string(at);
        if (!bindIn(shown.cell, within, name.c_str()) || !bindIn(shown.head, shown.cell, "head") ||
            !bindIn(shown.quality, shown.cell, "quality") || !bindIn(shown.star, shown.cell, "star") ||
            !bindIn(shown.level, shown.cell, "level_text")) {
            return false;
        }
    }
    return true;
}

void RankSportsView::onEnter()
{
    BaseTouchLayer::onEnter();
    // Slides in from above; started here, as an action of a view never shown would hold its layout for good.
    ui::Widget* root = layoutRoot();
    // The resting place centres the layout vertically: a root 720 high on a visible height of 768
    // stops at 24.
    root->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(0, (visibleSize().height - root->getSize().height) / 2)));
    LoginPlatform::current().reportRemain(kFunnelPoint);
    // Fills the player's card at once from the data already held, without waiting for the requests
    // below to be answered.
    onUpdateSelfPlayerInfo();
    RankProxy::getInstance()->sendGetRankPlayerListMsg();
    RankProxy::getInstance()->sendGetSelfSportsRankMsg();
    observe(ArenaNotices::kGetVSPlayers, [this](const std::vector<pb::RankPlayerDef>*) { onUpdatePlayerInfo(); });
    // The rank decides whether the first-place line shows, and it may arrive before or after the
    // opponents. Either notice therefore redraws the cards and the line from both values.
    observe(ArenaNotices::kSelfSportRank, [this](int) { onUpdatePlayerInfo(); });
    observe(ArenaNotices::kUpdateRemainTimes, [this] { onUpdateSelfPlayerInfo(); });
    observe(ArenaNotices::kRankUpdate, [this] { onUpdateSelfPlayerInfo(); });
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { onUpdateSelfPlayerInfo(); });
    // Saving a line-up in the formation panel changes the generals and the power of the player's
    // own strip, so both are rebuilt.
    observe(ModelNotices::kChangeSquadSuccess, [this] { refreshBattleFormation(); });
    observe(ArenaViewNotices::kHideRankSportsPanelItem, [this](bool hidden) { onHideItemView(hidden); });
    refreshBattleFormation();
    observe(BattleLoadingNotices::kStartLoadBattle, [this] { startLoad(); });
    observe(BattleLoadingNotices::kUpdateFightingLoadingProgress, [this](VLInteger* percent) {
        // The percentage arrives as a boxed object and may be null, in which case the bar keeps
        // its last value.
        if (percent) {
            updateProgress(percent->getValue());
        }
    });
    AudioManager::sharedAudioManager()->playBackgroundMusic(kMusic, true);
}

void RankSportsView::onClickGoShopping()
{
    // A non-null shop means one is already open, so a second tap does nothing. The shop is added
    // to this view's parent, so without a parent there is nowhere to put it.
    if (shop || !getParent()) {
        return;
    }
    if ((shop = CRankSportsShopPanel::create())) {
        getParent()->addChild(shop, shop->viewDepth().zOrder);
    }
}

void RankSportsView::onHideItemView(bool hidden)
{
    scoreBox->setVisible(!hidden);
    shopButton->setVisible(!hidden);
    if (!hidden) {
        // The notice with false marks the shop as closed. The pointer is not an owning one and has
        // to be dropped here, both so that it does not dangle and so that the shop can be opened
        // again.
        shop = nullptr;
    }
}

void RankSportsView::onUpdateSelfPlayerInfo()
{
    // The card, the score and the status line are refreshed together because they all draw on the
    // player's record. Both score labels show the same number.
    self->updateInfo();
    const std::string score = std::to_string(PlayerInfoData::getInstance()->getCharDef().ranksportsexp());
    scores[0]->setText(score);
    scores[1]->setText(score);
    setChallengeLeftTime();
}

void RankSportsView::onUpdatePlayerInfo()
{
    onUpdateSelfPlayerInfo();
    const std::vector<pb::RankPlayerDef>& opponents = *RankSportsProxy::getInstance()->getRankSportsPlayers();
    // The first opponent stands on the right; a card beyond a shorter list is hidden.
    for (int at = 0; at < kCards; ++at) {
        // Cards are filled from the last one backwards. With two opponents, opponents[0] goes to
        // cards[2], opponents[1] to cards[1], and cards[0] is cleared.
        RankPlayerInfoView* shown = cards[kCards - 1 - at];
        if (at < static_cast<int>(opponents.size())) {
            shown->onUpdatePlayerInfo(opponents[at]);
        } else {
            shown->clear();
        }
    }
    // The first place has no one above to challenge: the line says so in place of the empty cards.
    firstPlace->setVisible(opponents.empty() && RankProxy::getInstance()->getSelfSportsRank() == 1);
}

// The layout has no place for it: the line is the view's own, centred over the cards' place.
void RankSportsView::addFirstPlaceLine(ui::Widget* cardsPlace)
{
    // Owned by cardsPlace once added; the member only points at it. It starts hidden because
    // neither the list nor the rank is known yet, and onUpdatePlayerInfo decides from then on.
    firstPlace = ui::Label::create();
    firstPlace->setName(kFirstPlaceLine);
    firstPlace->setFontSize(kFirstPlaceFontSize);
    firstPlace->setText(LanguageManager::translate("RANK_SPORTS_FIRST_PLACE"));
    firstPlace->setVisible(false);
    cardsPlace->addChild(firstPlace);
}

void RankSportsView::setChallengeLeftTime()
{
    // One challenge left still counts as able to fight and gives the green text; 0 or less gives
    // the red one.
    const bool none = PlayerInfoData::getInstance()->getCharDef().remainranksportstimes() < 1;
    status->setColor(none ? vlc3(255, 0, 0) : vlc3(0, 255, 0));
    status->setText(LanguageManager::translate(none ? "ROBOT_BATTLE_MODE_LIMIT_COUNT" : "RANK_FIGHT_CAN_TEXT"));
}

void RankSportsView::onTouchChallengeRoleHandler(int index)
{
    // Points into the copy the card keeps, and is null after the card was cleared. It is used only
    // within this call, since the card's next update replaces that copy.
    const pb::RankPlayerDef* opponent = cards[index]->getCurrentRankPlayerInfo();
    if (!opponent) {
        return;
    }
    // The line-up's frame keeps its own size whatever picture it shows.
    lineUp->ignoreContentAdaptWithSize(false);
    lineUp->setSize(VLSize(462, 155));
    lineUp->setVisible(true);
    setGeneralInfo(*opponent);
    // The next touch anywhere hides the line-up and is swallowed.
    mask = BaseTouchLayer::create(INT32_MIN);
    if (VLScene* scene = VLDirector::sharedDirector()->getRunningScene(); mask && scene) {
        mask->addTouchEventListener(this, [this](VLObject*, ui::TouchEventType) { onTouchMaskHandler(); });
        // The mask is a child of the scene and not of this view, so it would outlive the view
        // while its listener still points here. That is why onExit calls onTouchMaskHandler.
        scene->addChild(mask, 0);
    }
}

void RankSportsView::onTouchMaskHandler()
{
    // Also called from onExit when no mask is up: hiding the strip again does no harm, and the
    // null check skips the rest. Clearing the pointer keeps a second call from closing the same
    // mask twice.
    lineUp->setVisible(false);
    if (mask) {
        mask->close();
        mask = nullptr;
    }
}

void RankSportsView::onExit()
{
    // The mask's listener is this view's: it goes first.
    onTouchMaskHandler();
    // Besides taking the animation away, this clears entering. Left set, it would make startLoad
    // return early the next time the view is shown.
    removeLoadingLayer();
    BaseTouchLayer::onExit();
    ModelReactions::current().refreshGuide();  // the guide may go on with what the arena held back
}

void RankSportsView::refreshBattleFormation()
{
    AbilityData* ability = AbilityData::getInstance();
    // The list is brought up to date before the power is read from the same object below.
    ability->updateSportsGeneralPowerList();
    int power = ability->getSportsFightPower();
    const pb::BattleFormationConfigDef* formation = CharacterProxy::getInstance()->getBattleFormationConfig(2);
    // Without an arena line-up (2) the strip falls back to the common one (1), and the power is
    // switched with it so that the number matches the generals shown. If that one is missing too,
    // formation stays null and the generals' cells are hidden.
    if (!formation) {
        formation = CharacterProxy::getInstance()->getBattleFormationConfig(1);
        power = ability->getCommonFightPower();
    }
    ownPower->setText(std::to_string(power));
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    // Within this function self is the player's record and hides the member of the same name,
    // which is the player's card.
    const pb::CharDef& self = player->getCharDef();
    const GeneralCell& character = ownCells[0];
    character.head->loadTexture(self.gender() == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
    character.quality->loadTexture(
        numberText("ui/common/grid2/quality%d_grid_border_big.png", player->getCharacterQuality(-1)).c_str());
    showStar(character.star, self.starlevel());
    character.level->setStringValue(std::to_string(self.level()));
    // Pointers into the formation, not copies. They stay null when there is no formation, and the
    // loop below treats null like an empty id.
    const std::string* ids[kGenerals] = {};
    if (formation) {
        ids[0] = &formation->wargeneral1id();
        ids[1] = &formation->wargeneral2id();
        ids[2] = &formation->wargeneral3id();
        ids[3] = &formation->wargeneral4id();
    }
    for (int at = 1; at <= kGenerals; ++at) {
        const GeneralCell& shown = ownCells[at];
        const std::string* id = ids[at - 1];
        const pb::CharacterGeneralDef2* general =
            id && !id->empty() ? GeneralData2::getInstance()->getCharacterGeneral(*id) : nullptr;
        const pb::GeneralTemplateDef2* shape =
            general ? GeneralData2::getInstance()->getGeneralTemplate(general->templateid()) : nullptr;
        // A cell shows only when the whole chain holds: an id in the formation, a general found
        // for it and a template for that general. Any break leaves shape null, and general is read
        // only when shape is set.
        shown.cell->setVisible(shape != nullptr);
        if (shape) {
            shown.head->loadTexture(("Common/" + shape->resource() + "ico.png").c_str());
            shown.quality->loadTexture(
                numberText("ui/common/grid2/quality%d_grid_border_big.png", shape->quality()).c_str());
            showStar(shown.star, general->starlevel());
            shown.level->setStringValue(std::to_string(general->level()));
        }
    }
}

void RankSportsView::setGeneralInfo(const pb::RankPlayerDef& opponent)
{
    opponentPower->setText(std::to_string(opponent.fightingpower()));
    const pb::BattlePlayerDef& player = opponent.battleplayer();
    const GeneralCell& character = generalCells[0];
    character.head->loadTexture(opponent.sex() == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
    character.quality->loadTexture(numberText("ui/common/grid2/quality%d_grid_border_big.png",
                                              PlayerInfoData::getInstance()->getCharacterQuality(player.suitlevel()))
                                       .c_str());
    showStar(character.star, opponent.starlevel());
    character.level->setStringValue(std::to_string(opponent.level()));
    for (int at = 1; at <= kGenerals; ++at) {
        const GeneralCell& shown = generalCells[at];
        // Cells count from 1 and the message's generals from 0. An opponent with two generals
        // fills cells 1 and 2; for 3 and 4 the size check gives null instead of reading past the
        // end.
        const pb::BattlePlayerGeneralDef* general =
            at <= player.wargenerals_size() ? &player.wargenerals(at - 1) : nullptr;
        shown.cell->setVisible(general && !general->generalid().empty());
        // The visibility just set doubles as the test that general is not null, so the lines below
        // may use it freely. A skipped cell keeps its old pictures, but they are not seen.
        if (!shown.cell->isVisible()) {
            continue;
        }
        shown.level->setStringValue(std::to_string(general->level()));
        showStar(shown.star, general->starlevel());
        // A general missing from the tables shows no head or border.
        const pb::GeneralTemplateDef2* shape = GeneralData2::getInstance()->getGeneralTemplate(general->templateid());
        shown.head->setVisible(shape != nullptr);
        shown.quality->setVisible(shape != nullptr);
        if (shape) {
            shown.head->loadTexture(("Common/" + shape->resource() + "ico.png").c_str());
            shown.quality->loadTexture(
                numberText("ui/common/grid2/quality%d_grid_border_big.png", shape->quality()).c_str());
        }
    }
}

void RankSportsView::startLoad()
{
    // A layer already standing means the animation is running, so a repeated start notice does not
    // stack a second one.
    if (entering) {
        return;
    }
    entering = ui::TouchGroup::create();
    addChild(entering, kLoadingLayerZ);
    // When the animation cannot be made the layer stands empty, and it is removed in the same way
    // as a full one.
    if (VLArmature* animation = playedArmature(kEntryAnimationFile, kEntryAnimation)) {
        const VLSize visible = visibleSize();
        animation->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        entering->addChild(animation);
    }
}

void RankSportsView::updateProgress(int percent)
{
    // Values of 0 or less are dropped, so a load that has only been announced does not bring up an
    // empty bar.
    if (percent <= 0) {
        return;
    }
    if (!loadingBar->isVisible() && !loadingBase->isVisible()) {
        loadingBar->setVisible(true);
        loadingBase->setVisible(true);
    }
    loadingBar->setPercent(percent);
    // At 100 the animation goes. Loads that end in another way are covered by onExit, which
    // removes the layer as well.
    if (percent == 100) {
        removeLoadingLayer();
    }
}

void RankSportsView::removeLoadingLayer()
{
    // Reached both at 100 percent and from onExit, often one after the other, so the second call
    // must find null and do nothing.
    if (entering) {
        entering->removeFromParent();
        entering = nullptr;
    }
}

void RankSportsView::onClose()
{
    ui::Widget* root = layoutRoot();
    // close() waits for the end of the 0.2 second slide; called right away, it would take the
    // layout off before the movement could be seen.
    root->runAction(VLSequence::createWithTwoActions(VLMoveTo::create(kSlideSeconds, VLPoint(0, visibleSize().height)),
                                                     VLCallFunc::create([this] { close(); })));
}
