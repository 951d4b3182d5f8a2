#pragma once

#include <map>
#include <string>
#include <vector>

#include "protocol/describe.h"

// Title data: string key/value pairs of the title ("mission_data" holds the mission table JSON
// as a string). Any session reads; only the admin credential writes.

namespace protocol {

inline constexpr const char* kTitleDataMissionData = "mission_data";
inline constexpr int kTitleDataValueMaxBytes = 1024 * 1024;

// POST routes::kGetTitleData: all pairs (or only `keys` when given).
struct GetTitleDataRequest {
    std::vector<std::string> keys;
    template <class V>
    void describe(V& v) {
        v.opt("keys", keys);
    }
};

struct TitleDataResponse {
    std::map<std::string, std::string> data;
    template <class V>
    void describe(V& v) {
        v.req("data", data);
    }
};

// POST routes::kAdminSetTitleData (X-Admin-Key): sets `data`, removes `removeKeys`. Reply {}.
struct SetTitleDataRequest {
    std::map<std::string, std::string> data;
    std::vector<std::string> removeKeys;
    template <class V>
    void describe(V& v) {
        v.opt("data", data);
        v.opt("removeKeys", removeKeys);
    }
};

}  // namespace protocol
