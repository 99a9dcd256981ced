// The preferences store kept by the platform (PlayerPrefs::PlatformStore): a page's store in the
// browser's own database.
#include <algorithm>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

bool PlayerPrefs::OpenPlatform() {
    if (!platform) return false;
    waiting = false;
    holding = false;
    platformReplace = false;
    Values read;
    std::string why;
    platformOpen = platform->ReadAll(read, why);
    if (!platformOpen) {
        read.clear();
        Log::Error(std::string("prefs: ") + platform->Name() + " cannot be opened (" + why +
                   "); preferences stay in memory until the game is closed");
    }
    rowsRead = read.size();
    Merge(read);
    return platformOpen;
}

bool PlayerPrefs::SavePlatform() {
    const size_t count = pending.size();
    if (!platform || !platformOpen) {
        // Nowhere to keep them: they stay in memory (and pending), said once when it opened.
        EventLog::GetInstance().Emit("prefs_save", {{"keys", count}, {"stored", false}});
        return false;
    }
    const bool replace = platformReplace;
    platform->Begin(replace);
    if (replace) {
        for (auto& [key, value] : values) platform->Put(key, &value);
    } else {
        for (auto& key : pending) {
            auto it = values.find(key);
            platform->Put(key, it == values.end() ? nullptr : &it->second);
        }
    }
    platformReplace = false;
    pending.clear();
    const int token = nextCommit++;
    commits.emplace_back(token, count);
    platform->Commit(token);
    return true;
}

void PlayerPrefs::Committed(int token, bool ok) {
    auto it = std::find_if(commits.begin(), commits.end(), [token](const auto& c) { return c.first == token; });
    if (it == commits.end()) return;
    const size_t count = it->second;
    commits.erase(it);
    if (!ok) {
        // What it carried is still in memory: the next save writes the whole store again.
        platformReplace = true;
        if (!holding)
            Log::Warn(std::string("prefs: ") + (platform ? platform->Name() : "the store") +
                      " did not keep a save; preferences stay in memory and the next save writes them all again");
        holding = true;
    } else if (holding && !platformReplace) {
        Log::Info(std::string("prefs: ") + (platform ? platform->Name() : "the store") +
                  " keeps saves again; everything kept in memory is saved");
        holding = false;
    }
    EventLog::GetInstance().Emit("prefs_save", {{"keys", count}, {"stored", ok}});
}
