#pragma once

namespace server::runtime {

// The zoomaloo-server command line: serving (the default) and the admin commands. Returns the
// process exit code. See server/README.md for the flags and environment variables.
int runCommandLine(int argc, char** argv);

}  // namespace server::runtime
