#pragma once
// The menu-side screens' tests: a clean engine, only error lines in the log, and an empty event log.
#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/Log.h"

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetMinLevel(Log::Level::Error);
        EventLog::GetInstance().Clear();
    }
};
