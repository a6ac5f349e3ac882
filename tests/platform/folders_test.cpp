/*
 * Tests the folder helpers and the per-process files. DataFile maps backslash names into the data
 * folder, FindDataFolder chooses where the data lives, RuntimeBase chooses a private runtime
 * folder, UndoFolder holds numbered undo snapshots, RemoveStaleUndoFolders clears the snapshot
 * folders of dead processes, and InstanceLock keeps a single program running and lets later starts
 * ask it to come forward. Several tests set and restore process environment variables, so they
 * share that state. The lock test starts this same binary again as a probe, and a static
 * initializer catches that case before any test runs.
 */
#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/undo_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "temp_dir.h"

namespace quillon::platform {
namespace {

// The temporary stream is flushed and closed at the end of the statement, so the file exists on
// the next line.
void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

TEST(DataFolder, MapsBackslashNamesKeepingCase) {
    const std::filesystem::path data = "/opt/q/data";
    EXPECT_EQ(DataFile(data, "artwork\\deck1.bmp"), "/opt/q/data/artwork/deck1.bmp");
    EXPECT_EQ(DataFile(data, "SFX\\Shuffle.wav"), "/opt/q/data/SFX/Shuffle.wav");
    EXPECT_EQ(DataFile(data, "beng8pt.FGF"), "/opt/q/data/beng8pt.FGF");
    // A leading backslash is dropped rather than turned into an absolute path.
    EXPECT_EQ(DataFile(data, "\\HELP.TXT"), "/opt/q/data/HELP.TXT") << "never escapes to the root";
}

TEST(DataFolder, OverrideThenBesideTheProgramThenShare) {
    TempDir dir;
    const std::filesystem::path bin = dir.path() / "bin";
    const std::filesystem::path share = dir.path() / "share" / "quillon-solitaire";
    std::filesystem::create_directories(bin);
    // The variable is cleared first so the outer environment cannot decide the result.
    unsetenv("QUILLON_DATA");
    EXPECT_FALSE(FindDataFolder(bin));
    std::filesystem::create_directories(share);
    // The share folder sits beside bin under its parent, and it is used only when bin/data is
    // missing.
    EXPECT_EQ(FindDataFolder(bin), share);
    std::filesystem::create_directories(bin / "data");
    EXPECT_EQ(FindDataFolder(bin), bin / "data");
    setenv("QUILLON_DATA", "/somewhere/else", 1);
    // The override wins even over an existing bin/data, and it is returned as given without
    // checking that it exists.
    EXPECT_EQ(FindDataFolder(bin), "/somewhere/else");
    unsetenv("QUILLON_DATA");
}

TEST(RuntimeFolder, FallsBackToAPrivateFolderAndRefusesAnOpenOne) {
    TempDir dir;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied now because the pointer from getenv may not survive the setenv and
    // unsetenv calls below.
    const std::string keep = saved ? saved : "";
    unsetenv("XDG_RUNTIME_DIR");
    std::string error;
    // Without XDG_RUNTIME_DIR, a folder is made under the given path and must be readable by its
    // owner only.
    const auto base = RuntimeBase(dir.path(), error);
    ASSERT_TRUE(base) << error;
    struct stat info {};
    ASSERT_EQ(stat(base->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Opening the folder up to everyone makes the next call refuse it instead of tightening it
    // again.
    chmod(base->c_str(), 0777);
    EXPECT_FALSE(RuntimeBase(dir.path(), error)) << "a folder others can write is not used";
    EXPECT_FALSE(error.empty());

    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    // With XDG_RUNTIME_DIR set, that folder is returned and the path argument is ignored.
    EXPECT_EQ(RuntimeBase(dir.path() / "unused", error), dir.path());
    if (saved) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
}

// Returns the pid of a child that has already exited and been reaped, for use as a process that is
// no longer running.
pid_t DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(UndoFolder, IsPrivateAndCleanUpTouchesOnlySnapshots) {
    TempDir dir;
    // A file named like a snapshot but lying in the parent folder must survive both cleanups
    // below.
    Touch(dir.path() / "UNDO_notes.DAT");
    std::string error;
    auto folder = UndoFolder::Create(dir.path(), getpid(), error);
    ASSERT_TRUE(folder) << error;
    struct stat info {};
    ASSERT_EQ(stat(folder->Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // SnapshotFile(n) names the file UNDOn.DAT inside the folder; 12 gives UNDO12.DAT.
    EXPECT_EQ(folder->SnapshotFile(3).filename(), "UNDO3.DAT");

    Touch(folder->SnapshotFile(1));
    Touch(folder->SnapshotFile(12));
    // A lower-case name is not treated as a snapshot, so DeleteSnapshots has to leave it alone.
    Touch(folder->Path() / "undo2.dat");
    folder->DeleteSnapshots();
    EXPECT_FALSE(std::filesystem::exists(folder->SnapshotFile(1)));
    EXPECT_FALSE(std::filesystem::exists(folder->SnapshotFile(12)));
    EXPECT_TRUE(std::filesystem::exists(folder->Path() / "undo2.dat")) << "names are case-sensitive";

    const std::filesystem::path path = folder->Path();
    std::filesystem::remove(path / "undo2.dat");
    Touch(folder->SnapshotFile(2));
    // Remove deletes the folder even while a snapshot is still inside it.
    folder->Remove();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "UNDO_notes.DAT")) << "files outside the folder stay";
}

TEST(UndoFolder, SnapshotsLeftUnderTheSamePidAreNotReused) {
    TempDir dir;
    // The folder for a process is named quillon-solitaire-<pid>, so this is the one Create will
    // pick.
    const std::filesystem::path old = dir.path() / ("quillon-solitaire-" + std::to_string(getpid()));
    std::filesystem::create_directory(old);
    Touch(old / "UNDO1.DAT");
    std::string error;
    auto folder = UndoFolder::Create(dir.path(), getpid(), error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(folder->Path(), old);
    // An existing folder for the same pid is taken over, but its old snapshots are cleared first.
    EXPECT_FALSE(std::filesystem::exists(old / "UNDO1.DAT"));
}

TEST(UndoFolder, StaleFoldersOfDeadProcessesGoAndNothingElse) {
    TempDir dir;
    const auto folderOf = [&](pid_t pid) { return dir.path() / ("quillon-solitaire-" + std::to_string(pid)); };
    const pid_t dead = DeadPid();
    // The parent of the test process stands in for a live process that is not this one.
    const pid_t live = getppid();
    for (pid_t pid : {dead, live}) {
        std::filesystem::create_directory(folderOf(pid));
        Touch(folderOf(pid) / "UNDO1.DAT");
    }
    const pid_t deadWithOther = DeadPid();
    std::filesystem::create_directory(folderOf(deadWithOther));
    Touch(folderOf(deadWithOther) / "UNDO1.DAT");
    Touch(folderOf(deadWithOther) / "keep.txt");
    std::filesystem::create_directory(dir.path() / "quillon-solitaire-abc");
    Touch(dir.path() / "quillon-solitaire-abc" / "UNDO1.DAT");
    Touch(dir.path() / "UNDO9.DAT");

    // Only one folder is removed whole: the dead process's own. The other dead folder loses its
    // snapshot but keeps keep.txt, so it stays and is not counted. The live folder, the
    // non-numeric name and the loose UNDO9.DAT are all left untouched.
    EXPECT_EQ(RemoveStaleUndoFolders(dir.path(), getpid()), 1);
    EXPECT_FALSE(std::filesystem::exists(folderOf(dead)));
    EXPECT_TRUE(std::filesystem::exists(folderOf(live) / "UNDO1.DAT"));
    EXPECT_FALSE(std::filesystem::exists(folderOf(deadWithOther) / "UNDO1.DAT"));
    EXPECT_TRUE(std::filesystem::exists(folderOf(deadWithOther) / "keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "quillon-solitaire-abc" / "UNDO1.DAT"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "UNDO9.DAT"));
}

// A second program is this test binary started again with QUILLON_PROBE_BASE
// set: it tries to take the lock and exits 0 when another program holds it.
constexpr int kProbeWasFirst = 3;
// Runs while the binary loads, before any test. Under QUILLON_PROBE_BASE the process exits right
// here and never reaches the tests.
const bool kRunningAsProbe = [] {
    const char* base = std::getenv("QUILLON_PROBE_BASE");
    if (!base) return false;
    const auto result = InstanceLock::Acquire(base);
    _exit(result.outcome == InstanceLock::Outcome::AlreadyRunning ? 0 : kProbeWasFirst);
}();

// Starts this binary again as a probe through /proc/self/exe and returns its exit code. If exec
// fails the child exits 127, and if the child was signalled the result is -1.
int RunSecondStart(const std::filesystem::path& base) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("QUILLON_PROBE_BASE", base.c_str(), 1);
        execl("/proc/self/exe", "probe", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, ASecondStartExitsZeroAndTheFirstIsAsked) {
    // In the test process itself the probe path must not have been taken.
    ASSERT_FALSE(kRunningAsProbe);
    TempDir dir;
    std::mutex mutex;
    std::condition_variable asked;
    int requests = 0;
    auto first = InstanceLock::Acquire(dir.path());
    ASSERT_EQ(first.outcome, InstanceLock::Outcome::First) << first.error;
    // The first request comes while the program is still starting (no handler yet).
    EXPECT_EQ(RunSecondStart(dir.path()), 0);
    // The handler may be called on a thread other than the test's own, which is why the count is
    // guarded and waited on through the condition variable.
    first.lock->SetRaiseHandler([&] {
        std::lock_guard lock(mutex);
        ++requests;
        asked.notify_all();
    });
    EXPECT_EQ(RunSecondStart(dir.path()), 0);
    std::unique_lock lock(mutex);
    // Waiting for two requests shows that the request made before the handler was set was kept and
    // delivered afterwards.
    EXPECT_TRUE(asked.wait_for(lock, std::chrono::seconds(10), [&] { return requests == 2; }));
    lock.unlock();

    // Releasing the lock lets the next probe take it, so the probe exits with kProbeWasFirst
    // instead of 0.
    first.lock.reset();
    EXPECT_EQ(RunSecondStart(dir.path()), kProbeWasFirst) << "the lock is released with the program";
    auto again = InstanceLock::Acquire(dir.path());
    EXPECT_EQ(again.outcome, InstanceLock::Outcome::First) << "a leftover socket file does not block a new start";
}

}  // namespace
}  // namespace quillon::platform
