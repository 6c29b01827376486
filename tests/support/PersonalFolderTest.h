#pragma once

#include "platform/core/PlatformFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

// A fresh personal folder for each test, removed afterwards.
class PersonalFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        personal_ = std::filesystem::temp_directory_path() /
                    ("kelo-personal-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(personal_);
        std::filesystem::create_directories(personal_);
        platform::core::PlatformFolders::SetPersonal(personal_);
    }
    void TearDown() override {
        platform::core::PlatformFolders::SetPersonal({});
        std::filesystem::remove_all(personal_);
    }

    const std::filesystem::path& Personal() const { return personal_; }

private:
    std::filesystem::path personal_;
};

} // namespace testsupport
