#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include <gtest/gtest.h>

#ifdef _WIN32

namespace ordinary_user {

// The locked folder and file of these checks are POSIX permissions.
inline void Run(const std::filesystem::path&, const std::function<void()>&)
{
    GTEST_SKIP() << "POSIX permissions";
}

}  // namespace ordinary_user

#else

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Permissions do not bind root, and CI runs as root. Checks of what a locked folder or file
// does run here as an ordinary user would run them: directly when the process is no root;
// as root, in a child process that hands the tree to the user "nobody" and becomes that user.
// The child's failures are reported there and make one failure here; a child that cannot
// give up root fails the test rather than skipping it.
namespace ordinary_user {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDrop = 3;

inline bool HandOver(const std::filesystem::path& path)
{
    return ::lchown(path.c_str(), kNobody, kNobody) == 0;
}

inline void Run(const std::filesystem::path& tree, const std::function<void()>& checks)
{
    if (::geteuid() != 0) {
        checks();
        return;
    }
    ASSERT_TRUE(HandOver(tree)) << tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        ASSERT_TRUE(HandOver(entry.path())) << entry.path();
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0) {
            std::fprintf(stderr, "could not become an ordinary user\n");
            std::_Exit(kCannotDrop);
        }
        checks();
        std::cout.flush();
        std::fflush(nullptr);
        // _Exit: the child must not run the parent's exit handlers or its test teardown.
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the checks' process ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), kCannotDrop) << "root could not become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks failed as an ordinary user (see above)";
}

}  // namespace ordinary_user

#endif
