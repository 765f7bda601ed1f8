/*
 * Implements the release of the objects that keyframes, properties and sequences retain, and the
 * creation of a property's keyframe array.
 */
#include "VLBReader/VLBSequence.h"

#include "cocoa/VLArray.h"

namespace vela::extension {

VLBKeyframe::~VLBKeyframe()
{
    vlReleaseNull(value);
}

VLBSequenceProperty::VLBSequenceProperty()
{
    init();
}

VLBSequenceProperty::~VLBSequenceProperty()
{
    vlReleaseNull(keyframes);
}

bool VLBSequenceProperty::init()
{
    // A repeated init starts over with an empty array and gives up the earlier one first.
    vlReleaseNull(keyframes);
    keyframes = new VLArray();
    return keyframes->init();
}

VLBSequence::~VLBSequence()
{
    vlReleaseNull(callbackChannel);
    vlReleaseNull(soundChannel);
}

}  // namespace vela::extension
