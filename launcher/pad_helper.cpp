/*
 * Starts and stops the gamepad helper child and sends it rumble lines. The helper's pid and input
 * pipe are kept in pad_helper, which is touched only under pad_helper_mutex. watch_pads first
 * stops any recorded helper, then starts a new one and hands its output pipe to a detached reader
 * thread, which closes that pipe itself; test_rumble writes to the input pipe.
 */
#include "launcher/pad_helper.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "launcher/game_process.h"
#include "launcher/game_running.h"
#include "launcher/path_text.h"
#include "launcher/settings_store.h"

std::mutex pad_helper_mutex;
std::optional<pad_helper_record> pad_helper;

static void close_record(const pad_helper_record& r) {
  if (r.input_fd >= 0) close(r.input_fd);
}

std::optional<std::string> spawn_pad_helper(const std::string& program, const std::string& ini_folder,
                                            child_command* out, int* input_fd, int* output_fd, int child_ends[2]) {
  int in[2], outp[2];
  if (pipe2(in, O_CLOEXEC) != 0) return "cannot read gamepads: " + std::string(strerror(errno));
  if (pipe2(outp, O_CLOEXEC) != 0) {
    // Saved first because close may overwrite errno.
    int e = errno;
    close(in[0]);
    close(in[1]);
    return "cannot read gamepads: " + std::string(strerror(e));
  }
  *out = game_command(program, ini_folder, "--pads");
  out->stdin_fd = in[0];
  out->stdout_fd = outp[1];
  out->stderr_fd = -1;
  *input_fd = in[1];
  *output_fd = outp[0];
  child_ends[0] = in[0];
  child_ends[1] = outp[1];
  return std::nullopt;
}

void stop_pad_helper() {
  std::lock_guard<std::mutex> lock(pad_helper_mutex);
  if (!pad_helper) return;
  pad_helper_record r = *pad_helper;
  // Clearing the record, closing the pipe and reaping the child all happen under the lock, so
  // test_rumble can't write to a descriptor already closed. waitpid leaves no zombie behind.
  pad_helper.reset();
  kill(r.pid, SIGKILL);
  close_record(r);
  int status;
  while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
  }
}

op_error watch_pads(launcher_shell& app, bool on) {
  // Runs for on and off alike: turning on twice restarts the helper, and for off this is the whole
  // job.
  stop_pad_helper();
  if (!on || game_running) return std::nullopt;
  std::optional<std::string> exe = find_game_exe();
  if (!exe) return "The game is missing: vexa-game must be next to the launcher";
  std::string ini_folder = ini_dir();
  if (int e = make_folder_tree(ini_folder)) return std::string(strerror(e));
  // A helper that has gone away must not end the launcher when a rumble line is written.
  signal(SIGPIPE, SIG_IGN);
  child_command command;
  int input_fd, output_fd, child_ends[2];
  if (std::optional<std::string> e = spawn_pad_helper(*exe, ini_folder, &command, &input_fd, &output_fd, child_ends))
    return e;
  pid_t pid;
  int err = start_child(command, &pid);
  // The launcher must drop its copies of the child's ends. With the output's write end still open
  // here, the reader would never see end of file after the helper exits.
  close(child_ends[0]);
  close(child_ends[1]);
  if (err) {
    close(input_fd);
    close(output_fd);
    return "cannot read gamepads: cannot start the game " + start_failure(command, err);
  }
  {
    // This scope frees the mutex before the stop_pad_helper call below, which locks it again.
    std::lock_guard<std::mutex> lock(pad_helper_mutex);
    if (pad_helper) close_record(*pad_helper);
    pad_helper = pad_helper_record{pid, input_fd};
  }
  std::thread(pad_reader_thread, output_fd, &app).detach();
  // A game started meanwhile stops helpers before it runs: this one came too late.
  if (game_running) stop_pad_helper();
  return std::nullopt;
}

op_error test_rumble(uint64_t player, uint32_t percent) {
  if (player >= 2) return "no such player";
  std::lock_guard<std::mutex> lock(pad_helper_mutex);
  if (!pad_helper) return "The gamepads are not being read: open the Gamepad page";
  // Players count from 0 here and from 1 in the line: player 0 at 130 percent sends "rumble 1
  // 100".
  std::string line = "rumble " + std::to_string(player + 1) + " " + std::to_string(percent > 100 ? 100 : percent) + "\n";
  for (size_t done = 0; done < line.size();) {
    ssize_t n = write(pad_helper->input_fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot reach the gamepads: " + std::string(strerror(errno));
    // write may take only part of the line, so the loop goes on from the first unsent byte.
    done += static_cast<size_t>(n);
  }
  return std::nullopt;
}
