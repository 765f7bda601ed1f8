#pragma once

#include "cocoa/VLObject.h"
#include "keypad_dispatcher/VLKeypadDelegate.h"
#include "manager/WealthSeams.h"

// The back key asks "DO_YOU_WANT_EXIT_GAME" through the installed alert box
// (ConfirmBoxPresenter), once at a time: it works again once the box has
// left the scene, however it closed; confirming ends the director (the
// program then leaves its main loop and exits). The box holds it (a
// VLObject) while it is open. The start-up registers one for the life of the process.
// Main thread only.
class ExitGameKeypadDelegate : public vela::VLObject, public vela::VLKeypadDelegate {
public:
    // Registers one with the director's keypad dispatcher, which keeps it.
    static void install();

    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The box's answer: confirming ends the director.
    void onContinueFleeGame(ConfirmBoxResultType result);

    // False while the exit confirmation is open.
    static bool isEnableKeyBack;
};
