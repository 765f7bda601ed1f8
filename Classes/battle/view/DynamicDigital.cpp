/*
 * Shows a number through an atlas label and moves the shown value towards a target frame by frame.
 * create has to make the label first, as showNum prints nothing without it. setStaticDigital sets
 * shown and target together, while changing the target alone leaves update to close the gap, which
 * it does only between onEnter and onExit.
 */
#include "battle/view/DynamicDigital.h"

#include "label_nodes/VLLabelAtlas.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"

#include <cstdlib>
#include <string>

using namespace vela;

namespace {
constexpr const char* kAtlasFolder = "battleui/battle/big";
}  // namespace

bool CDynamicDigital::create(const char* charMap, const char* atlasName, unsigned int glyphWidth,
                             unsigned int glyphHeight, unsigned int, unsigned int, unsigned int startChar)
{
    VL_RETURN_FALSE_IF(charMap == nullptr || atlasName == nullptr, "a number without its atlas");
    const std::string file = std::string(kAtlasFolder) + atlasName;
    if (label == nullptr) {
        label = VLLabelAtlas::create(charMap, file.c_str(), glyphWidth, glyphHeight, startChar);
        VL_RETURN_FALSE_IF(label == nullptr, "no number atlas %s", file.c_str());
        addChild(label);
    } else {
        // A repeated call keeps the label and starts the count again from 0; the texture is
        // exchanged below.
        target = 0;
        shown = 0;
    }
    if (VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(file.c_str())) {
        label->setTexture(texture);
    }
    label->setString("");
    return true;
}

void CDynamicDigital::setStaticDigital(unsigned int value, const char* signPicture)
{
    target = value;
    shown = value;
    showNum(signPicture);
}

void CDynamicDigital::showNum(const char* signPicture)
{
    if (label == nullptr) {
        return;
    }
    VLSprite* sign = signPicture != nullptr ? VLSprite::create(signPicture) : nullptr;
    if (sign != nullptr) {
        label->addChild(sign);
    }
    label->setString(std::to_string(static_cast<int>(shown)).c_str());
    if (sign != nullptr) {
        // Done after setString, when the label has its new size. A sign 20 wide is centred at x
        // -10, so it ends where the digits begin.
        sign->setPosition(-sign->getContentSize().width / 2, label->getContentSize().height / 2);
    } else {
        label->setPosition(labelPosition);
    }
}

void CDynamicDigital::update(float)
{
    // Taken in signed 64 bits because an unsigned subtraction would wrap when counting down:
    // target 5 and shown 20 give -15.
    const long long difference = static_cast<long long>(target) - static_cast<long long>(shown);
    // From 0 towards 100 the steps are 10, 9, 8 and so on, showing 10, 19, 27. The division would
    // give 0 for a gap below 10, so small gaps move by one instead. The pace depends on frames,
    // not on elapsed time.
    if (std::llabs(difference) > 10) {
        shown = static_cast<unsigned int>(static_cast<long long>(shown) + difference / 10);
    } else if (difference == 0) {
        shown = target;
    } else {
        shown = difference > 0 ? shown + 1 : shown - 1;
    }
    showNum(nullptr);
}

void CDynamicDigital::setScale(float given)
{
    scale = given;
    if (label != nullptr) {
        label->setScale(given * baseScale);
    }
}

void CDynamicDigital::onEnter()
{
    VLNode::onEnter();
    scheduleUpdate();
}

void CDynamicDigital::onExit()
{
    unscheduleUpdate();
    VLNode::onExit();
}
