#pragma once

#include "base_nodes/VLNode.h"

// A friend's figure standing on the chapter map's road next to the section
// the friend has reached: a boy's or girl's body and, above it, the head
// picture from the friend's URL in a frame (the frame alone when the picture
// cannot be fetched). Main thread only.
class PVEFriendAvatarImage : public vela::VLNode {
public:
    static PVEFriendAvatarImage* create(const char* uid, const char* pictureAddress, int sex);
    using vela::VLNode::init;
    // False without the head frame.
    bool init(const char* uid, const char* pictureAddress, int sex);
};
