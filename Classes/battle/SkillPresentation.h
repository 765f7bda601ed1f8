#pragma once

#include "seams/InstalledSeam.h"

#include <string>

namespace pb {
class AvatarInfo;
}
class CSkillOwner;

// What shows the skills of a battle: their animations on units, the cast
// banners, the floating numbers and the resist mark. The logic only tells
// it what happened and never asks it back, so a battle plays the same with
// or without a picture; a unit hidden in dense fog is the view's to skip.
// The start-up installs the battle's screen; while nothing is installed no
// skill shows anything. Main thread only.
class SkillPresentation : public InstalledSeam<SkillPresentation> {
public:
    virtual ~SkillPresentation() = default;

    // The avatar of the general casting over the skill's owner, with the
    // cast's sound; neither shows nor plays for a unit hidden in the fog.
    virtual void showGeneralNameAnim(CSkillOwner*, const std::string& /*avatarPath*/, const std::string& /*sound*/) {}
    // A one-shot animation on a unit (the owner's cast or trigger, a target's
    // mark), below the unit when `under`.
    virtual void showUnitAnim(CSkillOwner*, const std::string& /*name*/, bool /*under*/) {}
    // The animation a state shows while it lasts, with its sound played once
    // as the state lands on a unit the player sees (neither shows nor plays
    // for a unit hidden in the fog); hidden when the state ends.
    virtual void showStateAnim(CSkillOwner*, unsigned int /*stateId*/, const std::string& /*name*/, bool /*under*/,
                               const std::string& /*sound*/)
    {}
    virtual void hideStateAnim(CSkillOwner*, unsigned int /*stateId*/) {}
    // A state that bounced off a unit.
    virtual void showResist(CSkillOwner*) {}
    // A floating number over a unit: kind 3 a loss, kind 4 a gain.
    virtual void showUnitValue(CSkillOwner*, float, int) {}
    // The cast banners: pictures of a computer side or a general, or the
    // local character's avatar with a numbered skill picture.
    virtual void showPictureBanner(const std::string& /*caster*/, const std::string& /*name*/, bool /*shifted*/) {}
    virtual void showAvatarBanner(const std::string& /*charId*/, const pb::AvatarInfo*, int /*sex*/,
                                  int /*skillPicture*/)
    {}
    // The full-screen animation of a cast (the local side's only).
    virtual void showTriggerAnim(const std::string& /*file*/, const std::string& /*name*/) {}
    // An anger skill's full-screen animation while it runs.
    virtual void showAngerDuration(const std::string& /*name*/, bool /*running*/) {}
};
