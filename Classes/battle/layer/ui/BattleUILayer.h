#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "base/ViewLayout.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "support/VLNotificationSubscription.h"

#include <functional>
#include <string>
#include <vector>

namespace vela {
class VLArray;
class VLProgressTimer;
namespace extension {
class VLArmature;
}
namespace ui {
class Button;
class CheckBox;
class ImageView;
class Label;
class LoadingBar;
}  // namespace ui
}  // namespace vela
class AngerSkill;
class BattleRoot;
class CBattleGeneral;
class CBattleStarPanel;
class CCity;
class CGameTick;
class CSkill;
namespace pb {
class PveMap;
}

// The battle's head-up display, the tree of "ui/battleui.json" over the
// map: the local player's skill heads with their cooldowns and readiness
// and the morale bar (tap a head to cast, hold it to read the skill), the
// automatic-play switch and its banners, the auto-enter switch, the pause
// button, the four send-troops rate buttons, the soldier-effect indicator,
// the boss city's bar, the fighting-people counter and, in story chapters,
// the star panel. It is a logic-clock participant: its refresh runs in
// logic time, once per logic step (and a coarser part every 0.15 s), and it
// reads the logic only. The player's choices leave as orders (BattleOrders:
// the rate; casts through the side or general). Its touches do not swallow,
// so the touch input below sees them too. Main thread only.
//
//     CBattleUILayer* hud = CBattleUILayer::create(mode);
//     hud->setBattleLayer(root);
//     root->getRootNode()->addChild(hud, 2);
class CBattleUILayer : public vela::ui::TouchGroup, public CSyncEmbedProcessor {
public:
    static CBattleUILayer* create(unsigned int mode);
    ~CBattleUILayer() override;

    using TouchGroup::init;
    virtual bool init(unsigned int mode);
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;
    // As an ended touch: no head stays held.
    void vlTouchCancelled(vela::VLTouch* touch, vela::VLEvent* event) override;
    void syncUpdate(double step) override;
    // It steps with the clock to show the battle; a replay without a screen has none.
    bool holdsLogicState() const override { return false; }

    // The root is not retained. What depends on the level (the auto-enter
    // switch's lock, the saved automatic play, the star panel) is set up
    // here, or, in the modes that play a PVE section, which the root is
    // given after the HUD is made, by sectionGiven.
    void setBattleLayer(BattleRoot* battle);
    // The root holds the battle's section now. Called again whenever it is
    // given; the saved automatic play comes back once, the panel is made once.
    void sectionGiven();
    BattleRoot* getBattleLayer() const { return battle; }
    void setMyCitys(const std::vector<CCity*>* cities) { myCities = cities; }
    // Ends the HUD's part in the battle: the generals, the clock, the touches.
    void clearLayer();

    // Controls.
    void onClickAI(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onClickAutoEnterCity(vela::VLObject* sender, vela::ui::CheckBoxEventType type);
    void onPauseGame(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onPre100Handler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onPre75Handler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onPre50Handler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onPre25Handler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onClickEffect(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onStartAI();
    void onStartAISkill();
    void onCloseAI();
    bool isAutoEnterCityEnable() const;
    void selectSendtroopsRate(int rate);
    int getAIState() const { return aiState; }

    // Called from the battle, its scripts and the shell.
    void setPVEPauseGame();
    void updateEffectView();
    // The first boss city stays.
    void setBossCity(CCity* city);
    void moveFightingPeopleView();
    void initUIasCorpseMode();
    void hideFriendButton();
    void hideSendtroopsRateButtons();
    // Recounts the friend helps left today: the configured daily uses
    // minus the character's requests, never below 0.
    void updateFriendHelpCount();
    int getFriendHelpCount() const { return friendHelpCount; }
    // The notice's object is the count itself.
    void onChangeFightingPeople(int count);

    // The skill panel.
    void setPlayerInfo(int sex, int level, int suitLevel);
    void setGeneralInfo(CBattleGeneral* general);
    void setHeadEnterCityState(vela::ui::Widget* head, bool shown);
    void onPlayerClick(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onGeneralClick(vela::VLObject* sender, vela::ui::TouchEventType type);
    void updateSkillEffect(vela::ui::Widget* head, bool canTrigger, CSkill* skill, AngerSkill* angerSkill);
    void onSkillEffectAnimHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                  const char* movement);
    void updateMoraleValue();
    // A soldier died at a screen point: its soul flies to the morale bar.
    void soldierDeath(float x, float y);
    void onSoldierDeathActionComplete(vela::VLNode* sprite);
    void onMoraleAnimHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                             const char* movement);
    void hideAllSkill();
    void showAllSkill();
    void grayAndDisableSkillPanel(bool gray, int index);
    bool isDisableSkillGrid(int index) const;
    void setNewHanderUI();

private:
    static constexpr int kMaskTag = 1;
    static constexpr int kEffectTag = 1001;

    void setUpControls();
    void setUpRateButtons();
    void setUpForLevel();
    void restoreAIState();
    // In a story chapter: the star tracker takes the section's conditions
    // and, below section 100, the star panel stands on the count-down.
    void setUpStarPanel();
    void startAI(const char* image, int state, const char* bannerFile, const char* bannerName);
    // At (W/2, 3H/4) on the HUD; null when it cannot be made.
    vela::extension::VLArmature* addBanner(const char* file, const char* name);
    void fillStarConditions(const pb::PveMap* map);
    void setUpSkillPanel();
    void refreshSkills();
    void refreshHead(vela::ui::Widget* head, bool grey, bool canTrigger, CSkill* skill, AngerSkill* angerSkill);
    void updateCooldown(vela::VLNode* mask, float progress);
    void updateLongPressTips(double step);
    // A head is held: the player's (no general) or a general's.
    void startPress(CBattleGeneral* general, const vela::VLPoint& position);
    void clearPress();
    // Resumes a battle the scripts let skills through, then casts unless the script holds it back.
    void castIfScriptAllows(const std::string& charId, const std::string& generalId, unsigned int skillId,
                            const std::function<void()>& cast);
    void onRateHandler(int index, vela::ui::TouchEventType type);
    // The player's automatic play changes the offline battles' pace.
    void paceForAI(float interval);
    bool keepsAIState() const;
    bool skillsDisabled() const;
    bool isNewHandStory() const;
    int headCount() const { return isNewHandStory() ? 5 : 4; }
    vela::ui::Widget* generalHead(int index) const;
    vela::VLProgressTimer* makeCooldownMask(vela::ui::Widget* head);
    void setHeadShown(vela::ui::Widget* head, bool shown);
    unsigned int mode = 0;

    // The HUD's widgets.
    vela::ui::Label* peopleLabels[2] = {};
    const std::vector<CCity*>* myCities = nullptr;
    vela::VLArray* generals = nullptr;
    int aiState = 0;
    bool aiStateRestored = false;
    vela::extension::VLArmature* aiMarker = nullptr;
    vela::extension::VLArmature* aiBanner = nullptr;
    BattleRoot* battle = nullptr;
    vela::ui::Widget* pauseButton = nullptr;
    vela::ui::Button* aiButton = nullptr;
    vela::ui::CheckBox* autoEnterBox = nullptr;
    vela::ui::Widget* playerHead = nullptr;
    vela::VLProgressTimer* playerMask = nullptr;
    vela::ui::Widget* bossBarBackground = nullptr;
    vela::ui::LoadingBar* bossBar = nullptr;
    CCity* bossCity = nullptr;
    bool lowMoraleGrey = false;
    CBattleGeneral* pressedGeneral = nullptr;
    double pressTime = 0;
    bool pressing = false;
    bool tipsShown = false;
    vela::VLPoint pressPosition;
    vela::ui::Button* rateButtons[4] = {};
    vela::ui::Button* effectButton = nullptr;
    vela::ui::Widget* peoplePanel = nullptr;
    CGameTick* refreshTick = nullptr;
    CBattleStarPanel* starPanel = nullptr;  // retained
    bool disabledGrids[6] = {};
    bool touchRegistered = false;
    // Kept for a friend-help button; the HUD makes none, so nothing shows it.
    int friendHelpCount = 0;
    vela::VLNotificationSubscription peopleCount;
    ViewLayout layout;
};
