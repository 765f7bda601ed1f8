/*
 * Plays the queued shows in order: the closing notice frees the playing flag and starts the next.
 */
#include "model/GeneralActivationAnimationManager.h"

#include "manager/AudioManager.h"
#include "model/PopupNotices.h"

GeneralActivationAnimationManager::GeneralActivationAnimationManager()
{
    closed = PopupNotices::kExitGeneralActivatePanel.observe([this] { onPreviousAnimationCompleted(this); });
}

void GeneralActivationAnimationManager::onPreviousAnimationCompleted(vela::VLObject*)
{
    playing = false;
    current = 0;
    playGeneralActivationAnimation();
}

void GeneralActivationAnimationManager::playGeneralActivationAnimation()
{
    if (playing) {
        return;
    }
    if (generals.empty()) {
        if (pending.empty()) {
            return;
        }
        const PopupNotices::CardDraw draw{false, pending};
        // Emptied before the post, so a play call made during it can't show the same result twice.
        pending.clear();
        PopupNotices::kShowDrawCardEffect.post(&draw);
        AudioManager::sharedAudioManager()->playSound("sound/notbattle/sound/flash/chouka.mp3");
        return;
    }
    current = generals.front();
    generals.pop_front();
    // Set ahead of the post: if the panel closed during it, the reset to false would still come
    // last.
    playing = true;
    PopupNotices::kShowDrawnGeneralActivated.post(current);
}
