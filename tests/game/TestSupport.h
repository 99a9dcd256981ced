#pragma once
// Shared pieces of the model tests: a clean registry per case and a real store in a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CaseTempDir.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::ResetAll();
        Log::SetMinLevel(Log::Level::Error);
    }
    void TearDown() override {
        Registry::ResetAll();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // Opens a file store in a folder of this case's own; calling it again after a registry reset
    // reopens the same file, as a restart of the game would.
    void OpenStore() {
        if (dir.empty()) {
            dir = CaseTempDir("rc_model").string();
            std::filesystem::remove_all(dir);
        }
        ASSERT_TRUE(PlayerPrefs::GetInstance().Open(dir));
    }
    // Everything in memory goes; the store on disk stays.
    void Restart() {
        ASSERT_TRUE(PlayerPrefs::GetInstance().Save());
        Registry::ResetAll();
        OpenStore();
    }
    std::string dir;
};
