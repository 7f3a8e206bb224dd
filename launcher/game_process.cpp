#include "launcher/game_process.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "host/plain_file.h"
#include "host/saves/files_at.h"
#include "launcher/disc_check.h"
#include "launcher/game_running.h"
#include "launcher/installed_plugins.h"
#include "launcher/json_text.h"
#include "launcher/pad_helper.h"
#include "launcher/path_text.h"
#include "launcher/settings_store.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_status.h"
#include "port/plugins/status_words.h"

static bool is_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<std::string> game_exe_path(const std::string& folder) {
  for (const std::string& candidate : {join_path(folder, "game/vexa-game"), join_path(folder, "vexa-game")})
    if (is_file(candidate)) return candidate;
  return std::nullopt;
}

std::optional<std::string> find_game_exe() {
  const char* bin = getenv("VEXA_GAME_BIN");
  if (bin && is_utf8(bin)) {
    if (is_file(bin)) return std::string(bin);
    return std::nullopt;
  }
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::nullopt;
  std::string exe(self, static_cast<size_t>(n));
  size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  return game_exe_path(slash == 0 ? "/" : exe.substr(0, slash));
}

static std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? join_path(cwd, path) : path;
}

child_command game_command(const std::string& program, const std::string& ini_folder, const std::string& first_arg) {
  child_command c;
  // The child starts inside the per-user folder, so relative paths are made absolute first.
  c.program = absolute(program);
  // The folder is named, not left to the game's own search: a "save" folder or a portable.txt in
  // the per-user folder would otherwise make the game take it as a portable copy's.
  c.args = {first_arg, "--settings", absolute(ini_folder)};
  c.working_folder = ini_folder;
  for (const std::string& e : own_environment()) {
    std::string name = e.substr(0, e.find('='));
    if (name == "PORT_SAVE_DIR") {
      // A relative folder would be taken again inside the per-user folder; empty stays unset.
      std::string value = e.size() > name.size() ? e.substr(name.size() + 1) : "";
      c.environment.push_back("PORT_SAVE_DIR=" + (value.empty() ? value : absolute(value)));
      continue;
    }
    // The game reads the plugins the launcher manages, in the save folder.
    if ((name.rfind("PORT_", 0) == 0 && is_utf8(name)) || name == "VEXA_PLUGIN_DIR") continue;
    c.environment.push_back(e);
  }
  return c;
}

std::optional<std::string> spawn_game(const std::string& program, const std::string& ini_folder,
                                      const std::string& log_path, child_command* out, int* log_fd) {
  // A new file over the name: a link standing there is replaced, the file it leads to left as it is.
  int fd = create_file_anew(log_path);
  if (fd < 0) return "cannot write " + path_text(log_path) + ": " + strerror(-fd);
  *out = game_command(program, ini_folder, "--play");
  out->stdin_fd = -1;
  out->stdout_fd = fd;  // both streams into the one file, in the order the game writes them
  out->stderr_fd = fd;
  out->environment.push_back("PORT_NO_DIALOG=1");
  *log_fd = fd;
  return std::nullopt;
}

std::optional<std::string> newest_report(const std::string& save_folder) {
  std::string reports = join_path(save_folder, "reports");
  // The game writes no report through a link at reports: one there leads to no report of its.
  int save = open(save_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int d = save < 0 ? -1 : host_at_folder(save, "reports", false);
  if (save >= 0) close(save);
  if (d < 0) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& name : host_at_names(d)) {
    // Real folders only: a link could lead the file manager anywhere.
    struct stat st;
    if (host_at_stat(d, name, &st) && S_ISDIR(st.st_mode)) names.push_back(name);
  }
  close(d);
  if (names.empty()) return std::nullopt;
  return join_path(reports, *std::max_element(names.begin(), names.end()));
}

std::string last_log_lines(const std::string& log_path) {
  int fd = host_open_plain_file(log_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  struct stat st;
  std::string text;
  if (fstat(fd, &st) == 0) {
    off_t start = st.st_size > off_t(last_log_limit) ? st.st_size - off_t(last_log_limit) : 0;
    text.resize(static_cast<size_t>(st.st_size - start));
    ssize_t n = pread(fd, text.data(), text.size(), start);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (start > 0) {
      // The first line is cut: it is dropped, and with it any character split at the cut.
      size_t nl = text.find('\n');
      text.erase(0, nl == std::string::npos ? text.size() : nl + 1);
    }
  }
  close(fd);
  if (!is_utf8(text)) return "";
  std::vector<std::string> kept;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    if (nl != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    // The game's lines quote packs' texts: what another build or a damaged log holds raw is shown
    // as the game shows them.
    if (line.rfind("[host]", 0) == 0 && line.rfind("[host] player:", 0) != 0) kept.push_back(port_pack_text(line));
  }
  std::string out;
  size_t first = kept.size() > 3 ? kept.size() - 3 : 0;
  for (size_t i = first; i < kept.size(); i++) {
    std::string line = kept[i];
    while (line.rfind("[host] ", 0) == 0) line.erase(0, 7);
    out += (i == first ? "" : "\n") + line;
  }
  return out;
}


void to_json(nlohmann::json& j, const GameExitEvent& e) {
  // The object's keys sort as the page reads them: code, message, report.
  j = nlohmann::json{{"code", e.code ? nlohmann::json(*e.code) : nlohmann::json(nullptr)},
                     {"message", e.message},
                     {"report", e.report ? nlohmann::json(*e.report) : nlohmann::json(nullptr)}};
}

std::string plugin_status_stamp(const std::string& save_folder) {
  struct stat st;
  if (stat(join_path(save_folder, plugin_status_file).c_str(), &st) != 0) return "";
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "." +
         std::to_string(st.st_ino);
}

// "NAME (ID)", as the game's own end words name the pack.
static std::string pack_words(const PluginInfo& p) { return port_pack_name_words(p.name, p.id); }

// A signal someone sends to end a program (a kill, the terminal's keys, a closed session), as
// against the game's own faults.
static bool from_outside(int signal) {
  return signal == SIGTERM || signal == SIGINT || signal == SIGHUP || signal == SIGKILL || signal == SIGQUIT;
}

// "the game was ended from outside by signal 15 (SIGTERM) at frame 812", the frame as the game's
// handler said it in its last line; a fault of the game's own is "the game stopped by signal 11
// (SIGSEGV)".
static std::string ended_words(int signal, const std::string& log_path) {
  const char* abbrev = sigabbrev_np(signal);
  std::string which = std::to_string(signal) + (abbrev ? std::string(" (SIG") + abbrev + ")" : "");
  if (!from_outside(signal)) return "the game stopped by signal " + which;
  std::string words = port_ended_from_outside + which;
  std::string last = last_log_lines(log_path);
  last.erase(0, last.find_last_of('\n') + 1);
  const std::string at = words + " at frame ";
  size_t end = at.size();
  while (end < last.size() && last[end] >= '0' && last[end] <= '9') end++;
  if (last.rfind(at, 0) == 0) words = last.substr(0, end);
  return words;
}

// The end of a run of digits (and dots) in said from at.
static size_t figure_end(const std::string& said, size_t at) {
  while (at < said.size() && ((said[at] >= '0' && said[at] <= '9') || said[at] == '.')) at++;
  return at;
}

// What the game had said of the pack, when it is gone without closing its figures: a slow span
// said "so far" lasted at least that long and through at least its last frame named, until the
// end ("(over at least 12.5 s, until the game was ended, frames 2513 to at least 2522; 2.5 at its
// slowest 2.8 s, frames 2514 to 2520)"; one frame named: "frames 2513 to at least 2513"). Its
// rate stands for the frames and seconds named, which it divides as the game's figure did.
static std::string figures_at_end(std::string said) {
  const std::string over = port_slow_figures_over, so_far = std::string(" s") + port_slow_so_far;
  const std::string frames = port_slow_frames, to = port_slow_frames_to, frame = port_slow_frame;
  for (size_t at = said.find(over); at != std::string::npos; at = said.find(over, at + over.size())) {
    size_t from = at + over.size(), end = figure_end(said, from);
    if (said.compare(end, so_far.size(), so_far) != 0) continue;
    said.replace(end + 2, so_far.size() - 2, port_slow_until_ended);
    said.insert(from, port_slow_over_at_least);
    size_t after = end + strlen(port_slow_over_at_least) + 2 + strlen(port_slow_until_ended);
    if (said.compare(after, frames.size(), frames) == 0) {
      size_t first_end = figure_end(said, after + frames.size());
      if (said.compare(first_end, to.size(), to) == 0) said.insert(first_end + to.size(), port_slow_over_at_least);
    } else if (said.compare(after, frame.size(), frame) == 0) {
      said.replace(after, frame.size(), frames);
      const size_t first = after + frames.size(), first_end = figure_end(said, first);
      said.insert(first_end, to + port_slow_over_at_least + said.substr(first, first_end - first));
    }
  }
  return said;
}

void record_signal_end(const game_watch& watch, int signal) {
  // Only this run's file: an older run's verdicts are no word on this one.
  if (plugin_status_stamp(watch.save_folder) == watch.status_before) return;
  std::string path = join_path(watch.save_folder, plugin_status_file);
  std::string bytes;
  if (read_file_bounded(path, json_file_limit, &bytes) != file_read::ok || !is_utf8(bytes)) return;
  std::optional<nlohmann::json> status = parse_json_text(bytes);
  if (!status || !status->is_object() || status->value("format", nlohmann::json()) != 1) return;
  auto packs = status->find("packs");
  if (packs == status->end() || !packs->is_array()) return;
  std::vector<PluginInfo> plugins;
  list_plugins(watch.save_folder, &plugins);
  bool changed = false;
  for (nlohmann::json& e : *packs) {
    // A verdict the game wrote itself (a stop, a refusal, its closing words on a stop) stands; only
    // the boot's "loaded", which no closing word replaced, is told as the end it had.
    if (!e.is_object() || e.value("state", nlohmann::json()) != port_pack_loaded || !e.value("id", nlohmann::json()).is_string())
      continue;
    std::string id = e["id"].get<std::string>();
    std::string name = port_pack_text(id);
    for (const PluginInfo& p : plugins)
      if (p.folder == id) name = pack_words(p);
    nlohmann::json said = e.value("reason", nlohmann::json());
    std::string before = said.is_string() ? said.get<std::string>() : "";
    e["state"] = port_pack_ended_by_signal;
    // What the game had said of the pack (its slow frames) is kept after the end.
    e["reason"] = ended_words(signal, watch.log_path) + " while " + name + " was on" +
                  (before.empty() ? "" : "; before it, " + figures_at_end(before));
    changed = true;
  }
  if (changed) write_file_atomic(path, status->dump() + "\n");
}

// What this run's status says of the gameplay pack it stopped on, ran or crawled with, or was on
// when a signal ended the game; none when the run wrote no such word on any pack.
struct run_pack {
  enum { none, stopped, rule_time, suspect, slow, ended } kind = none;
  std::string pack;    // "NAME (ID)": the id tells two packs of one name apart
  std::string reason;  // as the game wrote it, escaped
};

static constexpr const char* rule_time_words = "rule code took ";
static constexpr const char* slow_words = "the game ran at ";

static run_pack pack_of_run(const game_watch& watch) {
  run_pack r;
  if (plugin_status_stamp(watch.save_folder) == watch.status_before) return r;
  std::vector<PluginInfo> plugins;
  if (list_plugins(watch.save_folder, &plugins)) return r;
  for (const PluginInfo& p : plugins) {
    r.pack = pack_words(p);
    r.reason = port_pack_text(p.last_run_reason);
    // The boot refusing a pack as it stops on the pack's data patches is that pack's stop; any
    // other refusal left the game running without the pack.
    bool stopped_boot = p.last_run == port_pack_refused && p.last_run_reason == port_pack_patches_outside;
    if (p.last_run == port_pack_stopped || stopped_boot) {
      // Its rule code over its share of the frames: the pack stopped the game, whatever the host's kind.
      r.kind = r.reason.rfind(rule_time_words, 0) == 0 ? run_pack::rule_time : run_pack::stopped;
      return r;
    }
    if (p.last_run == port_pack_ran_before_stop) {
      r.kind = run_pack::suspect;
      return r;
    }
    if (p.last_run == port_pack_loaded && r.reason.rfind(slow_words, 0) == 0) {
      r.kind = run_pack::slow;
      return r;
    }
    if (p.last_run == port_pack_ended_by_signal) {
      r.kind = run_pack::ended;
      return r;
    }
  }
  return {};
}

// A reason ("the game was ended by signal 9 …") as the start of a sentence.
static std::string sentence_start(std::string said) {
  if (!said.empty() && said[0] >= 'a' && said[0] <= 'z') said[0] = static_cast<char>(said[0] - 'a' + 'A');
  return said;
}

// The sentence naming the pack after what the run said of itself, with the way out; "" for none.
static std::string pack_sentence(const run_pack& r) {
  const std::string pack = " Gameplay pack " + r.pack;
  switch (r.kind) {
    case run_pack::stopped:
      return pack + " stopped it" + (r.reason.empty() ? "" : ": " + r.reason) +
             "; turn it off in Plugins to play without it.";
    case run_pack::suspect: return pack + " was on; turn it off in Plugins to tell whether it stopped the game.";
    case run_pack::slow: return pack + " held the game back: " + r.reason + "; turn it off in Plugins to play at full speed.";
    case run_pack::ended: return r.reason.empty() ? "" : " " + sentence_start(r.reason) + ".";
    default: return "";
  }
}

GameExitEvent game_exit_event(std::optional<int> code, const game_watch& watch, std::optional<int> signal) {
  GameExitEvent event;
  event.code = code;
  // Only a newest folder other than the one seen before the start is this run's report.
  std::optional<std::string> now = newest_report(watch.save_folder);
  std::optional<std::string> report;
  if (now && (!watch.report_before || *now != *watch.report_before)) report = now;
  if (report) event.report = path_text(*report);
  run_pack pack = pack_of_run(watch);
  if (pack.kind == run_pack::rule_time) {
    // The host ends such a run as any stop of its own; the player reads whose rule code it was first.
    event.message = "The game was stopped by gameplay pack " + pack.pack + ": its rule code ran too long, taking " +
                    pack.reason.substr(strlen(rule_time_words)) + "." +
                    (report ? " A report was written to " + *event.report + "."
                            : " Its output is in " + path_text(watch.log_path) + ".") +
                    " Turn it off in Plugins to play without it.";
    return event;
  }
  const std::string sentence = pack_sentence(pack);
  if (report) {
    std::string name = report->substr(report->find_last_of('/') + 1);
    size_t dash = name.find_last_of('-');
    std::string kind = !is_utf8(name) ? "error" : dash == std::string::npos ? name : name.substr(dash + 1);
    event.message = "The game stopped (" + kind + "). A report was written to " + *event.report + "." + sentence;
  } else if (signal) {
    // Ended by a signal: the end as the pack's entry tells it, with what was said of the pack
    // before it; else which signal (from outside, or the game's own fault) and the pack's sentence.
    bool told = pack.kind == run_pack::ended && !pack.reason.empty();
    event.message = sentence_start(told ? pack.reason : ended_words(*signal, watch.log_path)) +
                    ". Its output is in " + path_text(watch.log_path) + "." + (told ? "" : sentence);
  } else if (code && (*code == 0 || *code == 2)) {
    // The host's last lines after an error exit, and the pack the stop came from (its line is the
    // game's, no host's); a clean end says only what a pack did to the frames.
    event.message = *code == 2 ? last_log_lines(watch.log_path) : "";
    if (!sentence.empty()) event.message += (event.message.empty() ? "" : "\n") + sentence.substr(1);
  } else {
    event.message = "The game stopped unexpectedly (exit " + (code ? std::to_string(*code) : std::string("signal")) +
                    "). Its output is in " + path_text(watch.log_path) + "." + sentence;
  }
  return event;
}

void game_exit_watcher(game_watch watch) {
  int status = 0;
  pid_t r;
  while ((r = waitpid(watch.pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (watch.lock_fd >= 0) close(watch.lock_fd);
  std::optional<int> code;
  // A child ended by signal N reads as 128 + N, as shells report it.
  std::optional<int> signal;
  if (r == watch.pid) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (r == watch.pid && WIFSIGNALED(status)) {
    signal = WTERMSIG(status);
    // The game is gone: its status is the launcher's to finish.
    record_signal_end(watch, *signal);
  }
  GameExitEvent event = game_exit_event(code, watch, signal);
  // The window comes back before the flag clears: a play in between would find it shown.
  watch.app->show_window("main");
  watch.app->focus_window("main");
  game_running.exchange(false);
  watch.app->emit("game-exit", event);
}

int claim_game_lock(const std::string& ini_folder) {
  if (int e = make_folder_tree(ini_folder)) return -e;
  int fd = open(join_path(ini_folder, game_lock_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return -errno;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    close(fd);
    return -e;
  }
  return fd;
}

op_error play(launcher_shell& app) {
  std::optional<std::string> exe = find_game_exe();
  if (!exe) return "The game is missing: keep the files of the Vexa folder together";
  std::string ini_folder = ini_dir();
  std::string save_folder = save_dir(ini_folder);
  std::optional<std::string> disc = disc_setting(ini_folder);
  if (!disc) return "Choose your disc first.";
  if (std::optional<std::string> problem = check_disc(*disc)) return problem;
  if (game_running.exchange(true)) return "The game is already running.";
  // Another launcher's game writes the same last-run.log: nothing may be started or emptied.
  int lock_fd = claim_game_lock(ini_folder);
  if (lock_fd == -EWOULDBLOCK) {
    game_running.exchange(false);
    return "The game is already running.";
  }
  // A per-user folder the launcher may not write still plays, as one launcher alone.
  bool read_only = lock_fd == -EACCES || lock_fd == -EROFS || lock_fd == -EPERM;
  if (lock_fd < 0 && !read_only) {
    game_running.exchange(false);
    return "cannot write " + path_text(join_path(ini_folder, game_lock_name)) + ": " + strerror(-lock_fd);
  }
  stop_pad_helper();
  auto fail = [lock_fd](std::string message) -> op_error {
    if (lock_fd >= 0) close(lock_fd);
    game_running.exchange(false);
    return message;
  };
  if (int e = make_folder_tree(save_folder)) return fail(strerror(e));
  std::string log_path = join_path(save_folder, "last-run.log");
  child_command command;
  int log_fd = -1;
  if (std::optional<std::string> e = spawn_game(*exe, ini_folder, log_path, &command, &log_fd)) return fail(*e);
  std::optional<std::string> before = newest_report(save_folder);
  std::string status_before = plugin_status_stamp(save_folder);
  pid_t pid;
  int err = start_child(command, &pid);
  close(log_fd);
  if (err) return fail("cannot start the game " + start_failure(command, err));
  app.hide_window("main");
  std::thread(game_exit_watcher, game_watch{pid, &app, save_folder, log_path, before, lock_fd, status_before}).detach();
  return std::nullopt;
}

// How long reveal waits to hear whether xdg-open found something to open the folder with.
static const int reveal_wait_ms = 2000;

op_error reveal(const std::string& which) {
  std::string save_folder = save_dir(ini_dir());
  std::string target;
  if (which == "report") {
    std::optional<std::string> report = newest_report(save_folder);
    if (!report) return "no reports";
    target = *report;
  } else if (which == "plugins") {
    target = plugins_dir(save_folder);
  } else {
    target = save_folder;
  }
  if (int e = make_folder_tree(target)) return std::string(strerror(e));
  // Rebuilt from its components: single separators, no "." components.
  std::string rebuilt = target[0] == '/' ? "/" : "";
  size_t pos = 0;
  while (pos <= target.size()) {
    size_t slash = target.find('/', pos);
    std::string part = target.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!part.empty() && part != ".") rebuilt += (rebuilt.empty() || rebuilt.back() == '/' ? "" : "/") + part;
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  child_command c;
  c.program = "xdg-open";
  c.args = {rebuilt};
  c.environment = own_environment();
  c.stdin_fd = -1;
  c.stdout_fd = STDOUT_FILENO;
  c.stderr_fd = STDERR_FILENO;
  // Found on PATH like a shell would.
  std::optional<std::string> program;
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t p = 0; p <= dirs.size();) {
    size_t colon = dirs.find(':', p);
    std::string d = dirs.substr(p, colon == std::string::npos ? std::string::npos : colon - p);
    std::string candidate = join_path(d.empty() ? "." : d, "xdg-open");
    if (access(candidate.c_str(), X_OK) == 0) {
      program = candidate;
      break;
    }
    if (colon == std::string::npos) break;
    p = colon + 1;
  }
  // The report's path stays in the message: the player can still find it by hand.
  auto cannot_open = [&](const std::string& why) -> op_error {
    std::string message = "Cannot open the folder: " + why;
    if (which == "report") message += ". The report is in " + path_text(rebuilt) + ".";
    return message;
  };
  if (!program) return cannot_open("xdg-open is not installed");
  c.program = *program;
  pid_t pid;
  if (int err = start_child(c, &pid)) return cannot_open("xdg-open: " + std::string(strerror(err)));
  // xdg-open gives up at once when nothing can open a folder; a file manager it hands over to
  // keeps running or returns 0. So a quick non-zero exit is the one failure worth telling.
  for (int waited_ms = 0; waited_ms < reveal_wait_ms; waited_ms += 20) {
    int status;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return std::nullopt;
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return cannot_open("no file manager is installed");
      return cannot_open("xdg-open failed (" +
                         (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WTERMSIG(status))) +
                         ")");
    }
    usleep(20000);
  }
  std::thread([pid] {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return std::nullopt;
}
