/*
 * Fills one avatar layer from a template's data string or from a ready-made node. The template
 * path parses the data, builds a sprite or an armature, and hands it to the node overload, which
 * swaps the child and gives it the layer's opacity. Both overloads and clearDecorator take the old
 * child out before its pointer is overwritten, so the layer shows one picture at a time. The
 * static helpers keep no state of their own.
 */
#include "view/avatar/CharacterAvatarDecorator.h"

#include "Armature/VLArmature.h"
#include "Armature/animation/VLArmatureAnimation.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "cocoa/VLKeepAlive.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/StringUtils.h"

#include <cstdlib>
#include <vector>

using namespace vela;
using vela::extension::VLArmature;

CharacterAvatarDecorator* CharacterAvatarDecorator::create()
{
    auto* layer = new CharacterAvatarDecorator();
    return vlAutoreleasedIfInit(layer, layer->init());
}

bool CharacterAvatarDecorator::init()
{
    fashionNode = nullptr;
    fashionInfo = nullptr;
    return VLNodeRGBA::init();
}

// Leaves fashionInfo alone, so after a ready-made picture getFashionInfo still returns the
// template set before it; clearDecorator resets both.
void CharacterAvatarDecorator::showFashion(VLNodeRGBA* fashion, VLPoint position)
{
    if (fashionNode && fashionNode->getParent()) {
        fashionNode->removeFromParent();
    }
    fashionNode = fashion;
    if (!fashion) {
        VLLog(
            "CharacterAvatarDecorator::showFashion(VLNodeRGBA* fashion, VLPoint positioin/*=VLPointZero*/)---->"
            "fashion null");
        return;
    }
    fashion->setPosition(position);
    fashion->setOpacity(getOpacity());
    addChild(fashion);
}

void CharacterAvatarDecorator::showFashion(pb::GoodsTemplateDef* fashionTemplate, bool armature, bool secondPicture)
{
    fashionInfo = fashionTemplate;
    if (fashionNode && fashionNode->getParent()) {
        fashionNode->removeFromParent();
    }
    fashionNode = nullptr;
    VLPoint offset;
    std::string path;
    if (!fashionTemplate || !parsePiece(fashionTemplate->data(), offset, path)) {
        return;
    }
    // The lower-casing comes after the parse and before the suffix: "12,-30,Hair/Boy_01" gives
    // offset (12, -30) and "hair/boy_01", or "hair/boy_012" for the second picture.
    StringUtils::toLowerString(path);
    if (secondPicture) {
        path += "2";
    }
    VLNodeRGBA* picture = armature ? armatureOf(path) : imageOf(path, true);
    if (!picture) {
        return;
    }
    // The picture has no parent yet and so is not running itself; the layer serves as runner, and
    // its state decides between a random pause and an immediate start.
    if (armature) {
        playAfter(this, picture, 0.08f);
    }
    showFashion(picture, offset);
}

void CharacterAvatarDecorator::clearDecorator()
{
    if (fashionNode && fashionNode->getParent()) {
        fashionNode->removeFromParent();
    }
    fashionNode = nullptr;
    fashionInfo = nullptr;
}

void CharacterAvatarDecorator::onDelayPlayAnimation(VLObject* armature)
{
    // The cast lets null and objects that are not armatures pass without effect.
    if (auto* played = dynamic_cast<VLArmature*>(armature)) {
        played->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    }
}

void CharacterAvatarDecorator::setOpacity(uint8_t opacity)
{
    VLNodeRGBA::setOpacity(opacity);
    CharacterAvatarDecorator::passOpacity(this, opacity);
}

// Goes one level deep; what lies below a child depends on that child's own setOpacity.
void CharacterAvatarDecorator::passOpacity(VLNode* parent, uint8_t opacity)
{
    vlForEachStillListed(parent->getChildren(), [opacity](VLObject* child) {
        if (auto* tinted = dynamic_cast<VLRGBAProtocol*>(child)) {
            tinted->setOpacity(opacity);
        }
    });
}

bool CharacterAvatarDecorator::parsePiece(const std::string& data, VLPoint& offset, std::string& path)
{
    std::vector<std::string> parts;
    StringUtils::StringSplit(data, ',', parts);
    if (parts.size() != 3 || parts[2].empty()) {
        return false;
    }
    // atoi drops fractions and turns text that is no number into 0, so "1.5" becomes 1. Both
    // outputs stay untouched when the parse fails.
    offset = VLPoint(static_cast<float>(std::atoi(parts[0].c_str())), static_cast<float>(std::atoi(parts[1].c_str())));
    path = parts[2];
    return true;
}

VLNodeRGBA* CharacterAvatarDecorator::imageOf(const std::string& path, bool logMissing)
{
    const std::string name = path + ".png";
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    if (!files->isFileExist(files->fullPathForFilename(name.c_str()))) {
        if (logMissing) {
            VLLog("avatar resource not found:%s", name.c_str());
        }
        return nullptr;
    }
    return VLSprite::create(name.c_str());
}

VLNodeRGBA* CharacterAvatarDecorator::armatureOf(const std::string& path)
{
    // "body/boy_01" gives base "boy_01" and the file "body/boy_01/boy_01.ExportJson"; a path
    // without a slash is its own base.
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::string data = files->fullPathForFilename((path + "/" + base + ".ExportJson").c_str());
    if (!files->isFileExist(data)) {
        VLLog("%s file not exist!", data.c_str());
        return nullptr;
    }
    // The file's data must be registered before create, which looks the armature up by its base
    // name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(data.c_str());
    return VLArmature::create(base.c_str());
}

void CharacterAvatarDecorator::playAfter(VLNode* runner, VLNodeRGBA* armature, float step)
{
    if (!runner->isRunning()) {
        // An action of a node off the screen would hold it until it is shown, which may never come.
        onDelayPlayAnimation(armature);
        return;
    }
    // The factor runs from 0 to 9, so showFashion's step of 0.08 gives pauses of 0 to 0.72
    // seconds.
    const float pause = static_cast<float>(std::rand() % 10) * step;
    runner->runAction(VLSequence::create(VLDelayTime::create(pause),
                                         VLCallFunc::create([armature] { onDelayPlayAnimation(armature); }), nullptr));
}
