#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "manager/WealthSeams.h"
#include "support/VLNotificationSubscription.h"

#include <string>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// What a tap on a general's head tells the formation panel: the general,
// where the touch left the head, and the head's position summed over it and
// its four nearest ancestors (zero when it has fewer), where its flight to a
// war slot starts.
class TouchGeneralIcoNotification : public vela::VLObject {
public:
    static TouchGeneralIcoNotification* create() { return vela::vlCreate<TouchGeneralIcoNotification>(); }
    virtual bool init() { return true; }

    std::string generalId;
    vela::VLPoint touchEnd;
    vela::VLPoint headPosition;
};

// One general's head in the formation panel (the list, the war slots) or the
// character's own (an empty general id): portrait, quality frame, type icon,
// level, stars and the at-war and aide marks. A tap shorter than 0.6 s posts
// "FormationTouchGeneralIco"; a longer press shows the general's skill in a
// tip until the touch ends. An aide asks first whether to leave his post
// (except in the arena's defending squad). In street rush a garrison
// general is grey and takes no taps. Main thread only.
class FormationHeadIco : public vela::ui::Widget {
public:
    static constexpr float kTipPressSeconds = 0.6f;
    static constexpr float kPressTick = 0.1f;
    static constexpr int kGuideTag = 12121;
    static constexpr const char* kGuideFile = "battle/studio_anim/chapter1/shouzhi.ExportJson";

    static FormationHeadIco* create() { return vela::vlCreate<FormationHeadIco>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setBattleMode(int mode) { battleMode = mode; }
    const std::string& getGenearlId() const { return generalId; }
    bool isCharacterIco() const { return generalId.empty(); }
    // Shows the general (an empty id: the character); a general or template
    // that cannot be found changes nothing but the id.
    void setGeneral(const char* id);
    void setIsWar(bool atWar);
    void setIsAide(bool aide);
    void setLevel(int level);
    // 0 hides the stars, 1 to 5 show that many.
    void setStarLevel(int stars);
    void setHead(const char* file);
    void setQuality(int quality);
    // 0 the character, 1 to 3 the general types.
    void setHeadType(int type);
    // The guide's finger on this head, one per parent widget.
    void showGuideAnim();
    void hideGuideAnim();

    void onTouchHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void updateTouchTime(float dt);
    void onAIdeGoBattle(ConfirmBoxResultType result);
    void updateAideInfo();

    int getPendingAidePos() const { return pendingAidePos; }

private:
    void askAideQuestion();
    void postTap();

    ViewLayout layout;
    vela::ui::ImageView* touchImage = nullptr;
    vela::ui::ImageView* headImage = nullptr;
    vela::ui::ImageView* qualityImage = nullptr;
    vela::ui::ImageView* typeImage = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    vela::ui::Label* levelShadow = nullptr;
    vela::ui::ImageView* starImage = nullptr;
    vela::ui::ImageView* warMark = nullptr;
    vela::ui::ImageView* aideMark = nullptr;
    vela::ui::ImageView* touchedImage = nullptr;
    int pendingAidePos = 0;
    float touchTime = 0;
    std::string generalId;
    std::string aideOwnerId;
    int templateId = 0;
    int battleMode = 0;
    vela::VLNotificationSubscription aideUpdates;
};

// A row of the formation panel's general list: five hidden heads (tags 0 to
// 4) at x -350 to 350, shown as generals are set on them.
class FormationHeadGroup : public vela::ui::Widget {
public:
    static constexpr int kHeads = 5;
    static constexpr float kHeadSpacing = 175;

    static FormationHeadGroup* create() { return vela::vlCreate<FormationHeadGroup>(); }
    bool init() override;
    void onExit() override;

    void setBattleMode(int mode) { battleMode = mode; }
    FormationHeadIco* getHead(int index);
    // Head `index` shows the general, marked at war as the line-up stands; null when there is no such head.
    FormationHeadIco* setHead(const char* id, int index);

private:
    int battleMode = 0;
};
