#pragma once
// The settings a run takes from `--set KEY=VALUE` (and from the page's link in the browser), each
// with the values it accepts. They are checked once, when the run starts: a key the game does
// not know, or a value its setting does not take, gets one log line naming the key and what it
// takes, and is dropped, so the run goes on as if it had not been given. An empty value is the
// same as no value.
#include <map>
#include <string>

// The line for KEY=VALUE, or "" when the game takes it.
std::string SettingProblem(const std::string& key, const std::string& value);

// Tells and drops every setting of SETTINGS that the game does not take.
void DropBadSettings(std::map<std::string, std::string>& settings);
