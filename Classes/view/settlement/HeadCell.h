#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

class BaseTweenNumericIndicatorDelegate;
namespace vela::ui {
class ImageView;
class Label;
class LoadingBar;
}  // namespace vela::ui

// One portrait of the battle settlement (the character's or a general's):
// quality frame, level, the experience gained counting up over 8 s and the
// level bar tweening over 1 s, with a level-up armature for each level
// gained. The cell owns its two tweens. Main thread only.
class HeadCell : public vela::ui::Widget {
public:
    static constexpr const char* kLevelUpFile = "Animation/shengjiyemian/shengjiyemian.ExportJson";

    static HeadCell* create() { return vela::vlCreate<HeadCell>(); }
    ~HeadCell() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setLevel(int level);
    void setExp(int exp);
    void setQuality(int quality);
    void setAvatar(const char* file, vela::VLSize size);
    // The bar to the fraction (0 to 1), at once when `skipTween`.
    void setProgress(float fraction, bool skipTween);
    // The bar fills `levelUps` times, one level-up armature a second, then
    // settles at the fraction.
    void setProgressWithLevelUps(float fraction, int levelUps);
    void showLevelUpAnimation();
    void showMaxLevelFlag();

    void onTweenExp(int exp);
    void onTweenProgress(int percent);
    void onLevelUpFill(float dt);

    vela::ui::LoadingBar* progressBar() const { return bar; }
    vela::ui::Label* levelLabel() const { return level; }
    vela::ui::ImageView* maxLevelFlag() const { return maxFlag; }
    vela::ui::ImageView* expBase() const { return expBackground; }
    int levelUpsShown() const { return levelUps; }
    // The percent the bar tweens to last.
    int getTargetPercent() const;

private:
    void fitQualityToGrid();

    vela::ui::ImageView* grid = nullptr;
    vela::ui::ImageView* avatar = nullptr;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::ImageView* maxFlag = nullptr;
    vela::ui::ImageView* expBackground = nullptr;
    vela::ui::Label* level = nullptr;
    vela::ui::Label* levelShadow = nullptr;
    vela::ui::Label* exp = nullptr;
    vela::ui::LoadingBar* bar = nullptr;
    int fillsLeft = 0;
    int finalPercent = 0;
    int levelUps = 0;
    BaseTweenNumericIndicatorDelegate* expTween = nullptr;       // owned
    BaseTweenNumericIndicatorDelegate* progressTween = nullptr;  // owned
};
