// The preferences store kept by the platform (a page's store in the browser's own database): what
// each save hands over, when it is told stored, a commit that fails, a store that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CaseTempDir.h"
#include "automation/EventLog.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// A platform store in memory: what it holds once committed, each transaction as it came, and the
// commits waiting for their answer.
struct FakeStore : PlayerPrefs::PlatformStore {
    struct Transaction {
        bool replace = false;
        std::map<std::string, std::optional<PlayerPrefs::Value>> puts;
    };
    bool opens = true;
    PlayerPrefs::Values held;
    std::vector<Transaction> transactions;
    std::vector<int> unanswered;

    const char* Name() const override { return "the test's store"; }
    bool ReadAll(PlayerPrefs::Values& values, std::string& why) override {
        if (!opens) {
            why = "private mode";
            return false;
        }
        values = held;
        return true;
    }
    void Begin(bool replace) override { transactions.push_back({replace, {}}); }
    void Put(const std::string& key, const PlayerPrefs::Value* value) override {
        transactions.back().puts[key] = value ? std::optional(*value) : std::nullopt;
    }
    void Commit(int token) override {
        // Applied as the browser applies a transaction that completes.
        auto& t = transactions.back();
        if (t.replace) held.clear();
        for (auto& [key, value] : t.puts) {
            if (value) held[key] = *value;
            else held.erase(key);
        }
        unanswered.push_back(token);
    }
};

class PlatformStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::ResetAll();
        dir = CaseTempDir("rc_platform_store");
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Registry::ResetAll();
    }
    // The stored flags of the prefs_save events so far, in order.
    static std::vector<bool> Told() {
        std::vector<bool> told;
        for (auto& e : EventLog::GetInstance().Recent())
            if (e.value("event", "") == "prefs_save") told.push_back(e.value("stored", false));
        return told;
    }
    fs::path dir;
    FakeStore store;
};

}  // namespace

// A start reads every key from the platform's store (no file is made); each save hands over only
// the keys changed since the last one, deleted ones too, as one transaction; a step's saves are
// one transaction at its end; a save is told stored only when its commit is answered ok.
TEST_F(PlatformStoreTest, EachSaveCommitsItsChangedKeysAndIsToldStoredOnlyWhenAnswered) {
    store.held = {{"kept", 5}, {"gone", std::string("x")}, {"ratio", 0.25f}};
    PlayerPrefs p;
    p.SetPlatformStore(&store);
    p.SetInt("early", 1);  // set before the store opened: kept, and due for the first save
    ASSERT_TRUE(p.Open(dir.string()));
    EXPECT_TRUE(p.IsOpen());
    EXPECT_FALSE(fs::exists(dir / PlayerPrefs::kFileName));
    EXPECT_EQ(p.GetInt("kept"), 5);
    EXPECT_FLOAT_EQ(p.GetFloat("ratio"), 0.25f);
    EXPECT_EQ(p.GetInt("early"), 1);

    p.SetString("name", "it's \"quoted\"");
    p.DeleteKey("gone");
    EXPECT_TRUE(p.Save());
    ASSERT_EQ(store.transactions.size(), 1u);
    const auto& first = store.transactions[0];
    EXPECT_FALSE(first.replace);
    ASSERT_EQ(first.puts.size(), 3u);
    EXPECT_EQ(std::get<int>(*first.puts.at("early")), 1);
    EXPECT_EQ(std::get<std::string>(*first.puts.at("name")), "it's \"quoted\"");
    EXPECT_FALSE(first.puts.at("gone").has_value());
    EXPECT_TRUE(Told().empty());  // nothing said until the platform answers

    {
        PlayerPrefs::Step step(p);
        p.SetInt("kept", 6);
        p.Save();
        p.SetInt("kept", 7);
        p.SetFloat("ratio", 0.5f);
        p.Save();
        EXPECT_EQ(store.transactions.size(), 1u);
    }
    ASSERT_EQ(store.transactions.size(), 2u);
    EXPECT_EQ(store.transactions[1].puts.size(), 2u);
    EXPECT_EQ(std::get<int>(*store.transactions[1].puts.at("kept")), 7);

    ASSERT_EQ(store.unanswered.size(), 2u);
    p.Committed(store.unanswered[0], true);
    EXPECT_EQ(Told(), std::vector<bool>({true}));
    p.Committed(store.unanswered[0], true);  // an answer comes once; a repeat is ignored
    p.Committed(store.unanswered[1], true);
    EXPECT_EQ(Told(), std::vector<bool>({true, true}));

    // A second start reads back exactly what the first saved.
    PlayerPrefs again;
    again.SetPlatformStore(&store);
    ASSERT_TRUE(again.Open(dir.string()));
    EXPECT_EQ(again.GetInt("kept"), 7);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetString("name"), "it's \"quoted\"");
    EXPECT_FLOAT_EQ(again.GetFloat("ratio"), 0.5f);
}

// A commit that fails is told not stored, one line says so, and the next save writes the whole
// store again (a key deleted in the failed one goes too), so nothing of it is lost.
TEST_F(PlatformStoreTest, AFailedCommitIsToldAndTheNextSaveWritesEverythingAgain) {
    store.held = {{"a", 1}, {"old", 2}};
    PlayerPrefs p;
    p.SetPlatformStore(&store);
    ASSERT_TRUE(p.Open(dir.string()));
    p.SetInt("a", 10);
    p.DeleteKey("old");
    p.Save();
    const PlayerPrefs::Values lost = {{"a", 1}, {"old", 2}};
    store.held = lost;  // the browser did not keep it
    ::testing::internal::CaptureStderr();
    p.Committed(store.unanswered.back(), false);
    p.SetInt("b", 3);
    p.Save();
    p.Committed(store.unanswered.back(), true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Told(), std::vector<bool>({false, true}));
    EXPECT_NE(err.find("did not keep a save"), std::string::npos) << err;
    EXPECT_NE(err.find("keeps saves again"), std::string::npos) << err;
    ASSERT_EQ(store.transactions.size(), 2u);
    EXPECT_TRUE(store.transactions[1].replace);
    EXPECT_EQ(store.held, (PlayerPrefs::Values{{"a", 10}, {"b", 3}}));
    // Back to changed keys only.
    p.SetInt("c", 4);
    p.Save();
    EXPECT_FALSE(store.transactions.back().replace);
    EXPECT_EQ(store.transactions.back().puts.size(), 1u);
}

// A store that cannot be opened (private browsing, no room): one line, the values live in memory,
// every save is told not stored and hands nothing to the store.
TEST_F(PlatformStoreTest, AStoreThatCannotBeOpenedKeepsValuesInMemoryWithOneLine) {
    store.opens = false;
    PlayerPrefs p;
    p.SetPlatformStore(&store);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(p.Open(dir.string()));
    EXPECT_FALSE(p.IsOpen());
    for (int i = 0; i < 3; i++) {
        p.SetInt("music", i);
        EXPECT_FALSE(p.Save());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.GetInt("music"), 2);
    EXPECT_TRUE(store.transactions.empty());
    EXPECT_EQ(Told(), std::vector<bool>({false, false, false}));
    size_t lines = 0;
    for (char c : err) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find("the test's store cannot be opened (private mode)"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / PlayerPrefs::kFileName));
}
