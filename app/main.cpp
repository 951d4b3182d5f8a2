// zoomaloo: the game. Parses the command line and hands over to the application.
#include <chrono>
#include <cstdio>

#include "app/app_options.h"
#include "app/application.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    app::Options options;
    const app::ParseResult parsed = app::parseCommandLine(argc, argv, options);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), parsed.isError ? stderr : stdout);
        std::fputc('\n', parsed.isError ? stderr : stdout);
        return *parsed.exitCode;
    }
    return app::runApplication(options, started);
}
