#pragma once

#include <string>

namespace zoomaloo {

// One fetched row of the global board.
struct LBRowData {
    std::string backendID;
    int rank = 0;      // 1-based
    std::string name;  // the display name, or the account id when it is empty
    int score = 0;     // "TotalFans"
};

// One friend's picture: the friend's place in the friends board, the account it belongs to and
// the sprite it was registered as (in the render system's sprite library).
struct ImageData {
    int Index = 0;
    std::string accountId;
    std::string MyImage;  // sprite name, "" when the picture could not be shown
};

}  // namespace zoomaloo
