// Linked into every test program that opens windows: each test process gets an X server of its
// own, so parallel tests never share focus, the pointer or the keyboard. Child processes (death
// tests) inherit the display through the environment.
#include <fcntl.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const char* const OwnerVariable = "VORREL_OWN_DISPLAY_PID";

bool IsListingTests() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return args.find("--gtest_list_tests") != std::string::npos;
}

class OwnDisplay {
public:
  OwnDisplay() {
    if (std::getenv(OwnerVariable) || IsListingTests()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return;
    }
    if (pid == 0) {
      close(fds[0]);
      // The server goes with the test process, even when a test aborts.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
      }
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return;  // no Xvfb here: the tests use whatever display the environment names
    }
    server_ = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv(OwnerVariable, std::to_string(pid).c_str(), 1);
  }

  ~OwnDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }

private:
  pid_t server_ = -1;
};

OwnDisplay ownDisplay;

}  // namespace
