// The one-time import of the previous version's preferences file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"
#include "shell/LegacyPrefImport.h"

namespace fs = std::filesystem;

namespace {

// The tests write an old preferences file into a directory of their own, call
// LegacyPrefImport::Run and compare the Outcome, its report text and the PlayerPrefs store with
// what the file should give. Run marks the store as checked whether it succeeds or fails, so
// tables of cases reset the Registry before each one. The last test calls StripDeclaration
// directly, the step whose handling of the character after the declaration explains several of the
// failures expected here.
const char* kPackage = "org.runchase.cricket";
// There is no line break at the end, so a test that wants its root element intact adds "\n"
// itself.
const std::string kDecl = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>";

class LegacyImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::ResetAll();
        // The process id keeps test processes running side by side out of each other's files. The
        // directory is not created here, so a test that writes nothing has no old file.
        root = (fs::temp_directory_path() / ("rc-legacy-" + std::to_string(::getpid()))).string() + "/";
        fs::remove_all(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        Registry::ResetAll();
    }
    std::string FilePath() const { return root + kPackage + "/shared_prefs/" + LegacyPrefImport::kFileName; }
    void WriteFile(const std::string& text) {
        fs::create_directories(fs::path(FilePath()).parent_path());
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    // The path must match the report character for character, including the single slash that root
    // already ends with.
    std::string ErrorLine() const {
        return "\nERROR: Native Exception for path = " + root + kPackage + "/shared_prefs/" + LegacyPrefImport::kFileName;
    }
    static bool EndsWith(const std::string& s, const std::string& end) {
        // The size check must come first: with 3 characters against 5 the unsigned difference
        // would wrap round and compare would throw.
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    std::string root;
};

}  // namespace

TEST_F(LegacyImportTest, AGoodFileIsCopiedEntryByEntry) {
    WriteFile(kDecl + "\n<map>\n    <int name=\"coins\" value=\"5\" />\n    <boolean name=\"sound\" value=\"true\" />\n"
                      "    <float name=\"vol\" value=\"0.5\" />\n    <long name=\"when\" value=\"1234567890123\" />\n</map>\n");
    auto o = LegacyPrefImport::Run(root, kPackage);
    auto& p = PlayerPrefs::GetInstance();
    EXPECT_TRUE(o.attempted);
    EXPECT_TRUE(o.succeeded);
    EXPECT_EQ(p.GetInt("coins"), 5);
    // A boolean is stored as an int, true as 1.
    EXPECT_EQ(p.GetInt("sound"), 1);
    EXPECT_FLOAT_EQ(p.GetFloat("vol"), 0.5f);
    // A long is kept as text, since 1234567890123 is far above the 2147483647 that a 32-bit int
    // can hold.
    EXPECT_EQ(p.GetString("when"), "1234567890123");
    EXPECT_EQ(p.GetInt(LegacyPrefImport::kCheckedKey), 1);
    // rfind limited to position 0 is a prefix test. The data begins at <map>, so both the
    // declaration and its line break are gone.
    EXPECT_EQ(o.report.rfind("Checking Old pref ...\nText Fetched...Data:\n<map>", 0), 0u);
    EXPECT_NE(o.report.find("\nXML Loaded ...Data Count:\n4"), std::string::npos);
    EXPECT_NE(o.report.find("\nType: int   Key: coins   value: 5"), std::string::npos);
    EXPECT_TRUE(EndsWith(o.report, "\nSucessfully Applied ...")) << o.report;

    // Any later start imports nothing, even if the file changed.
    WriteFile(kDecl + "\n<map><int name=\"coins\" value=\"99\" /></map>");
    auto again = LegacyPrefImport::Run(root, kPackage);
    EXPECT_FALSE(again.attempted);
    EXPECT_EQ(again.report, "Old data already applied");
    EXPECT_EQ(p.GetInt("coins"), 5);
}

// One broken input with the keys that must be in the store afterwards and those that must not.
struct FailCase {
    const char* name;
    std::string text;  // "no file": none at all
    std::vector<std::string> written, notWritten;
};

TEST_F(LegacyImportTest, FailuresStopWhereTheyHappenAndReportThePath) {
    // The whole text is parsed before any entry is stored, so "truncated" leaves not even the
    // complete "a" behind. A bad entry in well-formed XML stops the import only there: "a" stays,
    // "b" fails for want of a value attribute, and "c" is not reached. In the oversized case the
    // padding alone equals the limit, so the tags push it over.
    const FailCase cases[] = {
        {"no file", "no file", {}, {}},
        {"text entry in the middle",
         kDecl + "\n<map><int name=\"a\" value=\"1\"/><string name=\"b\">text</string><int name=\"c\" value=\"3\"/></map>",
         {"a"},
         {"b", "c"}},
        // No line break after the declaration: the root loses its '<'.
        {"no line break", kDecl + "<map><int name=\"a\" value=\"1\"/></map>", {}, {"a"}},
        {"no declaration", "<map><int name=\"a\" value=\"1\"/></map>", {}, {"a"}},
        {"lone < at the end", "abc<", {}, {}},
        {"empty file", std::string(), {}, {}},
        {"truncated", kDecl + "\n<map><int name=\"a\" value=\"1\"/><int name=\"b\" val", {}, {"a", "b"}},
        {"deeply nested", [] {
             // 100,000 nested levels would exhaust the stack of a parser that recurses without a
             // depth limit.
             std::string open, close;
             for (int i = 0; i < 100000; i++) open += "<x>", close += "</x>";
             return kDecl + "\n<map>" + open + close + "</map>";
         }(),
         {},
         {}},
        {"larger than any prefs file", kDecl + "\n<map>" + std::string(LegacyPrefImport::kMaxFileBytes, ' ') + "</map>",
         {}, {}},
        {"unclosed declaration ending in ?", "<?xml version?", {}, {}},
    };
    for (const auto& c : cases) {
        Registry::ResetAll();
        fs::remove_all(root);
        // The tree was removed just above, so "no file" does not find the previous case's file.
        if (c.text != "no file") WriteFile(c.text);
        auto o = LegacyPrefImport::Run(root, kPackage);
        auto& p = PlayerPrefs::GetInstance();
        EXPECT_TRUE(o.attempted) << c.name;
        EXPECT_FALSE(o.succeeded) << c.name;
        EXPECT_TRUE(EndsWith(o.report, ErrorLine())) << c.name << ": " << o.report;
        // A failed import also counts as checked and is not tried again at the next start.
        EXPECT_EQ(p.GetInt(LegacyPrefImport::kCheckedKey), 1) << c.name;
        for (auto& k : c.written) EXPECT_TRUE(p.HasKey(k)) << c.name << " " << k;
        for (auto& k : c.notWritten) EXPECT_FALSE(p.HasKey(k)) << c.name << " " << k;
    }
}

TEST_F(LegacyImportTest, ValuesThatDoNotParseFollowTheTable) {
    WriteFile(kDecl + "\n<map><boolean name=\"maybe\" value=\"perhaps\"/><int name=\"n\" value=\"12x\"/>"
                      "<float name=\"f\" value=\"abc\"/><boolean name=\"off\" value=\"false\"/></map>");
    auto o = LegacyPrefImport::Run(root, kPackage);
    auto& p = PlayerPrefs::GetInstance();
    EXPECT_TRUE(o.succeeded) << o.report;
    EXPECT_FALSE(p.HasKey("maybe"));
    // The default of -1 tells a stored 0 from a missing key. "12x" gives 0, not the 12 a prefix
    // parse would give, while the unreadable boolean above is not stored at all.
    EXPECT_EQ(p.GetInt("n", -1), 0);
    EXPECT_FLOAT_EQ(p.GetFloat("f", -1), 0.0f);
    EXPECT_EQ(p.GetInt("off", -1), 0);
}

// The flag stored with any type (a damaged store, another tool) means the import was checked:
// the old file never comes back over what was earned since. Only a wrong type is worth a line.
TEST_F(LegacyImportTest, AnyStoredCheckedFlagMeansChecked) {
    WriteFile(kDecl + "<map><int name=\"PW_Count_1\" value=\"3\" /></map>");
    struct Case {
        const char* what;
        std::function<void(PlayerPrefs&)> store;
        bool logged;
    };
    // The presence of the key decides, not its value, so int 0 blocks the import just as int 1
    // does. Text and float block it too, but leave a line on stderr.
    const Case cases[] = {
        {"int 1", [](PlayerPrefs& p) { p.SetInt(LegacyPrefImport::kCheckedKey, 1); }, false},
        {"int 0", [](PlayerPrefs& p) { p.SetInt(LegacyPrefImport::kCheckedKey, 0); }, false},
        {"text", [](PlayerPrefs& p) { p.SetString(LegacyPrefImport::kCheckedKey, "yes"); }, true},
        {"float", [](PlayerPrefs& p) { p.SetFloat(LegacyPrefImport::kCheckedKey, 1.0f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry::ResetAll();
        auto& prefs = PlayerPrefs::GetInstance();
        // 40 differs from the 3 in the file, so an import that ran over it would show.
        prefs.SetInt("PW_Count_1", 40);
        c.store(prefs);
        ::testing::internal::CaptureStderr();
        const auto o = LegacyPrefImport::Run(root, kPackage);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(o.attempted);
        EXPECT_EQ(prefs.GetInt("PW_Count_1"), 40);
        // Comparing the two booleans checks both directions: a line where one is due, and silence
        // where it is not.
        EXPECT_EQ(err.find("OldPrefChecked") != std::string::npos, c.logged) << err;
    }
}

TEST(StripDeclarationTest, DropsTheDeclarationAndTheCharacterAfterIt) {
    // With a closed declaration, everything through "?>" and one more character goes:
    // "junk<?x?>\r<a/>" leaves "<a/>". Without one, the opening '<' is still lost, so "<map/>"
    // becomes "map/>" and the later XML parse fails.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"<?xml?>\n<map/>", true, "<map/>"},
        {"junk<?x?>\r<a/>", true, "<a/>"},
        {"<?x?>", true, ""},
        {"<map/>", true, "map/>"},
        {"", true, ""},
        {"<?never closed", true, "?never closed"},
        {"ends with <", false, ""},
        {"<?ends with ?", false, ""},
    };
    for (const auto& [in, ok, want] : cases) {
        std::string out;
        EXPECT_EQ(LegacyPrefImport::StripDeclaration(in, out), ok) << in;
        // The output is compared only on success; after a failure its content is left open.
        if (ok) { EXPECT_EQ(out, want) << in; }
    }
}
