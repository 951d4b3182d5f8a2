/*
 * Gives a test its own directory on disk: the constructor builds a path from the running gtest
 * test's names and the process id, clears whatever is there and creates it, and the destructor
 * deletes the tree.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace engine::test {

// A fresh folder per test under the system temp folder, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        // Null outside a running test, so construct this in a test body or fixture, not as a
        // global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zoo-store-") + info->test_suite_name() + "-" +
                           info->name() + "-" + std::to_string(::getpid());
        // Parameterized tests have names like All/Suite and Case/0; a slash left in would make
        // nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::test
