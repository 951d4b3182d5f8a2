/*
 * Runs one session from start to finish; a nonzero start code is returned at once, without
 * stepping or finishing.
 */
#include "app/application.h"

#include "app/session.h"

namespace app {

int runApplication(const Options& options, std::chrono::steady_clock::time_point started) {
    Session session(options, started);
    if (const int code = session.start()) return code;
    while (session.step()) {
    }
    return session.finish();
}

}  // namespace app
