#pragma once
// One line in the event log for each step of an ad's life: "ad_requested", "ad_loaded",
// "ad_failed", "ad_shown", "ad_closed", "ad_rewarded", with the kind of ad, its placement and the
// service ("mediation" or "video"); EXTRA adds fields such as the error text. Nothing is built
// while nobody reads the log.
#include <initializer_list>
#include <string_view>

#include "automation/EventLog.h"

namespace AdLog {
struct Step {
    std::string_view kind, placement, service;
};
inline void StepFields(const Step& s, EventLog::FieldSet& out) {
    out.Add("kind", s.kind);
    out.Add("placement", s.placement);
    out.Add("service", s.service);
}

inline void Emit(const char* name, std::string_view kind, std::string_view placement, std::string_view service,
                 std::initializer_list<EventLog::Field> extra = {}) {
    const Step step{kind, placement, service};
    EventLog::GetInstance().Emit(name, EventLog::Later(&StepFields, step), extra);
}
}  // namespace AdLog
