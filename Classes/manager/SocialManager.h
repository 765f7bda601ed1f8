#pragma once

#include "cocoa/VLObject.h"

#include <string>

// The share feature's table holder: its template loader reads no table, and
// no share record is loaded.
class SocialManager : public vela::VLObject {
public:
    static SocialManager* getInstance();
    // Releases the instance; the next call makes a fresh one.
    static void destroyInstance();
    void parseJsonData(std::string prefix);
};
