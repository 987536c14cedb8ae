#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace test_support {

// One zone east of Greenwich without daylight saving, one west of it with daylight saving.
inline constexpr const char* kEastZone = "MSK-3";
inline constexpr const char* kWestZone = "EST5EDT,M3.2.0,M11.1.0";

// Sets TZ for the lifetime of the guard, so that no test depends on the machine's zone.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone = kEastZone) {
        if (const char* old = std::getenv("TZ")) {
            m_hadOld = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (m_hadOld) setenv("TZ", m_old.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool m_hadOld = false;
    std::string m_old;
};

}  // namespace test_support
