/*
 * Checks the id kept in a data folder and the reading of a server URL. The id test works on real
 * files: it makes an id, loads it again, compares it with another folder's and then spoils the
 * file. The URL test runs a table of accepted and refused addresses through the parser.
 */
#include "app/online/device_id.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/online/server_address.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(DeviceId, MadeOnceForADataFolderAndKeptPrivate) {
    const fs::path dir = fs::temp_directory_path() / ("zoo-device-id-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string first = loadOrMakeDeviceId(dir);
    EXPECT_TRUE(isDeviceId(first)) << first;
    EXPECT_EQ(loadOrMakeDeviceId(dir), first);
    // Masking with perms::all leaves the read, write and execute bits, which must be exactly 0600.
    EXPECT_EQ(fs::status(dir / "device-id").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const fs::path other = dir / "other";
    fs::create_directories(other);
    EXPECT_NE(loadOrMakeDeviceId(other), first);  // another folder, another installation

    // Opening the stream truncates the file, so the valid id is gone. Loading must then make a new
    // one and keep the unusable text under another name.
    std::ofstream(dir / "device-id") << "not-an-id\n";
    const std::string fresh = loadOrMakeDeviceId(dir);
    EXPECT_TRUE(isDeviceId(fresh));
    EXPECT_NE(fresh, first);
    std::ifstream kept(dir / "device-id.unreadable");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not-an-id");
    fs::remove_all(dir);
}

TEST(ServerAddress, ReadsHttpHostAndPortOnly) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
    };
    // Without a port, 80 is used. The brackets of an IPv6 host are dropped, and a lone final slash
    // is allowed where a path is not. Ports 0 and 99999 lie outside 1 to 65535.
    const Case cases[] = {
        {"http://127.0.0.1:8737", true, "127.0.0.1", 8737},
        {"http://127.0.0.1:8737/", true, "127.0.0.1", 8737},
        {"http://localhost", true, "localhost", 80},
        {"http://[::1]:9000", true, "::1", 9000},
        {"https://127.0.0.1:8737", false, "", 0},
        {"127.0.0.1:8737", false, "", 0},
        {"http://127.0.0.1:0", false, "", 0},
        {"http://127.0.0.1:99999", false, "", 0},
        {"http://127.0.0.1:80x", false, "", 0},
        {"http://host/path", false, "", 0},
        {"http://user@host", false, "", 0},
        {"http://", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto endpoint = parseServerAddress(c.url, error);
        ASSERT_EQ(endpoint.has_value(), c.ok) << c.url << " " << error;
        // A refused address must come with a reason, and it has no endpoint to dereference below.
        if (!endpoint) {
            EXPECT_FALSE(error.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(endpoint->host, c.host) << c.url;
        EXPECT_EQ(endpoint->port, c.port) << c.url;
    }
}

}  // namespace
}  // namespace app
