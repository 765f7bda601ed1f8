/*
 * Draws a character as a stack of decorator layers, one for each kind of clothing or ornament,
 * with default pieces where nothing is worn. Setting the gender clears the stack and puts on that
 * gender's defaults; an avatar record then replaces them piece by piece through showFashion and
 * hideFashion. Hat and hair depend on each other: collocateFashion reads the hat's properties into
 * useSecondHair and hideFaceTrinket, and must run before the hair is drawn. In head mode the
 * background, back trinket, clothes and foreground layers do not exist, and their pointers are
 * null.
 */
#include "view/avatar/CharacterAvatarCore.h"

#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "utils/StringUtils.h"
#include "view/avatar/CharacterAvatarDecorator.h"

#include <string>

using namespace vela;

namespace {

// The debug log's interval mark around applying a record.
constexpr const char* kAvatarRecordTiming = "CharacterAvatarCore::setCharacterAvatarInfo";
constexpr const char* kFaceBase = "avatar/general/face_base";
// The default hair is named without a suffix; showDefaultHair adds "2" to it for the variant that
// goes with certain hats.
constexpr const char* kMaleHair = "avatar/male/hair/pengsongzongfa";
constexpr const char* kFemaleHair = "avatar/female/hair/wenjingnvhai";
constexpr const char* kMaleClothes = "avatar/male/clothes/lilingjiake";
constexpr const char* kFemaleClothes = "avatar/female/clothes/jicheshaonv";
constexpr const char* kMaleExpression = "avatar/male/faceexpression/hupose";
constexpr const char* kFemaleExpression = "avatar/female/faceexpression/ruoyousuosi";

VLPoint expressionOffset(bool male)
{
    return male ? VLPoint(0, 0) : VLPoint(0, -2);
}

// A worn piece of the record: its resource name, template id, begin date and valid days.
struct WornPiece {
    int slot;
    // A reference into the avatar record, not a copy, so a WornPiece must not outlive the record
    // it was filled from.
    const std::string& resource;
    int templateId;
    int64_t beginDate;
    int validDays;
};

}  // namespace

CharacterAvatarCore* CharacterAvatarCore::create(AvatarMode mode)
{
    // The new avatar is autoreleased when init succeeds, so a caller that keeps it must retain it
    // or add it to a parent.
    auto* avatar = new CharacterAvatarCore();
    return vlAutoreleasedIfInit(avatar, avatar->init(mode));
}

CharacterAvatarCore::~CharacterAvatarCore()
{
    // Balances the retain in expressionArmature. Either pointer is null when that gender's default
    // expression was never needed. The layers need no release here, as they are children of this
    // node.
    if (maleExpression) {
        maleExpression->release();
    }
    if (femaleExpression) {
        femaleExpression->release();
    }
}

CharacterAvatarDecorator* CharacterAvatarCore::addLayer(bool exists)
{
    // A layer this mode does not have comes back as null, the same as one that could not be
    // created; init tells the two apart.
    CharacterAvatarDecorator* layer = exists ? CharacterAvatarDecorator::create() : nullptr;
    if (layer) {
        addChild(layer);
    }
    return layer;
}

bool CharacterAvatarCore::init(AvatarMode mode)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    this->mode = mode;
    opacityEnabled = true;
    const bool figure = mode == AVATAR_MODE_FIGURE;
    // The order of these calls is the drawing order, from back to front: each layer covers the
    // ones added before it. Hence the front hair comes after the clothes, and the hat after both
    // hair layers.
    background = addLayer(figure);
    backTrinket = addLayer(figure);
    faceBase = addLayer(true);
    expression = addLayer(true);
    hair = addLayer(true);
    clothes = addLayer(figure);
    frontHair = addLayer(true);
    hat = addLayer(true);
    faceTrinket = addLayer(true);
    foreground = addLayer(figure);
    // Only the six layers that both modes have are checked. The other four are null in head mode
    // by design, so null there is no failure and later code has to allow for it.
    if (!faceBase || !expression || !hair || !frontHair || !hat || !faceTrinket) {
        return false;
    }
    faceBase->showFashion(CharacterAvatarDecorator::imageOf(kFaceBase, true));
    useSecondHair = false;
    hideFaceTrinket = false;
    // These are the slots whose pieces showFashion passes on with true as the second argument. Two
    // of the three backdrop layers and the back trinket are null in head mode, hence the check.
    for (CharacterAvatarDecorator* animated : {background, backTrinket, expression, foreground}) {
        if (animated) {
            animated->setScale(2.0f);
        }
    }
    return true;
}

CharacterAvatarDecorator* CharacterAvatarCore::layerOf(int slotId) const
{
    // Slot 0 stands for the bare face. The result is null for an unknown slot and for a
    // figure-only slot in head mode. The front hair has no slot of its own, as it follows the
    // hair.
    switch (slotId) {
    case 0:
        return faceBase;
    case kHat:
        return hat;
    case kHair:
        return hair;
    case kClothes:
        return clothes;
    case kFaceTrinket:
        return faceTrinket;
    case kBackground:
        return background;
    case kForeground:
        return foreground;
    case kBackTrinket:
        return backTrinket;
    case kFaceExpression:
        return expression;
    default:
        return nullptr;
    }
}

void CharacterAvatarCore::setCharacterGender(int gender)
{
    this->gender = gender;
    // This clears all worn pieces, so the gender has to be set before the avatar record is
    // applied, not after.
    showDefaultFashion(gender);
}

void CharacterAvatarCore::showDefaultFashion(int shownGender)
{
    clearAllDecorator();
    // For any other gender value the layers stay cleared and only the bare face is left, since
    // clearAllDecorator does not touch it.
    if (shownGender != pb::BOY && shownGender != pb::GIRL) {
        return;
    }
    const bool boy = shownGender == pb::BOY;
    if (clothes) {
        clothes->showFashion(CharacterAvatarDecorator::imageOf(boy ? kMaleClothes : kFemaleClothes, true));
    }
    expression->showFashion(expressionArmature(boy), expressionOffset(boy));
    hair->showFashion(CharacterAvatarDecorator::imageOf(boy ? kMaleHair : kFemaleHair, true));
    showFrontHair(nullptr);
}

VLNodeRGBA* CharacterAvatarCore::expressionArmature(bool boy)
{
    // A reference to the member, so the assignment below stores the new armature for the next
    // call. The extra retain keeps it alive while another expression is worn and the layer has let
    // go of it. When creation fails the member stays null and the next call tries again.
    VLNodeRGBA*& kept = boy ? maleExpression : femaleExpression;
    if (!kept) {
        kept = CharacterAvatarDecorator::armatureOf(boy ? kMaleExpression : kFemaleExpression);
        if (kept) {
            kept->retain();
            CharacterAvatarDecorator::playAfter(this, kept, boy ? 0.08f : 0.04f);
        }
    }
    return kept;
}

void CharacterAvatarCore::setCharacterAvatarInfo(const pb::AvatarInfo* info)
{
    if (!info) {
        // Slot 0 restores the whole figure: without a record the avatar wears the defaults of its
        // current gender.
        restoreDefaultFashion(0);
        return;
    }
    LogManager::instance()->recordStartTimeStamp(kAvatarRecordTiming);
    // The hat stands before the hair on purpose: applying the hair looks at the hat already worn
    // to choose between the two hair variants.
    const WornPiece pieces[] = {
        {kHat, info->hat(), info->hattemplateid(), info->hatbegindate(), info->hatvaliddays()},
        {kHair, info->hair(), info->hairtemplateid(), info->hairbegindate(), info->hairvaliddays()},
        {kFaceExpression, info->faceexpression(), info->faceexpressiontemplateid(), info->faceexpressionbegindate(),
         info->faceexpressionvaliddays()},
        {kFaceTrinket, info->facetrinket(), info->facetrinkettemplateid(), info->facetrinketbegindate(),
         info->facetrinketvaliddays()},
        {kClothes, info->clothes(), info->clothestemplateid(), info->clothesbegindate(), info->clothesvaliddays()},
        {kBackTrinket, info->backtrinket(), info->backtrinkettemplateid(), info->backtrinketbegindate(),
         info->backtrinketvaliddays()},
        {kBackground, info->background(), info->backgroundtemplateid(), info->backgroundbegindate(),
         info->backgroundvaliddays()},
        {kForeground, info->foreground(), info->foregroundtemplateid(), info->foregroundbegindate(),
         info->foregroundvaliddays()},
    };
    for (const WornPiece& piece : pieces) {
        // An empty name means nothing is worn there, and the slot goes back to its default. An
        // expired piece is neither shown nor hidden: the slot keeps what it was showing.
        if (piece.resource.empty()) {
            hideFashion(piece.slot);
        } else if (!GoodsData::isExpired(static_cast<double>(piece.beginDate), piece.validDays)) {
            showFashion(GoodsData::getInstance()->getGoodsTemplate(piece.templateId));
        }
    }
    LogManager::instance()->recordEndTimeStamp(kAvatarRecordTiming);
}

void CharacterAvatarCore::showFashion(pb::GoodsTemplateDef* fashion)
{
    // A template id without an entry in the goods table ends up here as null and changes nothing.
    if (!fashion) {
        return;
    }
    const bool figure = mode != AVATAR_MODE_HEAD;
    switch (fashion->secondtypeid()) {
    case kHat:
        // Must come first, because the redraw of the hair below uses the useSecondHair this sets.
        // Hair without a template is the default one, which was put on as a plain picture and has
        // to be rebuilt from its path.
        collocateFashion(fashion);
        if (hair->isUsing()) {
            if (!hair->getFashionInfo()) {
                showDefaultHair();
            } else {
                hair->showFashion(hair->getFashionInfo(), false, useSecondHair);
            }
        }
        hat->showFashion(fashion, false, false);
        break;
    case kHair:
        // For hair this consults the hat being worn, so new hair put on under such a hat appears
        // in its second variant straight away.
        collocateFashion(fashion);
        hair->showFashion(fashion, false, useSecondHair);
        showFrontHair(fashion);
        break;
    case kClothes:
        if (figure) {
            clothes->showFashion(fashion, false, false);
        }
        break;
    case kFaceTrinket:
        faceTrinket->showFashion(fashion, false, false);
        break;
    case kBackground:
    case kForeground:
    case kBackTrinket:
        if (figure) {
            layerOf(fashion->secondtypeid())->showFashion(fashion, true, false);
        }
        break;
    case kFaceExpression:
        expression->showFashion(fashion, true, false);
        break;
    default:
        break;
    }
}

void CharacterAvatarCore::hideFashion(int slotId)
{
    // Hats, face trinkets and backdrops have no default, so clearing them is all there is to do,
    // and restoreDefaultFashion ignores them. Hair, clothes and expression skip this switch
    // because restoreDefaultFashion clears them itself.
    switch (slotId) {
    case kHat:
    case kFaceTrinket:
        layerOf(slotId)->clearDecorator();
        break;
    case kBackground:
    case kForeground:
    case kBackTrinket:
        if (mode == AVATAR_MODE_HEAD) {
            return;
        }
        layerOf(slotId)->clearDecorator();
        break;
    default:
        break;
    }
    restoreDefaultFashion(slotId);
}

void CharacterAvatarCore::showDefaultHair()
{
    std::string path = male() ? kMaleHair : kFemaleHair;
    // With the flag set, the male path becomes "avatar/male/hair/pengsongzongfa2".
    if (useSecondHair) {
        path += "2";
    }
    hair->showFashion(CharacterAvatarDecorator::imageOf(path, true));
}

void CharacterAvatarCore::restoreDefaultFashion(int slotId)
{
    switch (slotId) {
    case 0:
        setCharacterGender(gender);
        break;
    case kHair:
        hair->clearDecorator();
        // The variant is settled before showDefaultHair reads it: from the hat if one is worn,
        // else the plain one.
        if (hat->isUsing()) {
            collocateFashion(hat->getFashionInfo());
        } else {
            useSecondHair = false;
        }
        showDefaultHair();
        showFrontHair(nullptr);
        break;
    case kFaceExpression:
        expression->clearDecorator();
        expression->showFashion(expressionArmature(male()), expressionOffset(male()));
        break;
    case kClothes:
        if (clothes) {
            clothes->clearDecorator();
            clothes->showFashion(CharacterAvatarDecorator::imageOf(male() ? kMaleClothes : kFemaleClothes, true));
        }
        break;
    default:
        break;
    }
}

// Only a hat can impose these two rules. For a hat the piece itself is examined, for hair the hat
// already worn, and for anything else nothing, which switches both rules off. A hat with
// IsUseSecondHair 1 and IsHideFaceDecorator 0 gives the second hair and leaves the face trinket
// visible.
void CharacterAvatarCore::collocateFashion(pb::GoodsTemplateDef* fashion)
{
    pb::GoodsTemplateDef* worn = nullptr;
    if (fashion && fashion->secondtypeid() == kHair) {
        worn = hat->isUsing() ? hat->getFashionInfo() : nullptr;
    } else if (fashion && fashion->secondtypeid() == kHat) {
        worn = fashion;
    }
    hideFaceTrinket = worn && isHideFaceDecorator(worn);
    // The trinket is only made invisible, not cleared, so it comes back by itself once a hat
    // without this rule is put on.
    faceTrinket->setVisible(!hideFaceTrinket);
    useSecondHair = worn && isUseSecondHeadWear(worn);
    // worn is set only when fashion is not null, so the name can be read here.
    if (worn) {
        VLLog("CharacterAvatarCore::collocateFashion---->fashion:%s isHideFaceDecorator:%d", fashion->name().c_str(),
              hideFaceTrinket);
        VLLog("CharacterAvatarCore::collocateFashion---->fashion:%s isUseSecondHeadWear:%d", fashion->name().c_str(),
              useSecondHair);
    }
}

// Draws the part of the hair that lies over the face and clothes, taken from the piece's own path
// with "3" added. A null piece, as passed for the default hair, or data that cannot be parsed just
// leaves the layer cleared.
void CharacterAvatarCore::showFrontHair(pb::GoodsTemplateDef* piece)
{
    frontHair->clearDecorator();
    VLPoint offset;
    std::string path;
    if (!piece || !CharacterAvatarDecorator::parsePiece(piece->data(), offset, path)) {
        return;
    }
    path += "3";
    StringUtils::toLowerString(path);
    if (VLNodeRGBA* picture = CharacterAvatarDecorator::imageOf(path, false)) {
        frontHair->showFashion(picture);
    }
}

void CharacterAvatarCore::clearAllDecorator()
{
    // The bare face is left out so that a cleared avatar still has a head. The null check is for
    // the layers missing in head mode.
    for (CharacterAvatarDecorator* layer :
         {background, backTrinket, expression, hair, clothes, frontHair, hat, faceTrinket, foreground}) {
        if (layer) {
            layer->clearDecorator();
        }
    }
}

bool CharacterAvatarCore::isHideFaceDecorator(pb::GoodsTemplateDef* worn)
{
    return GoodsData::getInstance()->getGoodsTemplatePropertyValue("IsHideFaceDecorator", worn) != 0;
}

bool CharacterAvatarCore::isUseSecondHeadWear(pb::GoodsTemplateDef* worn)
{
    return GoodsData::getInstance()->getGoodsTemplatePropertyValue("IsUseSecondHair", worn) != 0;
}

void CharacterAvatarCore::setOpacity(uint8_t opacity)
{
    // While opacityEnabled is false only the two extremes get through: 128 is ignored, but 0 and
    // 255 still hide and show the avatar.
    if (!opacityEnabled && opacity != 0 && opacity != 255) {
        return;
    }
    VLNodeRGBA::setOpacity(opacity);
    CharacterAvatarDecorator::passOpacity(this, opacity);
}
