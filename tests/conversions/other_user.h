// Runs a step as a user who may not write where the test user may: the way to
// try a read-only folder or file when the tests run as root, who may write
// anywhere. Returns the step's result, or nothing where no such user is
// available.
#pragma once

#include <functional>
#include <optional>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifndef _WIN32
inline std::optional<bool> AsOtherUser(const std::function<bool()>& step) {
  if (::geteuid() != 0) return step();  // permissions already hold for us
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      ::_exit(2);
    // Whatever happens, the child ends here: it must never go on with the
    // parent's remaining tests.
    bool result = false;
    try {
      result = step();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(result ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return std::nullopt;
  return WEXITSTATUS(status) == 1;
}
#endif
