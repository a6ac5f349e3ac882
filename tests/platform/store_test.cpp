/*
 * Tests for the registry-style settings store: each test opens a Store on a file inside its own
 * temporary folder and checks typed values, case-insensitive key paths, deletion, nested
 * transactions and recovery. The later tests damage the file, block its folder or kill a writing
 * process, then check what Open logs and that the store still accepts writes. Reports go to a
 * stream that most tests expect to stay empty.
 */
#include "platform/store.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "temp_dir.h"

namespace quillon::platform {
namespace {

constexpr const char* kPrefs = "SOFTWARE\\Quillon Software\\Solitaire\\Preferences";
constexpr const char* kPrefs20 = "SOFTWARE\\Quillon Software\\Solitaire\\Preferences\\20";

class StoreTest : public ::testing::Test {
protected:
    // The store lives one folder below the temporary folder, in a config folder a fresh TempDir
    // does not yet have.
    std::unique_ptr<Store> OpenStore() { return Store::Open(File(), log_); }
    std::filesystem::path File() const { return dir_.path() / "config" / "registry.sqlite"; }

    TempDir dir_;
    // Collects whatever Store::Open and later calls report; several tests require it to stay
    // empty.
    std::ostringstream log_;
};

TEST_F(StoreTest, KeepsTypedValuesAcrossReopening) {
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->SetDword(kPrefs20, "CardBack", 7));
        // The negative score is stored as its unsigned 32-bit pattern (4294967281) and read back
        // through a signed cast.
        EXPECT_TRUE(store->SetDword(kPrefs20, "Score", static_cast<std::uint32_t>(-15)));
        EXPECT_TRUE(store->SetString(kPrefs, "HumanName", "Zo\xEB"));
        // An empty string is still a present value: it must come back ok, not Missing.
        EXPECT_TRUE(store->SetString(kPrefs, "Empty", ""));
    }
    auto store = OpenStore();
    EXPECT_EQ(store->QueryDword(kPrefs20, "CardBack").value, 7u);
    EXPECT_EQ(static_cast<std::int32_t>(store->QueryDword(kPrefs20, "Score").value), -15);
    const auto name = store->QueryString(kPrefs, "HumanName");
    EXPECT_TRUE(name.ok());
    EXPECT_EQ(name.value, "Zo\xEB");
    EXPECT_TRUE(store->QueryString(kPrefs, "Empty").ok());
    EXPECT_TRUE(log_.str().empty()) << log_.str();
}

TEST_F(StoreTest, TellsMissingFromWrongType) {
    auto store = OpenStore();
    store->SetString(kPrefs20, "CardBack", "seven");
    store->SetDword(kPrefs, "HumanName", 3);
    // A value stored with the other type reports WrongType rather than Missing.
    EXPECT_EQ(store->QueryDword(kPrefs20, "CardBack").status, QueryStatus::WrongType);
    EXPECT_EQ(store->QueryString(kPrefs, "HumanName").status, QueryStatus::WrongType);
    EXPECT_EQ(store->QueryDword(kPrefs20, "Background").status, QueryStatus::Missing);
    // A key that was never created and a value absent from an existing key both give Missing.
    EXPECT_EQ(store->QueryString("No\\Such\\Key", "Name").status, QueryStatus::Missing);
    // Overwriting changes the type.
    store->SetDword(kPrefs20, "CardBack", 2);
    EXPECT_EQ(store->QueryDword(kPrefs20, "CardBack").value, 2u);
}

TEST_F(StoreTest, KeysFormATreeWithCaseInsensitiveNames) {
    auto store = OpenStore();
    EXPECT_TRUE(store->CreateKey("SOFTWARE\\Quillon Software\\Solitaire\\Players"));
    // Creating a deep key makes its parents exist too, and paths match whatever the case of their
    // names.
    EXPECT_TRUE(store->KeyExists("software\\quillon software\\solitaire"));
    // A trailing backslash names the same key.
    EXPECT_TRUE(store->KeyExists("SOFTWARE\\Quillon Software\\Solitaire\\Players\\"));
    // Creating a key does not create any child below it.
    EXPECT_FALSE(store->KeyExists("SOFTWARE\\Quillon Software\\Solitaire\\Players\\20"));
    store->SetString("SOFTWARE\\Quillon Software\\Solitaire\\Players\\21", "Name", "b");
    store->SetString("SOFTWARE\\Quillon Software\\Solitaire\\Players\\20", "Name", "a");
    // Only direct children are listed, in name order rather than the order they were written (21
    // before 20).
    EXPECT_EQ(store->SubkeyNames("SOFTWARE\\Quillon Software\\Solitaire\\Players"),
              (std::vector<std::string>{"20", "21"}));
    EXPECT_EQ(store->QueryString("SOFTWARE\\QUILLON SOFTWARE\\Solitaire\\Players\\20", "NAME").value, "a");
    store->SetDword(kPrefs20, "song1", 1);
    store->SetDword(kPrefs20, "Song0", 0);
    // Values keep the case they were written with and come back in name order.
    EXPECT_EQ(store->Values(kPrefs20),
              (std::vector<ValueInfo>{{"Song0", ValueType::Dword}, {"song1", ValueType::Dword}}));
}

TEST_F(StoreTest, DeleteKeyTakesSubkeysAndValuesButNotNeighbours) {
    auto store = OpenStore();
    const std::string scores = "SOFTWARE\\Quillon Software\\Solitaire\\Klondike\\Scores";
    for (int place = 1; place <= 10; ++place) {
        store->SetDword(scores + "\\" + std::to_string(place), "Score", static_cast<std::uint32_t>(place));
    }
    // Shares the text prefix of the deleted key but is not below it, so it must survive.
    store->SetDword(scores + "Extra", "Score", 5);  // same prefix, not a subkey
    store->SetDword("SOFTWARE\\Quillon Software\\Solitaire\\Klondike", "Draw", 3);
    EXPECT_TRUE(store->DeleteKey(scores));
    EXPECT_FALSE(store->KeyExists(scores));
    EXPECT_FALSE(store->KeyExists(scores + "\\10"));
    EXPECT_EQ(store->QueryDword(scores + "\\3", "Score").status, QueryStatus::Missing);
    EXPECT_EQ(store->QueryDword(scores + "Extra", "Score").value, 5u);
    EXPECT_EQ(store->QueryDword("SOFTWARE\\Quillon Software\\Solitaire\\Klondike", "Draw").value, 3u);
    EXPECT_FALSE(store->DeleteKey(scores)) << "deleting a missing key reports it";

    EXPECT_TRUE(store->DeleteValue("SOFTWARE\\Quillon Software\\Solitaire\\Klondike", "Draw"));
    EXPECT_FALSE(store->DeleteValue("SOFTWARE\\Quillon Software\\Solitaire\\Klondike", "Draw"));
}

TEST_F(StoreTest, TransactionsKeepAllOrNothing) {
    auto store = OpenStore();
    store->SetDword("T", "a", 1);
    {
        // A Transaction left without Commit undoes everything done inside it when it goes out of
        // scope, deletions included.
        Store::Transaction scope(*store);
        store->SetDword("T", "a", 2);
        store->SetDword("T\\Sub", "b", 2);
        store->DeleteKey("T\\Sub");
        store->SetString("T", "c", "x");
    }  // not committed
    EXPECT_EQ(store->QueryDword("T", "a").value, 1u);
    EXPECT_EQ(store->QueryString("T", "c").status, QueryStatus::Missing);
    {
        Store::Transaction outer(*store);
        store->SetDword("T", "a", 3);
        {
            // A nested scope that is not committed undoes only its own write, leaving the outer
            // scope's 3 in place.
            Store::Transaction inner(*store);
            store->SetDword("T", "a", 4);
        }
        EXPECT_EQ(store->QueryDword("T", "a").value, 3u) << "the inner scope rolled back alone";
        EXPECT_TRUE(outer.Commit());
    }
    // A second Store on the same file sees the committed value while the first is still open.
    auto reopened = Store::Open(File(), log_);
    EXPECT_EQ(reopened->QueryDword("T", "a").value, 3u);
}

TEST_F(StoreTest, DamagedFilesAreSetAsideAndAFreshStoreStarts) {
    const auto writeGarbage = [](const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary) << "this is not a database at all, just some text\n";
    };
    const auto corruptPages = [](const std::filesystem::path& file) {
        {
            auto store = Store::Open(file, std::cerr);
            // About 400 keys with 200-byte strings, enough to fill many pages of the file before
            // part of it is overwritten.
            for (int i = 0; i < 400; ++i) store->SetString("K\\" + std::to_string(i), "Name", std::string(200, 'x'));
        }
        // Opened for both reading and writing so the file is not truncated; only the overwritten
        // range changes.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites 16384 bytes starting at offset 12288, leaving the file's beginning as it was
        // written.
        f.seekp(4096 * 3);
        const std::string junk(4096 * 4, '\x5A');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    };
    for (const auto& damage : {std::function<void(const std::filesystem::path&)>(writeGarbage),
                               std::function<void(const std::filesystem::path&)>(corruptPages)}) {
        TempDir dir;
        const std::filesystem::path file = dir.path() / "registry.sqlite";
        damage(file);
        std::ostringstream log;
        auto store = Store::Open(file, log);
        ASSERT_TRUE(store->SetDword(kPrefs20, "CardBack", 4));
        EXPECT_EQ(store->QueryDword(kPrefs20, "CardBack").value, 4u);
        // The fresh store holds none of the damaged file's keys.
        EXPECT_FALSE(store->KeyExists("K\\1"));
        const std::string report = log.str();
        // Recovery is reported on exactly one log line.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        int setAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            // The damaged file is moved aside under a name beginning with the original name and
            // "damaged-".
            if (entry.path().filename().string().starts_with("registry.sqlite.damaged-")) ++setAside;
        }
        EXPECT_GE(setAside, 1) << "the damaged file is kept for inspection";
    }
}

TEST_F(StoreTest, AnUnreadableFileIsSetAsideToo) {
    // Permissions do not stop root, so the file would not be unreadable.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    std::filesystem::create_directories(File().parent_path());
    { std::ofstream(File()) << "x"; }
    // With no permissions at all, Open cannot read the file and must treat it like a damaged one.
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    auto store = OpenStore();
    EXPECT_TRUE(store->SetDword("K", "v", 1));
    EXPECT_NE(log_.str().find("damaged"), std::string::npos) << log_.str();
}

TEST_F(StoreTest, WithoutAWritableFolderSettingsLastForTheRunAndThatIsSaid) {
    { std::ofstream(dir_.path() / "blocker") << "a file where the folder should be"; }
    auto store = Store::Open(dir_.path() / "blocker" / "registry.sqlite", log_);
    EXPECT_TRUE(store->SetDword(kPrefs20, "CardBack", 1));
    EXPECT_EQ(store->QueryDword(kPrefs20, "CardBack").value, 1u);
    EXPECT_NE(log_.str().find("will not be kept"), std::string::npos) << log_.str();
}

// A child writes whole tables in transactions, round after round, and is
// killed at some point; the file must hold exactly one complete round.
TEST_F(StoreTest, AProcessKilledMidWriteLeavesEveryTableWhole) {
    constexpr int kRows = 10;
    { auto store = OpenStore(); }
    // The child writes to this pipe after committing round 5, so the kill comes after at least
    // five complete rounds.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::ostringstream quiet;
        // The child's reports go to a stream nobody reads.
        auto store = Store::Open(File(), quiet);
        // The child never leaves this loop; it ends only when the parent kills it.
        for (std::uint32_t round = 1;; ++round) {
            Store::Transaction table(*store);
            for (int row = 1; row <= kRows; ++row) {
                store->SetDword("Scores\\" + std::to_string(row), "Score", round);
            }
            table.Commit();
            // The leading ! lets the unused result of write be discarded without a warning.
            if (round == 5) (void)!write(ready[1], "r", 1);
        }
    }
    // Closing the parent's write end means the read below fails with no byte if the child dies
    // before signalling.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Lets the child run more rounds so the kill is likely to land inside a transaction.
    usleep(20'000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = OpenStore();
    // A file left by a killed writer must open without being reported as damaged.
    EXPECT_TRUE(log_.str().empty()) << log_.str();
    const std::uint32_t first = store->QueryDword("Scores\\1", "Score").value;
    EXPECT_GE(first, 5u);
    // Every row must hold the round of row 1: a partly written round would leave rows with
    // different numbers.
    for (int row = 2; row <= kRows; ++row) {
        EXPECT_EQ(store->QueryDword("Scores\\" + std::to_string(row), "Score").value, first) << row;
    }
}

}  // namespace
}  // namespace quillon::platform
