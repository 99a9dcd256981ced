// The import against hostile old files, with the event log on: nothing may stop the game, and
// nothing in the file may touch what the game keeps for itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CaseTempDir.h"
#include "automation/EventLog.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"
#include "shell/LegacyPrefImport.h"

namespace fs = std::filesystem;

namespace {

// Every document the tests write opens with this declaration, so the stray bytes in the cases
// below contradict the encoding the file itself claims.
const std::string kDecl = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

// Gives each case its own directory, which serves both as the data root handed to the import and
// as the home of the event log. The root ends in a slash because names are appended to it as plain
// text.
class LegacyHostileTest : public ::testing::Test {
protected:
    // The order matters: the directory is emptied and created again before the log is opened,
    // since the log file lies inside it.
    void SetUp() override {
        Registry::ResetAll();
        root = CaseTempDir("rc_hostile").string() + "/";
        fs::remove_all(root);
        logFile = root + "log.jsonl";
        fs::create_directories(root);
        ASSERT_TRUE(EventLog::GetInstance().OpenOutput(logFile));
    }
    void TearDown() override {
        // Goes before the removal, as it closes the log file that lies in the directory. It may
        // run twice in a row, because a test can already have reset the registry itself.
        Registry::ResetAll();
        fs::remove_all(root);
    }
    void Write(const std::string& package, const std::string& text) {
        fs::path file = fs::path(root) / package / "shared_prefs" / LegacyPrefImport::kFileName;
        fs::create_directories(file.parent_path());
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement and the import can read it at once.
        std::ofstream(file, std::ios::binary) << text;
    }
    // The event log as written, one parsed object a line (a line that does not parse fails).
    std::vector<EventLog::Json> Logged() {
        std::vector<EventLog::Json> out;
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);) {
            EXPECT_TRUE(EventLog::Json::accept(line)) << line;
            // Parsing would throw on a malformed line, so such a line is reported above and left
            // out, and the remaining ones are still read.
            if (EventLog::Json::accept(line)) out.push_back(EventLog::Json::parse(line));
        }
        return out;
    }
    std::string root, logFile;
};

}  // namespace

TEST_F(LegacyHostileTest, BytesThatAreNotUtf8AnywhereAreImportedAndLoggedRepaired) {
    struct Case {
        const char* what;
        std::string package, file;  // no file when empty
        const char* key;            // an entry that must reach the store, if any
        bool succeeds;
    };
    // The last case shows that a failed import keeps what it stored before the failing entry: v is
    // there although succeeded is false. In the identifier the hex escape ends at the r, which is
    // no hex digit; a letter from a to f there would be taken into the escape.
    const Case cases[] = {
        {"in a value", "org.runchase.cricket", kDecl + "<map><string name=\"who\" value=\"caf\xE9\"/></map>", "who", true},
        {"in a key", "org.runchase.cricket", kDecl + "<map><int name=\"n\xFE\" value=\"4\"/></map>", "n\xFE", true},
        {"in the identifier (the path)", "org.\xFFrunchase", "", nullptr, false},
        {"before an entry that fails", "org.runchase.cricket",
         kDecl + "<map><string name=\"v\" value=\"\xC0\"/><a name=\"x\"/></map>", "v", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One test body runs all cases, so the fixture is cycled by hand to give each an empty
        // store, directory and log.
        TearDown();
        SetUp();
        if (!c.file.empty()) Write(c.package, c.file);
        LegacyPrefImport::Outcome o;
        EXPECT_NO_THROW(o = LegacyPrefImport::Run(root, c.package));
        EXPECT_TRUE(o.attempted);
        EXPECT_EQ(o.succeeded, c.succeeds) << o.report;
        if (c.key) {
            EXPECT_TRUE(PlayerPrefs::GetInstance().HasKey(c.key));
        }
        // Being the last line read back, this event proves that logging still works after the bad
        // bytes.
        EventLog::GetInstance().Emit("after");
        Registry::ResetAll();  // flushes and closes the log
        auto lines = Logged();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["event"], "after");
        bool repaired = false;
        // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; one line holding it is
        // enough.
        for (auto& line : lines) repaired |= line.dump().find("\xEF\xBF\xBD") != std::string::npos;
        EXPECT_TRUE(repaired);
    }
}

TEST_F(LegacyHostileTest, TheFileCannotResetTheImportsOwnFlag) {
    const std::string entries[] = {
        "<int name=\"OldPrefChecked\" value=\"0\"/>",
        "<string name=\"OldPrefChecked\" value=\"\"/>",
        "<boolean name=\"OldPrefChecked\" value=\"false\"/>",
        "<float name=\"OldPrefChecked\" value=\"0\"/>",
    };
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        TearDown();
        SetUp();
        // The flag's entry stands between two ordinary ones, so the count written is 2 of 3
        // entries.
        Write("org.runchase.cricket",
              kDecl + "<map><int name=\"PW_Count_1\" value=\"3\"/>" + entry + "<int name=\"after\" value=\"1\"/></map>");
        auto o = LegacyPrefImport::Run(root, "org.runchase.cricket");
        auto& prefs = PlayerPrefs::GetInstance();
        EXPECT_TRUE(o.succeeded) << o.report;
        EXPECT_EQ(prefs.GetInt(LegacyPrefImport::kCheckedKey), 1);
        EXPECT_EQ(prefs.GetInt("PW_Count_1"), 3);
        EXPECT_EQ(prefs.GetInt("after"), 1);  // the import goes on past the skipped entry
        EXPECT_EQ(o.written, 2);
        // The next start: nothing imported again, the counts not handed out twice.
        prefs.SetInt("PW_Count_1", 0);
        // The file still says 3, so a second import would bring the spent count back from 0 to 3.
        auto again = LegacyPrefImport::Run(root, "org.runchase.cricket");
        EXPECT_FALSE(again.attempted);
        EXPECT_EQ(prefs.GetInt("PW_Count_1"), 0);
    }
}

TEST_F(LegacyHostileTest, NoOldFileOnAFirstStartIsNotReportedAtInfo) {
    ::testing::internal::CaptureStderr();
    // Nothing was written under the root, so the import finds no file: it fails, but quietly.
    auto o = LegacyPrefImport::Run(root, "org.runchase.cricket");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(o.succeeded);
    EXPECT_EQ(err.find("legacy import"), std::string::npos) << err;
    // A file that is there but broken still is.
    Registry::ResetAll();
    Write("org.runchase.cricket", kDecl + "<map><int name=");
    ::testing::internal::CaptureStderr();
    // The info line expected here also shows that the silence above does not come from info lines
    // being filtered out.
    LegacyPrefImport::Run(root, "org.runchase.cricket");
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[info] legacy import: not XML"), std::string::npos) << err;
}
