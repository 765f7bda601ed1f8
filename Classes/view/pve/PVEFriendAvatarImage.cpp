/*
 * Assembles a friend's figure from layers: the body, the frame above it, then the default head and
 * the URL picture inside the frame. Only the frame is required, since both heads hang on it; any
 * other part that fails to load is left out.
 */
#include "view/pve/PVEFriendAvatarImage.h"

#include "model/data/PlayerInfoData.h"
#include "sprite_nodes/VLSprite.h"
#include "view/common/CUrlImage.h"

using namespace vela;

namespace {

constexpr int kBoy = 1;
constexpr int kGirl = 2;
constexpr float kHeadSize = 80;
const VLPoint kHeadAt(50, 69);

}  // namespace

PVEFriendAvatarImage* PVEFriendAvatarImage::create(const char* uid, const char* pictureAddress, int sex)
{
    auto* avatar = new PVEFriendAvatarImage();
    if (avatar->init(uid, pictureAddress, sex)) {
        avatar->autorelease();
        return avatar;
    }
    delete avatar;
    return nullptr;
}

bool PVEFriendAvatarImage::init(const char* uid, const char* pictureAddress, int sex)
{
    if (!VLNode::init()) {
        return false;
    }
    // A sex that is neither 1 nor 2 gets no body, while addDefaultHead still gives it the boy's
    // head.
    const char* body = sex == kBoy ? "Common/avatar_boy.png" : sex == kGirl ? "Common/avatar_girl.png" : nullptr;
    if (body) {
        if (VLSprite* figure = VLSprite::create(body)) {
            addChild(figure);
        }
    }
    frame = VLSprite::create("ui/common/grid/head_grid.png");
    if (!frame) {
        return false;
    }
    frame->setPosition(VLPoint(0, 165));
    addChild(frame);
    addDefaultHead(sex);
    // Added after the default head at the same place and size, so the fetched picture covers it.
    if (CUrlImage* head = CUrlImage::create(uid, pictureAddress, kHeadSize, kHeadSize)) {
        head->setPosition(kHeadAt);
        frame->addChild(head);
    }
    return true;
}

void PVEFriendAvatarImage::addDefaultHead(int sex)
{
    VLSprite* head = VLSprite::create(PlayerInfoData::getCharacterGenderHeadIcon(sex == kGirl ? pb::GIRL : pb::BOY));
    if (!head) {
        return;
    }
    const VLSize size = head->getContentSize();
    // Guards the divisions below. Each axis is scaled by itself, so a 160 by 100 picture gets 0.5
    // and 0.8 and fills the 80 by 80 square.
    if (size.width > 0 && size.height > 0) {
        head->setScaleX(kHeadSize / size.width);
        head->setScaleY(kHeadSize / size.height);
    }
    head->setPosition(kHeadAt);
    frame->addChild(head);
    fallback = head;
}
