#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "pb/login.pb.h"

namespace pb {
class AvatarInfo;
class GoodsTemplateDef;
}  // namespace pb
class CharacterAvatarDecorator;

// 0: the whole figure with all ten layers; 1: the head, without the
// background, back-trinket, clothes and foreground layers.
enum AvatarMode { AVATAR_MODE_FIGURE = 0, AVATAR_MODE_HEAD = 1 };

// The layered picture of the player's character: a fixed stack of layers
// (background, back trinket, face base, expression, hair, clothes, front
// hair, hat, face trinket, foreground, later over earlier), each showing
// the gender's default or a worn fashion piece. A hat may hide the face
// trinket or ask for the hair's second picture. Set the gender first, then
// the record. Main thread only.
//
//     CharacterAvatarCore* avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
//     avatar->setCharacterGender(pb::BOY);
//     avatar->setCharacterAvatarInfo(&record);
class CharacterAvatarCore : public vela::VLNodeRGBA {
public:
    // Slot ids, the goods templates' secondTypeId of the fashion kind.
    static constexpr int kHat = 1001;
    static constexpr int kHair = 1002;
    static constexpr int kClothes = 1003;
    static constexpr int kFaceTrinket = 1004;
    static constexpr int kBackground = 1005;
    static constexpr int kForeground = 1006;
    static constexpr int kBackTrinket = 1007;
    static constexpr int kFaceExpression = 1008;

    static CharacterAvatarCore* create(AvatarMode mode);
    ~CharacterAvatarCore() override;
    using vela::VLNodeRGBA::init;
    virtual bool init(AvatarMode mode);

    void setCharacterGender(int gender);
    // Values other than 1 and 2 only clear the layers.
    void showDefaultFashion(int gender);
    // Null restores every default.
    void setCharacterAvatarInfo(const pb::AvatarInfo* info);
    void showFashion(pb::GoodsTemplateDef* fashion);
    void hideFashion(int slotId);
    // Slot 0: every slot.
    void restoreDefaultFashion(int slotId);
    void collocateFashion(pb::GoodsTemplateDef* fashion);
    void showFrontHair(pb::GoodsTemplateDef* hair);
    void clearAllDecorator();
    static bool isHideFaceDecorator(pb::GoodsTemplateDef* hat);
    static bool isUseSecondHeadWear(pb::GoodsTemplateDef* hat);

    // Passes the opacity on to every layer; while disabled only 0 and 255 do.
    void setOpacity(uint8_t opacity) override;
    void setCanSetOpacity(bool enabled) { opacityEnabled = enabled; }

    // The layer of a slot, the face base's for 0; null when the mode has none.
    CharacterAvatarDecorator* layerOf(int slotId) const;
    CharacterAvatarDecorator* frontHairLayer() const { return frontHair; }

private:
    CharacterAvatarDecorator* addLayer(bool exists);
    void showDefaultHair();
    void showExpression();
    void showDefaultClothes();
    bool male() const { return gender == pb::BOY; }
    vela::VLNodeRGBA* expressionArmature(bool male);

    CharacterAvatarDecorator* background = nullptr;
    CharacterAvatarDecorator* backTrinket = nullptr;
    CharacterAvatarDecorator* faceBase = nullptr;
    CharacterAvatarDecorator* expression = nullptr;
    CharacterAvatarDecorator* hair = nullptr;
    CharacterAvatarDecorator* clothes = nullptr;
    CharacterAvatarDecorator* frontHair = nullptr;
    CharacterAvatarDecorator* hat = nullptr;
    CharacterAvatarDecorator* faceTrinket = nullptr;
    CharacterAvatarDecorator* foreground = nullptr;
    vela::VLNodeRGBA* maleExpression = nullptr;    // retained
    vela::VLNodeRGBA* femaleExpression = nullptr;  // retained
    bool useSecondHair = false;
    bool hideFaceTrinket = false;
    bool opacityEnabled = true;
    int gender = 0;  // unset
    AvatarMode mode = AVATAR_MODE_FIGURE;
};
