// The data folder's lock: one holder at a time, in this process or another, free again once the holder ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FolderLock.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::FolderLock;

// What a take of the lock on `folder` gives in another process.
FolderLock::Outcome TakeInAnotherProcess(const std::string& folder) {
    // The outcome travels back as the exit status, which carries eight bits, so its values have to
    // lie between 0 and 255.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit, which runs no destructors or exit handlers; the copied
        // test state is not cleaned up or flushed a second time, and the lock ends with the
        // process.
        FolderLock lock;
        std::string error;
        ::_exit(static_cast<int>(lock.Take(folder, error)));
    }
    // Waiting for the child means it has ended before this returns, so a lock it did get is free
    // again for the caller's next step.
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<FolderLock::Outcome>(WEXITSTATUS(status));
}

TEST(FolderLockTest, OneHolderAtATimeInThisProcessOrAnother) {
    Testing::TempFolder folder;
    const std::string data = folder.File("data");
    std::string error;
    {
        FolderLock first;
        ASSERT_EQ(first.Take(data, error), FolderLock::Outcome::Held) << error;
        EXPECT_TRUE(folder.Exists("data/Game.lock"));
        // A second object in the same process must be refused just as another process is.
        FolderLock second;
        EXPECT_EQ(second.Take(data, error), FolderLock::Outcome::HeldElsewhere);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_EQ(TakeInAnotherProcess(data), FolderLock::Outcome::HeldElsewhere);
        Testing::TempFolder other;
        EXPECT_EQ(TakeInAnotherProcess(other.Path()), FolderLock::Outcome::Held)
            << "folders do not share a lock";
    }
    // The first lock has left its scope, and its end alone has to free the folder.
    EXPECT_EQ(TakeInAnotherProcess(data), FolderLock::Outcome::Held) << "the holder has gone";
}

TEST(FolderLockTest, HolderKilledLetsTheLockGo) {
    Testing::TempFolder folder;
    // The child reports through this pipe once it has tried to take the lock, so the parent does
    // not race it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        FolderLock lock;
        std::string error;
        // One byte, 1 if held and 0 if not. The child then sleeps, keeping the lock until it is
        // killed.
        const char held = lock.Take(folder.Path(), error) == FolderLock::Outcome::Held ? 1 : 0;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &held, 1);
        ::pause();
    }
    char held = 0;
    // Blocks until the child has written its byte.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    EXPECT_EQ(TakeInAnotherProcess(folder.Path()), FolderLock::Outcome::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // A killed process runs no destructor, so the release has to come from the system. The waitpid
    // above makes sure that the holder is really gone.
    EXPECT_EQ(TakeInAnotherProcess(folder.Path()), FolderLock::Outcome::Held);
}

TEST(FolderLockTest, FileInPlaceOfTheFolderIsUnusable) {
    Testing::TempFolder folder;
    folder.Write("blocked", "a file where the data folder should be");
    FolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Take(folder.File("blocked"), error), FolderLock::Outcome::Unusable);
    // Searching backwards from position 0 matches only at the start; the system's own reason
    // follows and is not compared.
    EXPECT_EQ(error.rfind("cannot create the folder " + folder.File("blocked") + ": ", 0), 0u) << error;
    EXPECT_FALSE(lock.IsHeld());
}

// Before every write the game asks how it stands with its folder: a folder removed while it is held, or one
// made again in its place, is no longer the game's.
TEST(FolderLockTest, StandingFollowsTheFolderWhileTheLockLives) {
    Testing::TempFolder folder;
    const std::string data = folder.File("data");
    const std::string blocked = folder.File("blocked");
    // A folder stands where the lock file would go, so the lock cannot be taken although its
    // parent folder exists.
    std::filesystem::create_directories(blocked + "/Game.lock");
    std::string error;
    EXPECT_EQ(FolderLock::StandingOf(data), FolderLock::Standing::NotTaken);
    {
        FolderLock lock;
        ASSERT_EQ(lock.Take(data, error), FolderLock::Outcome::Held) << error;
        EXPECT_EQ(FolderLock::StandingOf(data), FolderLock::Standing::Held);
        // Has to stay alive for the next check: a failed take also leaves a standing, which ends
        // with its object.
        FolderLock unusable;
        EXPECT_EQ(unusable.Take(blocked, error), FolderLock::Outcome::Unusable);
        EXPECT_EQ(FolderLock::StandingOf(blocked), FolderLock::Standing::Unusable);
        // The lock object still exists, but its path no longer leads to the file it locked.
        std::filesystem::remove_all(data);
        EXPECT_EQ(FolderLock::StandingOf(data), FolderLock::Standing::Lost);
        std::filesystem::create_directories(data);
        // Another process can lock the new file, which shows why the old lock no longer protects
        // this folder.
        EXPECT_EQ(TakeInAnotherProcess(data), FolderLock::Outcome::Held);
        EXPECT_EQ(FolderLock::StandingOf(data), FolderLock::Standing::Lost) << "a new lock file is not ours";
    }
    EXPECT_EQ(FolderLock::StandingOf(data), FolderLock::Standing::NotTaken);
    EXPECT_EQ(FolderLock::StandingOf(blocked), FolderLock::Standing::NotTaken);
}

}  // namespace
