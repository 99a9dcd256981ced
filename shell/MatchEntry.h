#pragma once
// Entering a match: the batting and bowling teams' kit materials and colours, loaded into the
// team catalogue's four slots before the match scene loads.
#include "automation/EventLog.h"

void PrepareMatchKits();
// The two teams of the active challenge and the kits in the four slots, for the event log.
EventLog::Json MatchKitsJson();
