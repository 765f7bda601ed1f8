#pragma once

namespace vela::extension {

// What the process's network clients have under way, for a scripted run
// that keeps real time only while a peer may be answering. The HTTP client
// counts its requests until their responses are handed over (or it is
// destroyed with them); each socket its connection and its messages out not
// answered yet (a message names no request: any message in answers its
// oldest ask; a close drops them). Main thread only.
class VLNetActivity {
public:
    static void requestStarted();
    static void requestEnded();
    // The client was destroyed with its queued requests and undelivered responses.
    static void requestsDropped();
    // A socket's asks grew or shrank by `change` (0: a message that answered none).
    static void asksChanged(int change);

    static int requestsUnderWay() { return requests; }
    static int asksUnanswered() { return asks; }
    // A request or an ask is not answered yet.
    static bool awaitingAnswer() { return requests > 0 || asks > 0; }
    // Counts every call above: it changes whenever the network is used.
    static unsigned long long events() { return eventCount; }

private:
    static int requests;
    static int asks;
    static unsigned long long eventCount;
};

}  // namespace vela::extension
