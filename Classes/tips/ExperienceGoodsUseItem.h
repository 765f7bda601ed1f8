#pragma once

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

class BaseTweenNumericIndicatorDelegate;
namespace vela::ui {
class ImageView;
class Label;
class LoadingBar;
}  // namespace vela::ui

// One general's card in the experience goods use view: head, name, level,
// stars, quality frame, type flag, battle or aide mark, and an experience
// bar that counts to each percentage set, playing the level-up animation
// when the bar wraps round. The view fills it; it keeps the general's id,
// not the model's record. Main thread only.
class ExperienceGoodsUseItem : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/experience_goods_use_item.json";
    static constexpr int kTopLevel = 60;
    static constexpr const char* kLevelUpFile = "Animation/shengjiyemian/shengjiyemian.ExportJson";
    static constexpr const char* kLevelUpArmature = "shengjiyemian";

    static ExperienceGoodsUseItem* create() { return vela::vlCreate<ExperienceGoodsUseItem>(); }
    ~ExperienceGoodsUseItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The general the card shows, by id; empty for none.
    void setGeneralId(const std::string& id) { generalId = id; }
    const std::string& getGeneralId() const { return generalId; }

    void setAvatar(const char* file);
    void setFlag(const char* file);
    void setName(const char* text);
    void setLevel(int level);
    void setProgress(int percent);
    void setStar(int stars);
    void setQuality(int quality);
    void setBattleState(bool shown, bool aide);
    void showLevelUpAnimation();
    void grayHeadIcon();

    void onTweenProgress(int value);
    void onAnimationMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                         const char* movement);

    vela::ui::LoadingBar* getProgressBar() const { return progressBar; }
    int getLevelUpAnimationCount() const { return levelUpAnimations; }

private:
    int shownLevel() const;

    ViewLayout layout;
    std::string generalId;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    vela::ui::ImageView* avatar = nullptr;
    vela::ui::ImageView* flag = nullptr;
    vela::ui::ImageView* star = nullptr;
    vela::ui::LoadingBar* progressBar = nullptr;
    vela::ui::ImageView* qualityFrame = nullptr;
    vela::ui::ImageView* battle = nullptr;
    BaseTweenNumericIndicatorDelegate* tween = nullptr;  // owned
    int levelUpAnimations = 0;
};
