#pragma once

#include <string>

namespace zoomaloo {

// The countdown text of the word-hunt panel for T seconds left: days and hours only when above
// 0, then minutes ("00" when 0) and seconds ("00" when 0), separated by " : ", numbers without
// leading zeros: 30 s -> "00 : 30", 3670 s -> "1 : 1 : 10".
[[nodiscard]] std::string countdownText(double seconds);

}  // namespace zoomaloo
