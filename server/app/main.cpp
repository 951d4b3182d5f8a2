// zoomaloo-server: the game's backend. See server/README.md.
#include "server/runtime/command_line.h"

int main(int argc, char** argv) {
    return server::runtime::runCommandLine(argc, argv);
}
