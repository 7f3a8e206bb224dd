// Starting child programs with posix_spawn: an explicit environment, a chosen working folder,
// standard streams from given descriptors (or the null device), nothing else inherited.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct child_command {
  std::string program;  // absolute: the child changes folder before it starts
  std::vector<std::string> args;
  std::string working_folder;           // empty: the launcher's own
  std::vector<std::string> environment;  // "NAME=value"
  int stdin_fd = -1, stdout_fd = -1, stderr_fd = -1;  // -1: the null device
};

// 0 with the child's id, or the errno of the failure.
int start_child(const child_command& command, pid_t* pid);
// What a failed start tried, for its message: "in {folder}: {error}" when the working folder cannot
// be entered, else "{program}: {error}" with start_child's errno.
std::string start_failure(const child_command& command, int err);
// The launcher's environment as "NAME=value" texts.
std::vector<std::string> own_environment();
