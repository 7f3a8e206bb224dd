// Runs a program and refuses it every open of one file from the N-th on (the earlier opens are
// allowed), through fanotify permission events: a file that becomes unreadable part-way through,
// at exactly the same step every run.
//   vexa-deny-open FILE N -- PROGRAM [ARGUMENTS...]
// Exits with the program's exit code (128 + the signal when it was killed); 125 when the watch
// cannot be set up (fanotify needs CAP_SYS_ADMIN).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/fanotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

int main(int argc, char** argv) {
  if (argc < 5 || strcmp(argv[3], "--") != 0 || atoi(argv[2]) < 1) {
    fprintf(stderr, "usage: vexa-deny-open FILE N -- PROGRAM [ARGUMENTS...]\n");
    return 125;
  }
  const char* file = argv[1];
  long first_denied = atol(argv[2]);
  int fan = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE | O_CLOEXEC);
  if (fan < 0 || fanotify_mark(fan, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, file) != 0) {
    fprintf(stderr, "vexa-deny-open: cannot watch %s: %s\n", file, strerror(errno));
    return 125;
  }
  pid_t child = fork();
  if (child < 0) return 125;
  if (child == 0) {
    execvp(argv[4], argv + 4);
    fprintf(stderr, "vexa-deny-open: cannot run %s: %s\n", argv[4], strerror(errno));
    _exit(127);
  }
  long opens = 0;
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pollfd p = {fan, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    alignas(fanotify_event_metadata) char buffer[4096];
    ssize_t n = read(fan, buffer, sizeof buffer);
    if (n <= 0) continue;
    auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
    for (; FAN_EVENT_OK(event, n); event = FAN_EVENT_NEXT(event, n)) {
      if (event->fd < 0) continue;
      if (event->mask & FAN_OPEN_PERM) {
        opens++;
        fanotify_response answer = {event->fd, opens >= first_denied ? uint32_t(FAN_DENY) : uint32_t(FAN_ALLOW)};
        if (write(fan, &answer, sizeof answer) != sizeof answer) {
          kill(child, SIGKILL);
          return 125;
        }
      }
      close(event->fd);
    }
  }
}
