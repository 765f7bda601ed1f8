#pragma once

#include "cocoa/VLObject.h"

#include <string>
#include <vector>

// A share record (kept for the share feature; none are loaded).
struct SocialShareInfo {
    std::string title;
    std::string description;
    std::string url;
    std::string image;
};

// The holder of share records; its template loader reads no table.
class SocialManager : public vela::VLObject {
public:
    static SocialManager* getInstance();
    // Releases the instance; the next call makes a fresh one.
    static void destroyInstance();
    void parseJsonData(std::string prefix);
    const std::vector<SocialShareInfo>& shareInfos() const { return shares; }

private:
    std::vector<SocialShareInfo> shares;
};
