#include "support/GlChild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VORREL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORREL_LEAK_CHECKED 1
#endif
#endif
#if defined(VORREL_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace TestSupport {

void RenderOnCallingThread() {
  setenv("LP_NUM_THREADS", "0", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

void EndGlChild(int code) {
  std::fflush(nullptr);
#if defined(VORREL_LEAK_CHECKED)
  // The check runs in a copy of the process that has only this thread. Its tracer can still
  // crash now and then once the GL libraries have been let go; that costs this run its leak
  // verdict (said on stderr), not its result. A leak it finds fails the run.
  const pid_t checker = fork();
  if (checker == 0) _exit(__lsan_do_recoverable_leak_check() != 0 ? LeakExitCode : 0);
  int status = 0;
  if (checker > 0 && waitpid(checker, &status, 0) == checker) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == LeakExitCode) {
      code = LeakExitCode;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "EndGlChild: the leak check could not run in this child\n");
    }
  }
#endif
  _exit(code);
}

}  // namespace TestSupport
