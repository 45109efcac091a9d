// The temporary folders of the test programs and the fuzz targets go with their process however
// it ends (support/RemovedAtEnd.h): an interrupted run, a crash or a time limit leaves nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RemovedAtEnd.h"

// A child process has a folder holding a file removed at its end, and ends: by exit without
// its atexit handlers, by a crash (abort), by Ctrl+C, SIGTERM or SIGHUP sent to its process
// group as a run's end sends them (the watcher is in that group too), and by SIGKILL of the
// child alone. Each time the folder is gone once the child has ended.
TEST(RemovedAtEnd, FoldersGoWithTheProcessHoweverItEnds) {
  struct Ending {
    const char* name;
    int signal;  // 0: exit
    bool group;  // sent to the child's process group, else to the child
  };
  const Ending endings[] = {{"exit", 0, false},       {"abort", SIGABRT, false},
                            {"Ctrl+C", SIGINT, true}, {"SIGTERM", SIGTERM, true},
                            {"SIGHUP", SIGHUP, true}, {"SIGKILL", SIGKILL, false}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    std::string folder = testing::TempDir() + "removed-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::ofstream(folder + "/file") << "held";
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      ::setpgid(0, 0);                                           // a run of its own
      if (ending.signal != 0) ::signal(ending.signal, SIG_DFL);  // as a run that it ends
      char answer = RemoveAtProcessEnd({folder}) ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      (void)!::read(go[0], &answer, 1);  // until the test closes its end, or a signal ends it
      if (ending.signal == SIGABRT) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
      }
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    ::close(ready[1]);
    ::close(go[0]);
    char answer = 0;
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    ::close(ready[0]);
    // The folder's removal, as the system tells it.
    const int events = ::inotify_init1(IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(events, folder.c_str(), IN_DELETE_SELF), 0);
    if (ending.signal != 0 && ending.signal != SIGABRT)
      ::kill(ending.group ? -pid : pid, ending.signal);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (ending.signal == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << status;
    }
    pollfd removed{events, POLLIN, 0};
    EXPECT_EQ(::poll(&removed, 1, 60000), 1);
    ::close(events);
    EXPECT_FALSE(std::filesystem::exists(folder));
    std::filesystem::remove_all(folder);
  }
}
