#pragma once
// The one-time carry-over of the previous version's saved preferences (an Android
// shared-preferences XML file) into the preferences store, with its progress report.
#include <string>

class LegacyPrefImport {
public:
    static constexpr const char* kCheckedKey = "OldPrefChecked";
    static constexpr const char* kFileName = "Cocos2dxPrefsFile.xml";
    // Files larger than this are not the small prefs file we expect: the import fails on them.
    static constexpr size_t kMaxFileBytes = 8u << 20;

    // Keys the game keeps for itself: an entry of the old file under one of these is skipped.
    static constexpr const char* kReservedKeys[] = {kCheckedKey};
    static bool IsReserved(const std::string& key);
    // The failure reason when there is no old file (the normal case on a new installation).
    static constexpr const char* kNoFile = "no such file";

    struct Outcome {
        bool attempted = false;  // false: an earlier start already did it
        bool succeeded = false;
        int written = 0;
        std::string report;       // the text for the splash's DebugPref
    };

    // ROOT stands for "/data/data/" (it must end with a separator, as that path does).
    static Outcome Run(const std::string& root, const std::string& packageId);

    // Drops the XML declaration as the old game did; false for malformed text.
    static bool StripDeclaration(const std::string& text, std::string& out);
};
