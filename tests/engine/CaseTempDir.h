#pragma once
// A temporary folder of the running test case's own, so cases (and parallel runs) never share files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// TEMP/PREFIX_PID_CASE; the folder is not made here. Parameterised cases' slashes become '_'.
inline std::filesystem::path CaseTempDir(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (auto& ch : name)
        if (ch == '/') ch = '_';
    return std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + name);
}
