#pragma once

// The GL view of the platform this build is for, under the name portable
// code includes: the game (its script bindings) reaches it here, never
// through a platform's own folder.
#include "platform/linux/VLEGLView.h"
