#pragma once
// One line in the event log for each step of an ad's life: "ad_requested", "ad_loaded",
// "ad_failed", "ad_shown", "ad_closed", "ad_rewarded", with the kind of ad, its placement and the
// service ("mediation" or "video"); EXTRA adds fields such as the error text.
#include <string>

#include "automation/EventLog.h"

namespace AdLog {
inline void Emit(const char* name, const char* kind, const std::string& placement, const char* service,
                 EventLog::Json extra = EventLog::Json::object()) {
    EventLog::Json fields = {{"kind", kind}, {"placement", placement}, {"service", service}};
    for (auto& [k, v] : extra.items()) fields[k] = v;
    EventLog::GetInstance().Emit(name, std::move(fields));
}
}  // namespace AdLog
