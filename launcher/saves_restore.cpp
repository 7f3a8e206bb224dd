// "Restore saves": the game's own one step that puts back the save files a run with a gameplay pack
// replaced or removed (vexa-game --restore-saves), on the save folder the launcher plays with. Its
// answer is the game's own lines.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/game_process.h"
#include "launcher/game_running.h"

command_answer restore_saves_task() {
  std::optional<std::string> exe = find_game_exe();
  if (!exe) return command_answer::failure("The game is missing: keep the files of the Vexa folder together");
  // The running game writes the same files; no game starts while the saves go back.
  if (game_running.exchange(true)) return command_answer::failure("The game is running: restore the saves after it ends.");
  struct release {
    ~release() { game_running.store(false); }
  } released;
  std::string ini_folder = ini_dir();
  child_command command = game_command(*exe, ini_folder, "--restore-saves");
  command.args.push_back("--save");
  command.args.push_back(save_dir(ini_folder));
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return command_answer::failure(std::string("cannot restore the saves: ") + strerror(errno));
  command.stdout_fd = pipe_fds[1];
  command.stderr_fd = pipe_fds[1];
  pid_t pid;
  int err = start_child(command, &pid);
  close(pipe_fds[1]);
  if (err) {
    close(pipe_fds[0]);
    return command_answer::failure("cannot start the game " + start_failure(command, err));
  }
  std::string output;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (output.size() < (1u << 16)) output.append(buffer, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return command_answer::failure(output.empty() ? std::string("The saves could not be restored.") : output);
  return command_answer::success(output);
}
