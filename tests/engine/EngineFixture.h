#pragma once
// A clean engine for each test: no single instances, time at zero, one empty scene loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/EventLog.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "platform/GameLoop.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::ResetAll();
        Time::Reset();
        SceneManager::GetInstance().Register("Test", [](Scene&) {});
        EventLog::FollowSceneLoads();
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
    // As many 60 Hz frames as come nearest to S seconds.
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The newest event of that name still in the log's window, or null.
    static const EventLog::Json* LastEvent(const std::string& name) {
        const auto& r = EventLog::GetInstance().Recent();
        for (auto it = r.rbegin(); it != r.rend(); ++it)
            if (it->value("event", std::string()) == name) return &*it;
        return nullptr;
    }
    GameLoop loop;
    std::vector<std::string> journal;  // outlives the scene objects that write to it
};
