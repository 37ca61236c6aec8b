#include "support/GlChild.h"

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
  if (__lsan_do_recoverable_leak_check() != 0) code = LeakExitCode;
  std::fflush(nullptr);
#endif
  _exit(code);
}

}  // namespace TestSupport
