#pragma once

#include "cocoa/VLObject.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The character's tasks with the server: asks for them at login (132),
// takes the accomplishments the server pushes (136) and claims prizes
// (133). Each change switches the task reminder on. Main thread only.
class TaskProxy : public vela::VLObject, public Singleton<TaskProxy> {
    friend Singleton<TaskProxy>;

public:
    // The character's tasks, without body; blocking.
    void sendBatchRequest();
    // The same request without the blocking view: the day change asks for the new day's tasks.
    void sendRefreshRequest();
    // Only for a task of the character that is accomplished; the choice
    // only when not 0. Blocking.
    void sendGainTaskPrizeReq(const std::string& taskId, int chosenTemplateId);

    void onGetCharacterTaskRes(vela::VLObject* object);
    void onAccomplishTaskRes(vela::VLObject* object);
    void onGainTaskPrizeRes(vela::VLObject* object);

private:
    TaskProxy();

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
