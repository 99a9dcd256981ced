// Heap allocations once warm: the engine's frame work (passes, showing and hiding, sequences), an
// event nobody reads, a tap, a random stream, a log line, a stored value changed again and a save
// allocate nothing. Its own binary: every allocation on the C heap is counted here (SQLite's too).
#include <filesystem>

#include "CaseTempDir.h"
#include "CountedHeap.h"
#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Widgets.h"

namespace {
// A flip-book page: a Frame hook, and a sequence from each time it is shown.
class Page : public Component {
public:
    int woke = 0;

protected:
    void Enabled() override { StartSequence(Wake()); }
    void Frame() override { localTurns++; }

private:
    Sequence Wake() {
        for (;;) {
            co_await WaitFrameTime();
            woke++;
        }
    }
    int localTurns = 0;
};

struct Record {
    int runs = 0;
};
EventLog::Json RecordJson(const Record& r) { return {{"runs", r.runs}}; }
void RecordFields(const Record& r, EventLog::FieldSet& out) { out.Add("runs", r.runs); }
}  // namespace

TEST_F(EngineTest, FlippingPagesAllocatesNothingOnceWarm) {
    GameObject* book = scene().CreateObject("Book");
    std::vector<GameObject*> pages;
    std::vector<Page*> parts;
    for (int p = 0; p < 6; p++) {
        pages.push_back(book->CreateChild(std::string("P").append(std::to_string(p))));
        parts.push_back(pages.back()->AddComponent<Page>());
        if (p > 0) pages.back()->SetShown(false);
    }
    auto flip = [&](int f) {
        pages[(f + 1) % 6]->SetShown(true);
        pages[f % 6]->SetShown(false);
        book->SetShown(f % 50 < 45);
        RunFrames(1);
    };
    for (int f = 0; f < 120; f++) flip(f);  // every list and free list at its size
    const size_t before = allocations;
    for (int f = 120; f < 3120; f++) flip(f);
    EXPECT_EQ(allocations - before, 0u);
    EXPECT_GT(parts[0]->woke, 100);  // the pages did run
}

// Nobody reads: counted, no field built, nothing allocated. Read: every kind of field as written.
TEST_F(EngineTest, AnEventNobodyReadsIsCountedAndBuildsNothing) {
    auto& log = EventLog::GetInstance();
    Record record{4};
    const std::string team = "a team name longer than any short string buffer";
    auto emit = [&] {
        log.Emit("ball", {{"runs", 4}, {"big", 5000000000ull}, {"rate", 1.5f}, {"out", true}, {"kind", "six"},
                          {"team", team}, {"record", EventLog::Later(&RecordJson, record)}});
        log.Emit("applied", EventLog::Later(&RecordJson, record), {{"isOut", false}});
    };
    log.Clear();
    log.KeepRecent(false);
    emit();  // the counts' first entries
    const size_t before = allocations;
    for (int i = 0; i < 100; i++) emit();
    EXPECT_EQ(allocations - before, 0u);
    EXPECT_EQ(log.Count("ball"), 101);
    EXPECT_EQ(log.Count("applied"), 101);
    EXPECT_TRUE(log.Recent().empty());

    // Written to a file that only the file reads, a plain event is still built from nothing.
    ASSERT_TRUE(log.OpenOutput("/dev/null"));
    const float path[] = {1, 2, 0.5f, 3, 4, 1.5f};
    const char* const picks[] = {"GOLD_TIMING"};
    auto plain = [&] {
        log.Emit("ball", {{"runs", 4}, {"rate", 1.5f}, {"out", true}, {"kind", "six"}, {"team", team},
                          {"path", EventLog::Rows{path, 2, 3}}, {"picks", EventLog::Texts{picks, 1}},
                          {"record", EventLog::Later(&RecordFields, record)}});
        log.Emit("applied", EventLog::Later(&RecordFields, record), {{"isOut", false}});
    };
    plain();  // the line buffer grows once
    const size_t written = allocations;
    for (int i = 0; i < 100; i++) plain();
    EXPECT_EQ(allocations - written, 0u);
    EXPECT_EQ(log.Count("ball"), 202);

    log.KeepRecent(true);
    emit();
    ASSERT_EQ(log.Recent().size(), 2u);
    const EventLog::Json& ball = log.Recent()[0];
    EXPECT_EQ(ball.at("runs"), 4);
    EXPECT_EQ(ball.at("big"), 5000000000ull);
    EXPECT_EQ(ball.at("rate"), 1.5);
    EXPECT_EQ(ball.at("out"), true);
    EXPECT_EQ(ball.at("kind"), "six");
    EXPECT_EQ(ball.at("team"), team);
    EXPECT_EQ(ball.at("record"), (EventLog::Json{{"runs", 4}}));
    const EventLog::Json& applied = log.Recent()[1];
    EXPECT_EQ(applied.at("runs"), 4);
    EXPECT_EQ(applied.at("isOut"), false);
    EXPECT_EQ(applied.at("event"), "applied");
}

// What a ball does many times over: a tap on a button with a few listeners (one of which adds
// another the first time), a fresh random stream for the delivery, and an ASCII log line.
TEST_F(EngineTest, ATapAStreamAndALogLineAllocateNothing) {
    GameObject* obj = scene().CreateObject("Next");
    auto* button = obj->AddComponent<Button>();
    // Listeners as the game writes them: a capture that fits the function's own buffer.
    struct Tally {
        Button* button;
        int taps = 0, added = 0;
    } t{button};
    int& taps = t.taps;
    button->AddListener([&t] { t.taps++; });
    button->AddListener([&t] {
        t.taps++;
        if (t.added++ == 0) t.button->AddListener([&t] { t.taps += 10; });
    });
    button->Click();  // the added listener runs from the next tap on
    EXPECT_EQ(taps, 2);
    button->onClick.reserve(8);
    float drawn = 0;
    const size_t before = allocations;
    for (int i = 0; i < 100; i++) {
        button->Click();
        Random stream;
        stream.Seed(static_cast<uint64_t>(i));
        Random copy = stream;
        drawn += copy.Range(0.0f, 1.0f) + static_cast<float>(stream.Range(0, 6));
        if (i % 25 == 0) Log::Debug("a plain line longer than any short string buffer");
    }
    EXPECT_EQ(allocations - before, 0u);
    EXPECT_EQ(taps, 2 + 100 * 12);
    EXPECT_GT(drawn, 0.0f);
}

// A match spends its power-ups: the same few stored counts change after every save. The store
// keeps what it writes correct with the keys' places reused.
TEST(StoreAllocation, ChangingTheSameKeysAfterASaveAllocatesNothing) {
    const std::filesystem::path dir = CaseTempDir("rc_alloc_prefs");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string keys[] = {"powerups.GOLD_STRENGTH.count", "powerups.SILVER_TIMING.count", "s"};
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(dir.string()));
        for (const auto& key : keys) prefs.SetInt(key, 1);
        ASSERT_TRUE(prefs.Save());
        for (int round = 2; round <= 4; round++) {
            const size_t before = allocations;
            for (const auto& key : keys) prefs.SetInt(key, round);
            EXPECT_EQ(allocations - before, 0u) << "round " << round;
            EXPECT_EQ(prefs.PendingCount(), 3u);
            ASSERT_TRUE(prefs.Save());
        }
        prefs.SetInt(keys[1], 9);  // one change only: the other two are saved and stay as they are
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs reread;
    ASSERT_TRUE(reread.Open(dir.string()));
    EXPECT_EQ(reread.GetInt(keys[0], 0), 4);
    EXPECT_EQ(reread.GetInt(keys[1], 0), 9);
    EXPECT_EQ(reread.GetInt(keys[2], 0), 4);
    std::filesystem::remove_all(dir);
}

// A match's saves: after the first, a save of the same few keys (and a delete) takes nothing from
// the C heap, SQLite's own work included. Events are counted only, as in
// the game's runs.
TEST(StoreAllocation, AWarmSaveAllocatesNothing) {
    const std::filesystem::path dir = CaseTempDir("rc_alloc_saves");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EventLog::GetInstance().KeepRecent(false);
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(dir.string()));
        const std::string count = "PW_Count_3", rate = "rate", team = "lastSelectedTeam";
        auto save = [&](int round) {
            prefs.SetInt(count, round);
            prefs.SetFloat(rate, 0.5f * static_cast<float>(round));
            prefs.DeleteKey(team);
            return prefs.Save();
        };
        prefs.SetInt(team, 3);
        ASSERT_TRUE(save(0));
        ASSERT_TRUE(save(1));
        const size_t before = allocations;
        for (int round = 2; round < 40; round++) ASSERT_TRUE(save(round)) << "round " << round;
        EXPECT_EQ(allocations - before, 0u);
    }
    EventLog::GetInstance().KeepRecent(true);
    PlayerPrefs reread;
    ASSERT_TRUE(reread.Open(dir.string()));
    EXPECT_EQ(reread.GetInt("PW_Count_3", 0), 39);
    EXPECT_FLOAT_EQ(reread.GetFloat("rate", 0.0f), 19.5f);
    EXPECT_FALSE(reread.HasKey("lastSelectedTeam"));
    std::filesystem::remove_all(dir);
}
