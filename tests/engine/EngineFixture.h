#pragma once
// A clean engine for each test: no single instances, time at zero, one empty scene loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Loop.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::ResetAll();
        Time::Reset();
        SceneManager::GetInstance().Register("Test", [](Scene&) {});
        SceneManager::GetInstance().LoadScene("Test");
    }
    void TearDown() override {
        Registry::ResetAll();
        Time::Reset();
    }
    Scene& scene() { return *SceneManager::GetInstance().Active(); }
    void RunFrames(int n, float frame = 1.0f / 60.0f) {
        for (int i = 0; i < n; i++) loop.RunFrame(frame);
    }
    GameLoop loop;
    std::vector<std::string> journal;  // outlives the scene objects that write to it
};
