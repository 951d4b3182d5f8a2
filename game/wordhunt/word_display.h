#pragma once

#include <string>

namespace zoomaloo {

class WordHuntDetails;

// Today's word as the word screens show it: each letter in order, the collected ones wrapped
// in "<color=#FFFF00>" and "</color>".
[[nodiscard]] std::string wordToSolveText(const WordHuntDetails& details);

}  // namespace zoomaloo
