/*
 * Starts a program through posix_spawn with chosen streams, folder, arguments and environment, and
 * puts a failed start into words. start_child returns 0 or an errno value, which start_failure
 * takes along with the same command.
 */
#include "launcher/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "launcher/path_text.h"

extern char** environ;

// Copies the "NAME=value" strings, so changing the list leaves the launcher's own environment
// alone.
std::vector<std::string> own_environment() {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; e++) out.push_back(*e);
  return out;
}

// A negative descriptor connects that stream to /dev/null. The first step that fails skips the
// rest, and its error is returned once the actions are destroyed.
int start_child(const child_command& command, pid_t* pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int fds[3] = {command.stdin_fd, command.stdout_fd, command.stderr_fd};
  int err = 0;
  for (int target = 0; target < 3 && !err; target++)
    err = fds[target] >= 0 ? posix_spawn_file_actions_adddup2(&actions, fds[target], target)
                           : posix_spawn_file_actions_addopen(&actions, target, "/dev/null",
                                                              target == 0 ? O_RDONLY : O_WRONLY, 0);
  if (!err && !command.working_folder.empty())
    err = posix_spawn_file_actions_addchdir_np(&actions, command.working_folder.c_str());
  // Nothing but the three streams reaches the child, whatever else is open in the launcher.
  if (!err) err = posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  // These arrays only borrow the command's strings, which must stay unchanged until posix_spawn
  // returns. Both need the closing null pointer.
  std::vector<char*> argv{const_cast<char*>(command.program.c_str())};
  for (const std::string& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : command.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  if (!err) err = posix_spawn(pid, command.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return err;
}

std::string start_failure(const child_command& command, int err) {
  // posix_spawn reports a folder it could not enter and a program it could not run alike.
  const std::string& folder = command.working_folder;
  if (!folder.empty()) {
    struct stat st;
    // Looks in turn for a folder that is missing, is not a folder or cannot be entered. The first
    // problem found is reported in place of err, which would otherwise be blamed on the program.
    int e = stat(folder.c_str(), &st) != 0 ? errno : !S_ISDIR(st.st_mode) ? ENOTDIR
                                                   : access(folder.c_str(), X_OK) != 0 ? errno : 0;
    if (e) return "in " + path_text(folder) + ": " + strerror(e);
  }
  return path_text(command.program) + ": " + strerror(err);
}
