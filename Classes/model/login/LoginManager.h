#pragma once

#include <string>

// The login session: for now the zone the player chose to enter (its id goes
// into the login request, its name onto the enter-game scene). One instance,
// made on first use. Main thread only.
class LoginManager {
public:
    static LoginManager* getInstance();
    static void destroyInstance();

    void setZoneId(int id) { zoneId = id; }
    int getZoneId() const { return zoneId; }
    void setZoneName(const std::string& name) { zoneName = name; }
    std::string getZoneName() const { return zoneName; }

private:
    LoginManager() = default;

    static LoginManager* instance_;
    int zoneId = 0;
    std::string zoneName;
};
