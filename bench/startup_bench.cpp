// Whole-process start-up of the program: time from exec to the first frame on
// a pseudo-terminal, and peak resident memory. Prints the figures.
//
//   startup_bench [path-to-vortelo] [runs]
//
// Without a path it runs ../app/vortelo beside its own build folder.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double first_frame_ms = 0;
  long hwm_kb = 0;     // VmHWM once the first frame is drawn: the program's own peak
  long maxrss_kb = 0;  // ru_maxrss at exit
  int status = -1;
};

std::string default_program() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "vortelo";
  return (self.parent_path().parent_path() / "app" / "vortelo").string();
}

long vm_hwm_kb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Reads what is available within `timeout_ms`; false on end of output.
bool read_some(int fd, std::string& out, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  int n = poll(&p, 1, timeout_ms);
  if (n <= 0) return true;
  char buf[65536];
  ssize_t got = read(fd, buf, sizeof buf);
  if (got <= 0) return !(got == 0 || errno == EIO);
  out.append(buf, static_cast<size_t>(got));
  return true;
}

// The first frame is complete when the toolkit hides the cursor after the
// frame's bottom border, all after mouse reporting was switched on.
bool first_frame_done(const std::string& out) {
  size_t mouse = out.find("\x1b[?1006h");
  if (mouse == std::string::npos) return false;
  size_t corner = out.find("\u2514", mouse);
  if (corner == std::string::npos) return false;
  return out.find("\x1b[?25l", corner) != std::string::npos;
}

std::optional<Run> run_once(const std::string& program) {
  int master = -1;
  winsize size{};
  size.ws_col = 120;
  size.ws_row = 40;
  auto start = Clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    return std::nullopt;
  }
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::perror("exec");
    _exit(127);
  }

  Run run;
  std::string out;
  auto deadline = start + std::chrono::seconds(10);
  bool open = true;
  while (open && !first_frame_done(out) && Clock::now() < deadline) {
    open = read_some(master, out, 50);
  }
  bool drawn = first_frame_done(out);
  if (drawn) {
    run.first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.hwm_kb = vm_hwm_kb(pid);
    const char esc = '\x1b';
    if (write(master, &esc, 1) != 1) std::perror("write");
  }
  deadline = Clock::now() + std::chrono::seconds(5);
  while (open && Clock::now() < deadline) open = read_some(master, out, 50);
  if (open) kill(pid, SIGKILL);

  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  close(master);
  run.maxrss_kb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!drawn) {
    std::fprintf(stderr, "no first frame within 10 s (exit %d); output:\n%s\n", run.status,
                 out.substr(0, 2000).c_str());
    return std::nullopt;
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : default_program();
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

  std::vector<Run> results;
  for (int i = 0; i < runs; ++i) {
    auto r = run_once(program);
    if (!r) return 1;
    if (r->status != 0) {
      std::fprintf(stderr, "the program exited with status %d\n", r->status);
      return 1;
    }
    results.push_back(*r);
  }

  std::vector<double> ms;
  long hwm = 0, maxrss = 0;
  for (const Run& r : results) {
    ms.push_back(r.first_frame_ms);
    hwm = std::max(hwm, r.hwm_kb);
    maxrss = std::max(maxrss, r.maxrss_kb);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("start-up of %s, %d runs on a 120x40 pseudo-terminal\n", program.c_str(), runs);
  std::printf("  exec to first frame: median %.1f ms, min %.1f ms, max %.1f ms (goal < 50 ms)\n",
              ms[ms.size() / 2], ms.front(), ms.back());
  std::printf("  peak resident memory: %.1f MiB (VmHWM), %.1f MiB (ru_maxrss) (goal < 64 MB)\n",
              hwm / 1024.0, maxrss / 1024.0);
  return 0;
}
