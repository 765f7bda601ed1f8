#pragma once

#include "base_nodes/VLNode.h"

// A friend's figure standing on the chapter map's road next to the section
// the friend has reached: a boy's or girl's body and, above it, the head
// picture from the friend's URL in a frame, over the gender's default head,
// which stays on show when the picture cannot be fetched). Main thread only.
class PVEFriendAvatarImage : public vela::VLNode {
public:
    static PVEFriendAvatarImage* create(const char* uid, const char* pictureAddress, int sex);
    using vela::VLNode::init;
    // False without the head frame.
    bool init(const char* uid, const char* pictureAddress, int sex);

    // The head frame, which holds the default head and the fetched picture while it lasts.
    vela::VLNode* headFrame() const { return frame; }
    // The default head under the picture; null when its file is missing.
    vela::VLNode* defaultHead() const { return fallback; }

private:
    void addDefaultHead(int sex);

    vela::VLNode* frame = nullptr;     // a child
    vela::VLNode* fallback = nullptr;  // a child of frame
};
