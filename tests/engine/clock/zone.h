#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace clock_test {

// Central European rules written out (no zone database needed): CET, CEST from the last Sunday
// of March 02:00 to the last Sunday of October 03:00. In 2027: 28 March and 31 October.
inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets TZ for one test and puts the process's value back afterwards.
class ScopedZone {
  public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

  private:
    std::optional<std::string> old_;
};

}  // namespace clock_test
