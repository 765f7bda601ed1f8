// No audio engine, manager or session state left: the next use starts the
// audio system as a fresh process does.
#include "ProcessReset.h"

#include "VelaAudio/SimpleAudioEngine.h"
#include "VelaAudio/VAAudioManager.h"
#include "VelaAudio/linux/VAAudioSession.h"

namespace vela::test {
namespace {

void resetAudio()
{
    VelaAudio::SimpleAudioEngine::end();  // and the engine and manager under it
    VAAudioManager::purge();
    *VAAudioSession::sharedSession() = VAAudioSession();
}

const ResetStep step{ResetLayer::Audio, resetAudio};

}  // namespace
}  // namespace vela::test
