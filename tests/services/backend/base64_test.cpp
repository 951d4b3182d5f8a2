/*
 * Checks the base64 encoder against fixed pairs of bytes and text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/backend/base64.h"

namespace services {
namespace {

TEST(Base64, EncodesEveryPaddingCase) {
    // Lengths 0 to 6: one leftover byte gives "==", two give "=", none gives no padding.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(base64Encode(bytes), encoded) << '"' << plain << '"';
    }
}

TEST(Base64, HighBytesUseTheWholeAlphabet) {
    // FF D8 FF splits into 63, 61, 35, 63, hence "/9j/"; sign-extended bytes would spoil this.
    const std::vector<std::uint8_t> jpegStart{0xFF, 0xD8, 0xFF, 0xE0, 0xFB, 0xEF};
    EXPECT_EQ(base64Encode(jpegStart), "/9j/4Pvv");
}

}  // namespace
}  // namespace services
