#pragma once

#include "cocoa/VLObject.h"

// What the two key-frame families (UI animation frames and timeline frames)
// share: making a frame and ordering frames by their index.
namespace vela::extension {

// A new autoreleased frame of class T.
template <typename T>
T* createFrame()
{
    return static_cast<T*>((new T())->autorelease());
}

// Whether frame a (of class T) comes before frame b by frame index; a strict
// order, so a stable sort keeps file order among equal indices.
template <typename T>
bool byFrameIndex(VLObject* a, VLObject* b)
{
    return static_cast<T*>(a)->getFrameIndex() < static_cast<T*>(b)->getFrameIndex();
}

}  // namespace vela::extension
