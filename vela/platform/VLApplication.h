#pragma once

#include "platform/VLApplicationProtocol.h"

namespace vela {

// The Linux application object: one instance at a time. The game derives
// from it and supplies the three life-cycle callbacks; run() calls
// applicationDidFinishLaunching and, when it succeeds, drives the frame
// pacer until the director ends (or the pacer's frame limit is reached).
//
//     GameDelegate app;          // derives from VLApplication
//     return app.run();
class VLApplication : public VLApplicationProtocol {
public:
    VLApplication();
    ~VLApplication() override;

    static VLApplication* sharedApplication();

    // Returns 0 once the frames stop.
    int run();

    void setAnimationInterval(double interval) override;
    // The first of $LANGUAGE, $LC_ALL, $LC_MESSAGES and $LANG that is set.
    vlLanguageType getCurrentLanguage() override;
    TargetPlatform getTargetPlatform() override;

    // The language of a locale name ("pt_BR.UTF-8", "zh-Hans", "sv"): only
    // the language code counts; unknown codes are English.
    static vlLanguageType languageFromLocale(const char* locale);

private:
    VLApplication(const VLApplication&) = delete;
    VLApplication& operator=(const VLApplication&) = delete;
};

}  // namespace vela
