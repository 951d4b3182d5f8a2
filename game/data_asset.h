#pragma once

// Reading a designer's data asset (assets/data/*.json) into a record, strictly: the tolerant
// record reader keeps defaults for mismatched members, and a table that is half defaults would
// charge or pay amounts nobody chose, so any mismatch rejects the whole file.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/json/record.h"

namespace zoomaloo {

template <class T>
[[nodiscard]] engine::json::Result<T> readDataAsset(const std::filesystem::path& path) {
    using engine::json::Error;
    const std::string name = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{name + ": cannot be opened"};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Error{name + ": cannot be read"};
    engine::json::Warnings warnings;
    auto read = engine::json::read<T>(text, warnings);
    if (!read) {
        Error e = read.error();
        e.message = name + ": " + e.message;
        if (e.position != Error::kNoPosition)
            e.message += " (byte " + std::to_string(e.position) + ")";
        return e;
    }
    if (!warnings.empty()) {
        std::string message = name + ": " + warnings.front();
        if (warnings.size() > 1)
            message += " (and " + std::to_string(warnings.size() - 1) + " more)";
        return Error{message};
    }
    return std::move(read).value();
}

}  // namespace zoomaloo
