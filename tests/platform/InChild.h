// Runs a piece of a test in a forked child process, as another account where asked, so that a
// save can be ended by a kill or run under the rights of that account.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

struct TAccount {
    uid_t Uid;
    gid_t Gid;
};

// This process's own account.
inline TAccount ThisAccount() {
    return {::geteuid(), ::getegid()};
}

// What Work returned in a child running as Account (empty: all went well), "no change of
// account" when the child could not take it, or "killed by signal N" when the child was killed.
inline std::string InChild(const TAccount& Account, const std::function<std::string()>& Work) {
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        return "no pipe";
    const pid_t Child = ::fork();
    if (Child == 0) {
        ::close(Pipe[0]);
        std::string Message;
        const bool Same = Account.Uid == ::geteuid() && Account.Gid == ::getegid();
        if (!Same && (::setgroups(0, nullptr) != 0 || ::setgid(Account.Gid) != 0 ||
                      ::setuid(Account.Uid) != 0))
            Message = "no change of account";
        else
            Message = Work();
        // Less than a pipe holds, so that the write never waits for the parent.
        Message.resize(std::min<std::size_t>(Message.size(), 4096));
        [[maybe_unused]] const ssize_t Written = ::write(Pipe[1], Message.data(), Message.size());
        ::_exit(0);
    }
    ::close(Pipe[1]);
    // The child's end first, then its message: a child that another thread forks meanwhile holds
    // this pipe's write end too, so the pipe's end of file may come only when that one ends.
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    ::fcntl(Pipe[0], F_SETFL, O_NONBLOCK);
    std::string Message;
    char Buffer[512];
    for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Message.append(Buffer, static_cast<std::size_t>(N));
    ::close(Pipe[0]);
    if (WIFSIGNALED(Status))
        return "killed by signal " + std::to_string(WTERMSIG(Status));
    return Message;
}

// A test that needs root says why when it is skipped; CI runs as root.
#define SKIP_UNLESS_ROOT(Why)                                                                      \
    if (::geteuid() != 0)                                                                          \
    GTEST_SKIP() << "needs root " Why
