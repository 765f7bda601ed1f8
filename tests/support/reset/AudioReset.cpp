// No audio engine, manager or session state left: the next use starts the
// audio system as a fresh process does.
#include "ProcessReset.h"

#include "VelaAudio/SimpleAudioEngine.h"
#include "VelaAudio/VAAudioManager.h"
#include "VelaAudio/linux/VAAudioSession.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Audio, [] {
    VelaAudio::SimpleAudioEngine::end();  // and the engine and manager under it
    VAAudioManager::purge();
    *VAAudioSession::sharedSession() = VAAudioSession();
}};

}  // namespace
}  // namespace vela::test
