/*
 * Shows one head of the settlement: picture, quality border, level, experience gained and a
 * progress bar. The setters hand numbers to two tweens, whose callbacks write them to the label
 * and the bar, so a value may show only gradually. The listeners are attached while the cell is on
 * the scene and removed when it leaves. A gain over several levels is played by a repeating timer
 * that fills the bar once per level.
 */
#include "view/settlement/HeadCell.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"
#include "manager/ViewManager.h"
#include "view/common/PlayedArmature.h"

#include <string>

using namespace vela;

namespace {

constexpr int kExpSeconds = 8;
constexpr int kProgressSeconds = 1;
// Equal to the progress tween's time, so each timer step finds the bar's run to full finished.
constexpr float kFillSeconds = 1.0f;
constexpr int kFontSize = 20;

ui::ImageView* imageAt(const char* file, const VLPoint& at, ui::Widget* parent)
{
    ui::ImageView* image = ui::ImageView::create();
    image->loadTexture(file);
    image->setPosition(at);
    parent->addChild(image);
    return image;
}

ui::Label* labelAt(const VLPoint& at, const VLPoint& anchor, const vlColor3B& colour, ui::Widget* parent)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(kFontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

}  // namespace

HeadCell::~HeadCell()
{
    // Either tween is null when init failed early. The listeners go before the release because
    // their callbacks hold this cell.
    for (BaseTweenNumericIndicatorDelegate* tween : {expTween, progressTween}) {
        if (tween) {
            tween->removeEventListener();
            tween->release();
        }
    }
}

bool HeadCell::init()
{
    if (!Widget::init()) {
        return false;
    }
    grid = imageAt("ui/common/grid2/head_grid.png", VLPointZero, this);
    quality = imageAt("ui/common/grid2/quality1_grid_border_big.png", VLPointZero, this);
    // Reads the grid's size, so the grid must be made before this.
    fitQualityToGrid();
    avatar = imageAt("Common/boy_avatar.png", VLPoint(0, 8), this);
    // Sits at the same point as expBackground, so only one of the two may be visible;
    // showMaxLevelFlag swaps them.
    maxFlag = imageAt("ui/battle_settlement_view/max_level_flag.png", VLPoint(0, -118), this);
    maxFlag->setVisible(false);
    const VLPoint levelAnchor(1, 0.5f);
    // Added before the white label and one point off it, so that it lies beneath as a shadow.
    levelShadow = labelAt(VLPoint(61, 47), levelAnchor, vlc3(0, 0, 0), this);
    level = labelAt(VLPoint(60, 48), levelAnchor, vlc3(255, 255, 255), this);
    expBackground = imageAt("ui/battle_settlement_view/exp_base.png", VLPoint(0, -118), this);
    imageAt("ui/common/ico2/exp.png", VLPoint(-56, 0), expBackground);
    imageAt("ui/battle_settlement_view/plus_flag.png", VLPoint(-23, 0), expBackground);
    exp = labelAt(VLPoint(-4, 0), VLPoint(0, 0.5f), vlc3(246, 247, 2), expBackground);
    ui::ImageView* barBase = imageAt("ui/battle_settlement_view/progress_bar_base.png", VLPoint(0, -84), this);
    bar = ui::LoadingBar::create();
    bar->loadTexture("ui/battle_settlement_view/progress_inner_bar.png");
    bar->setPercent(0);
    barBase->addChild(bar);
    expTween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenExp(number); }, kExpSeconds, nullptr);
    progressTween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenProgress(number); }, kProgressSeconds, nullptr);
    // The callbacks write to exp and bar, so the first numbers are set only after both exist.
    expTween->setNumber(0);
    progressTween->setNumber(0);
    return true;
}

void HeadCell::onEnter()
{
    Widget::onEnter();
    expTween->addEventListener(
        this, [this](int number) { onTweenExp(number); }, kExpSeconds, nullptr);
    progressTween->addEventListener(
        this, [this](int number) { onTweenProgress(number); }, kProgressSeconds, nullptr);
}

void HeadCell::onExit()
{
    expTween->removeEventListener();
    progressTween->removeEventListener();
    // The fill timer would otherwise go on changing a cell that has left the scene.
    unschedule("onLevelUpFill");
    Widget::onExit();
}

void HeadCell::setLevel(int value)
{
    const std::string text = "LV." + std::to_string(value);
    level->setText(text);
    levelShadow->setText(text);
}

void HeadCell::setExp(int value)
{
    expTween->setNumber(value);
}

void HeadCell::setQuality(int value)
{
    quality->loadTexture(("ui/common/grid2/quality" + std::to_string(value) + "_grid_border_big.png").c_str());
    fitQualityToGrid();
}

void HeadCell::fitQualityToGrid()
{
    // The border frames the head's grid whatever its picture's size, so heads side by side stay apart.
    ViewManager::autoFit(quality, grid->getContentSize());
}

void HeadCell::setAvatar(const char* file, VLSize size)
{
    avatar->loadTexture(file);
    // Fitting comes after loading, since the new picture may have another size.
    ViewManager::autoFit(avatar, size);
}

void HeadCell::setProgress(float fraction, bool skipTween)
{
    // The skip flag is set on every call, so one jump does not turn later runs into jumps. The
    // fraction becomes a whole percent, cut down: 0.756 gives 75.
    progressTween->skipTween(skipTween);
    progressTween->setNumber(static_cast<int>(fraction * 100));
}

int HeadCell::getTargetPercent() const
{
    return progressTween->getCurrentNumber();
}

// With a count of 2 the bar fills, plays a level-up and empties after 1 s, does so again after 2
// s, and then runs to the final percent.
void HeadCell::setProgressWithLevelUps(float fraction, int count)
{
    setProgress(0, true);
    setProgress(1, false);
    fillsLeft = count;
    finalPercent = static_cast<int>(fraction * 100);
    schedule([this](float dt) { onLevelUpFill(dt); }, kFillSeconds, "onLevelUpFill");
}

void HeadCell::onLevelUpFill(float)
{
    --fillsLeft;
    showLevelUpAnimation();
    setProgress(0, true);
    if (fillsLeft > 0) {
        setProgress(1, false);
        return;
    }
    unschedule("onLevelUpFill");
    // The jump to zero above left skipping on, so it is turned off to let the last run be seen.
    progressTween->skipTween(false);
    progressTween->setNumber(finalPercent);
}

void HeadCell::showLevelUpAnimation()
{
    if (extension::VLArmature* armature = playedArmature(kLevelUpFile, "shengjiyemian")) {
        armature->setPosition(VLPoint(0, -56));
        addNode(armature);
        ++levelUps;
    }
}

void HeadCell::showMaxLevelFlag()
{
    expBackground->setVisible(false);
    maxFlag->setVisible(true);
}

void HeadCell::onTweenExp(int value)
{
    exp->setText(std::to_string(value));
}

void HeadCell::onTweenProgress(int percent)
{
    // Numbers outside 0 to 100 are dropped, and the bar keeps its last valid percent.
    if (percent >= 0 && percent <= 100) {
        bar->setPercent(percent);
    }
}
