/*
 * Draws the drag line with two child sprites that share one start point, length and rotation.
 * start opens a drag, updateTarget measures from the origin to the finger, and the scheduled
 * update picks the sprite to show and stretches it, so a new target is seen with the next update.
 * stop hides both and clears the measures.
 */
#include "battle/view/OperateArrow.h"

#include "battle/script/BattleLuaManager.h"
#include "platform/VLGL.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTexture2D.h"

#include <cmath>

using vela::VLPoint;
using vela::VLSprite;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

VLSprite* line(const char* file)
{
    VLSprite* sprite = VLSprite::create(file);
    if (sprite != nullptr) {
        // The corner anchor is the point the sprite turns about, so the line's near end stays on
        // the origin.
        sprite->setAnchorPoint(VLPoint(0, 0));
        sprite->setVisible(false);
    }
    return sprite;
}

}  // namespace

bool COperateArrow::init(float x, float y)
{
    if (!VLNode::init()) {
        return false;
    }
    origin = VLPoint(x, y);
    setPosition(origin);
    selectLine = line("battleui/battle/select_line.png");
    unselectLine = line("battleui/battle/unselect_line.png");
    for (VLSprite* sprite : {selectLine, unselectLine}) {
        if (sprite != nullptr) {
            addChild(sprite);
        }
    }
    scheduleUpdate();
    return true;
}

void COperateArrow::start(int mapCityId, float x, float y)
{
    // The sign test comes first, as the cast would turn -1 into a huge id; a true answer lets the
    // drag begin.
    if (mapCityId < 0 || selectLine == nullptr ||
        !CBattleLuaManager::sharedManager()->isCanNotSendtroop(static_cast<unsigned int>(mapCityId))) {
        return;
    }
    dragging = true;
    updateTarget(x, y);
}

void COperateArrow::updateTarget(float x, float y)
{
    if (!dragging) {
        return;
    }
    target = VLPoint(x, y);
    length = std::hypot(origin.x - x, origin.y - y);
    // A finger 100 to the right gives atan2(-100, 0), which is -90 degrees; adding 90 makes 0, the
    // picture's own direction.
    const float rotation = std::atan2(origin.x - x, origin.y - y) * kDegreesPerRadian + 90;
    for (VLSprite* sprite : {selectLine, unselectLine}) {
        if (sprite != nullptr) {
            sprite->setRotation(rotation);
        }
    }
}

void COperateArrow::update(float)
{
    if (!dragging || selectLine == nullptr) {
        return;
    }
    VLSprite* shown = validTarget ? selectLine : unselectLine;
    VLSprite* hidden = validTarget ? unselectLine : selectLine;
    // Done before the null test below, so the other line goes away even when there is none to show
    // instead.
    if (hidden != nullptr) {
        hidden->setVisible(false);
    }
    if (shown == nullptr) {
        return;  // no unselect texture: no line over that target
    }
    shown->setVisible(true);
    // A rect wider than the texture tiles only with GL_REPEAT: a length of 300 asks for 300 by 16.
    shown->setTextureRect(vela::VLRect(0, 0, length, kLineHeight));
    vela::vlTexParams repeat = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    shown->getTexture()->setTexParameters(&repeat);
}

void COperateArrow::stop()
{
    dragging = false;
    for (VLSprite* sprite : {selectLine, unselectLine}) {
        if (sprite != nullptr) {
            sprite->setVisible(false);
            sprite->setTextureRect(vela::VLRect(0, 0, 0, 0));
        }
    }
    length = 0;
    target = origin;
}
