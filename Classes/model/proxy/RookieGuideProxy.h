#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace pb {
class msg_newcomerGuide;
}

// The tutorial's progress with the server (messages 129 and 130, one
// pb::msg_newcomerGuide each way): takes the progress, the passed guides
// and the unlocked modules into RookieGuideData and hands them on to the
// tutorial, sends unlocks and progress, and after each login lets the first
// progress reply choose the first scene: the interlude for a player before
// the first step, else the hall. Later replies (the saves' echoes) choose
// none, so a save never takes the player back to the interlude. The lists
// of passed guides and unlocked modules come from the reply to the last
// request only: an older one would roll back what the client changed since.
// Main thread only.
class RookieGuideProxy : public vela::VLObject, public Singleton<RookieGuideProxy> {
    friend Singleton<RookieGuideProxy>;

public:
    // The modules "ActivateModule" is posted for, in order.
    static const char* const kModules[27];

    // At each login: asks for the whole state (129, without body) and lets
    // the next progress reply choose the first scene again.
    void sendGetGuideInfoReq();
    // Unlocks the module in RookieGuideData at once and sends the list,
    // also when it was unlocked already; blocking.
    void sendAcivateModuleReq(const std::string& module);
    // Main line: sends the step unless it is the progress held (which
    // changes only when the server answers). Else saves the guide as passed
    // and sends the whole list. Blocking.
    void sendSaveGuideInfoReq(const std::string& info, bool mainLine);

    void onUpdateGuideInfo(vela::VLObject* object);

    // The first progress of this login arrived.
    bool isGuideInfoReceived() const { return m_bGuideInfoReceived; }
    // How many progress replies the proxy took since it was made.
    int progressReplies() const { return progressTaken; }

private:
    RookieGuideProxy();

    void takeProgress(const std::string& progress);
    void takeGuides(const std::string& guides);
    void takeModules(const std::string& modules);
    void sendGuide(const pb::msg_newcomerGuide& message);

    bool m_bGuideInfoReceived = false;
    bool sceneChoiceDue = true;
    // Guide requests (129 and 130) of this connection not answered yet; the
    // passed guides and the modules are taken from the reply to the last one.
    int unanswered = 0;
    int progressTaken = 0;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
