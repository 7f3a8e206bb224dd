// "Restore saves": the game's own restore points of the save folder the launcher plays with, what
// restoring one would do, and the restore itself (vexa-game --restore-points, --restore-preview NAME,
// --restore-saves NAME). The game does the work and holds the folder's lock; the launcher reads its
// lines into records.
#include "launcher/saves_restore.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/saves/point_name.h"
#include "launcher/game_process.h"
#include "launcher/game_running.h"
#include "launcher/path_text.h"

void to_json(nlohmann::ordered_json& j, const RestorePoint& p) {
  j = nlohmann::ordered_json::object();
  j["number"] = p.number;
  j["name"] = p.name;
  j["when"] = p.when;
  j["what"] = p.what;
  j["pack"] = p.pack ? nlohmann::ordered_json(*p.pack) : nlohmann::ordered_json(nullptr);
  j["differ"] = p.differ;
  j["lost"] = p.lost;
  j["players_own"] = p.players_own;
  j["last_without_pack"] = p.last_without_pack;
}

void to_json(nlohmann::ordered_json& j, const RestorePoints& p) {
  j = nlohmann::ordered_json::object();
  j["points"] = p.points;
  j["none"] = p.none;
  j["notes"] = p.notes;
}

void to_json(nlohmann::ordered_json& j, const RestoreFiles& f) {
  j = nlohmann::ordered_json::object();
  j["point"] = f.point;
  j["when"] = f.when;
  j["put_back"] = f.put_back;
  j["set_aside"] = f.set_aside;
  j["left"] = f.left;
  j["summary"] = f.summary;
  j["undo"] = f.undo;
  j["undo_when"] = f.undo_when;
  j["but_for"] = f.but_for;
  j["notes"] = f.notes;
}

static constexpr const char* saves_mark = "[saves] ";

// The "[saves]" lines without their mark, as text the page can hold.
static std::vector<std::string> saves_lines(const std::string& output) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < output.size()) {
    size_t nl = output.find('\n', pos);
    std::string line = output.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? output.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(saves_mark, 0) == 0) lines.push_back(path_text(line.substr(strlen(saves_mark))));
  }
  return lines;
}

static bool take_prefix(std::string& s, const std::string& prefix) {
  if (s.rfind(prefix, 0) != 0) return false;
  s.erase(0, prefix.size());
  return true;
}

static bool take_suffix(std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size() || s.compare(s.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  s.resize(s.size() - suffix.size());
  return true;
}

// A whole number at the front of s, taken off it.
static std::optional<uint64_t> take_number(std::string& s) {
  size_t n = 0;
  while (n < s.size() && n < 18 && s[n] >= '0' && s[n] <= '9') n++;
  if (n == 0 || (n < s.size() && s[n] >= '0' && s[n] <= '9')) return std::nullopt;
  uint64_t value = std::stoull(s.substr(0, n));
  s.erase(0, n);
  return value;
}

// "WHEN (NAME)" at the front of s, taken off it.
static bool take_named_point(std::string& s, std::string* when, std::string* name) {
  size_t open = s.find(" (");
  size_t close = open == std::string::npos ? open : s.find(')', open);
  if (close == std::string::npos || open == 0 || !host_point_sequence(s.substr(open + 2, close - open - 2))) return false;
  *when = s.substr(0, open);
  *name = s.substr(open + 2, close - open - 2);
  s.erase(0, close + 1);
  return true;
}

// The game's lines speak to a terminal; the page has buttons for what they tell the player to run.
static constexpr const char* point_gone =
    "That restore point is no longer in the save folder: the list now shows the points it holds.";

// A line as the page shows it: a point gone meanwhile in the launcher's words (the game's "no restore
// point is named NAME: ..." and an older game's "the restore point of WHEN (NAME) is gone: ..."), and
// the command a line tells the player to run taken off it.
static std::string in_own_words(const std::string& line) {
  std::string rest = line, when, name;
  if (take_suffix(rest, " holds no such point now (vexa-game --restore-points lists them)")) {
    if (take_prefix(rest, "no restore point is named ")) {
      size_t colon = rest.find(": ");
      if (colon != std::string::npos && host_point_sequence(rest.substr(0, colon))) return point_gone;
    } else if (take_prefix(rest, "the restore point of ") && take_named_point(rest, &when, &name) &&
               take_prefix(rest, " is gone: ")) {
      return point_gone;
    }
  }
  std::string words = line;
  size_t at = words.find(" (vexa-game --");
  if (at != std::string::npos) {
    size_t close = words.find(')', at);
    words.erase(at, close == std::string::npos ? std::string::npos : close + 1 - at);
  }
  at = words.find("; vexa-game --");
  if (at != std::string::npos) words.erase(at);
  return words;
}

// "point N (NAME): WHEN, WHAT, K files differ from the folder now", then " (J cannot be put back)"
// when J of them have no kept copy left to put back, then "; your saves from before any pack" when
// the point holds the player's own saves, or "; your saves as you last played without a pack".
static std::optional<RestorePoint> read_point(std::string line) {
  RestorePoint p;
  if (!take_prefix(line, "point ")) return std::nullopt;
  std::optional<uint64_t> number = take_number(line);
  if (!number || !take_prefix(line, " (")) return std::nullopt;
  size_t close = line.find("): ");
  if (close == std::string::npos || !host_point_sequence(line.substr(0, close))) return std::nullopt;
  p.name = line.substr(0, close);
  line.erase(0, close + 3);
  p.number = *number;
  size_t first = line.find(", ");
  size_t last = line.rfind(", ");
  if (first == std::string::npos || last == first) return std::nullopt;
  p.when = line.substr(0, first);
  p.what = line.substr(first + 2, last - first - 2);
  std::string count = line.substr(last + 2);
  std::optional<uint64_t> differ = take_number(count);
  if (!differ || p.when.empty() || p.what.empty()) return std::nullopt;
  p.players_own = take_suffix(count, "; your saves from before any pack");
  p.last_without_pack = !p.players_own && take_suffix(count, "; your saves as you last played without a pack");
  if (take_suffix(count, " cannot be put back)")) {
    size_t open = count.rfind(" (");
    std::string lost = open == std::string::npos ? "" : count.substr(open + 2);
    std::optional<uint64_t> n = take_number(lost);
    if (!n || !lost.empty() || *n > *differ) return std::nullopt;
    p.lost = *n;
    count.resize(open);
  }
  if (count != " files differ from the folder now" && count != " file differs from the folder now") return std::nullopt;
  p.differ = *differ;
  std::string pack = p.what;
  if (take_prefix(pack, "start of a boot with gameplay pack ") && !pack.empty()) p.pack = pack;
  return p;
}

RestorePoints parse_restore_points(const std::string& output) {
  RestorePoints points;
  for (const std::string& line : saves_lines(output)) {
    if (std::optional<RestorePoint> p = read_point(line)) points.points.push_back(*p);
    else if (line.rfind("no restore points: ", 0) == 0) points.none = line;
    else points.notes.push_back(in_own_words(line));
  }
  return points;
}

// "the restore point of WHEN (NAME)" and what follows it on the closing line: ": " for a preview,
// " is restored in FOLDER" for a restore, then " but for K files (named above)" when some were left
// alone, the counts, and "; vexa-game --restore-saves UNDO undoes it" when it made a point first.
static bool read_summary(std::string line, bool preview, RestoreFiles* files) {
  std::string when, name;
  if (!take_prefix(line, "the restore point of ") || !take_named_point(line, &when, &name)) return false;
  if (!take_prefix(line, preview ? ": " : " is restored in ")) return false;
  files->point = name;
  files->when = when;
  if (preview) return true;
  const std::string undoes = "; vexa-game --restore-saves ";
  size_t undo = line.rfind(undoes);
  if (undo != std::string::npos && take_suffix(line, " undoes it")) {
    std::string undo_name = line.substr(undo + undoes.size());
    if (host_point_sequence(undo_name) && files->undo.empty()) files->undo = undo_name;
    line.resize(undo);
  }
  size_t counts = line.rfind(": ");
  size_t but_for = counts == std::string::npos ? counts : line.rfind(" but for ", counts);
  if (but_for != std::string::npos) {
    std::string files_left = line.substr(but_for + 9, counts - but_for - 9);
    std::optional<uint64_t> n = take_number(files_left);
    if (n && (files_left == " files (named above)" || files_left == " file (named above)")) files->but_for = *n;
  }
  return true;
}

// "the folder as it stands now is kept as the restore point of WHEN (UNDO), just before a restore"
static bool read_undo(std::string line, RestoreFiles* files) {
  std::string when, name;
  if (!take_prefix(line, "the folder as it stands now is kept as the restore point of ") ||
      !take_named_point(line, &when, &name) || line != ", just before a restore")
    return false;
  files->undo = name;
  files->undo_when = when;
  return true;
}

// The file a line names after prefix, without its suffix (required only when `needed`).
static std::optional<std::string> named_file(std::string line, const std::string& prefix, const char* suffix,
                                             bool needed) {
  if (!take_prefix(line, prefix)) return std::nullopt;
  if (!take_suffix(line, suffix) && needed) return std::nullopt;
  if (line.empty()) return std::nullopt;
  return line;
}

RestoreFiles parse_restore_files(const std::string& output, bool preview) {
  RestoreFiles files;
  const std::string would = preview ? "would " : "";
  for (const std::string& line : saves_lines(output)) {
    if (std::optional<std::string> name = named_file(line, would + "put back ", "", false)) {
      files.put_back.push_back(*name);
    } else if (std::optional<std::string> name = named_file(line, would + "set aside ", " (made since the point)", false)) {
      files.set_aside.push_back(*name);
    } else if (std::optional<std::string> name = named_file(line, "left ", " (as the point found it)", true);
               name && !preview) {
      files.left.push_back(*name);
    } else if (read_summary(line, preview, &files)) {
      files.summary = line;
    } else if (preview || !read_undo(line, &files)) {
      files.notes.push_back(in_own_words(line));
    }
  }
  return files;
}

std::string restore_failure_text(const std::string& output) {
  std::string text;
  for (const std::string& line : saves_lines(output)) text += (text.empty() ? "" : "\n") + in_own_words(line);
  if (!text.empty()) return text;
  text = path_text(output);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Runs the game with args and "--save" on the launcher's save folder: its output (both streams) in
// *output and whether it ended with 0, or why it could not run.
static op_error run_saves_step(const std::vector<std::string>& args, std::string* output, bool* succeeded) {
  std::optional<std::string> exe = find_game_exe();
  if (!exe) return "The game is missing: keep the files of the Vexa folder together";
  std::string ini_folder = ini_dir();
  child_command command = game_command(*exe, ini_folder, args[0]);
  // The point follows its option at once: the game reads the next word as the point.
  command.args.insert(command.args.begin() + 1, args.begin() + 1, args.end());
  command.args.push_back("--save");
  command.args.push_back(save_dir(ini_folder));
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::string("cannot run the game's restore: ") + strerror(errno);
  command.stdout_fd = pipe_fds[1];
  command.stderr_fd = pipe_fds[1];
  pid_t pid;
  int err = start_child(command, &pid);
  close(pipe_fds[1]);
  if (err) {
    close(pipe_fds[0]);
    return "cannot start the game " + start_failure(command, err);
  }
  output->clear();
  char buffer[4096];
  for (;;) {
    ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // A restore names every file it moves; a folder of many files still fits.
    if (output->size() < (1u << 22)) output->append(buffer, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  *succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return std::nullopt;
}

static constexpr const char* point_by_name = "A restore point is named by its time, as the list shows it.";

// The game's refusal in its words, or `otherwise` when it said nothing.
static command_answer refusal(const std::string& output, const char* otherwise) {
  std::string text = restore_failure_text(output);
  return command_answer::failure(text.empty() ? otherwise : text);
}

command_answer restore_points_task() {
  std::string output;
  bool succeeded = false;
  if (op_error e = run_saves_step({"--restore-points"}, &output, &succeeded)) return command_answer::failure(*e);
  if (!succeeded) return refusal(output, "The restore points could not be listed.");
  return command_answer::success(parse_restore_points(output));
}

// The preview or the restore of one point: what the game named, or its refusal.
// The point goes by its name: a point made between the question and the click moves the numbers,
// never the name, and a point gone by then is refused.
static command_answer point_step(const std::string& point, bool preview) {
  std::string output;
  bool succeeded = false;
  if (op_error e = run_saves_step({preview ? "--restore-preview" : "--restore-saves", point}, &output,
                                  &succeeded))
    return command_answer::failure(*e);
  RestoreFiles files = parse_restore_files(output, preview);
  // A restore that left some files alone still restored the rest, and made its undo: the player
  // sees both, not a refusal.
  if (!succeeded && (preview || files.summary.empty()))
    return refusal(output, preview ? "The restore could not be looked at." : "The saves could not be restored.");
  return command_answer::success(files);
}

command_answer restore_preview_task(const std::string& point) {
  if (!host_point_sequence(point)) return command_answer::failure(point_by_name);
  if (game_running) return command_answer::failure(save_folder_in_use);
  return point_step(point, true);
}

command_answer restore_saves_task(const std::string& point) {
  if (!host_point_sequence(point)) return command_answer::failure(point_by_name);
  // The running game writes the same files; no game starts while the saves go back.
  if (game_running.exchange(true)) return command_answer::failure(save_folder_in_use);
  struct release {
    ~release() { game_running.store(false); }
  } released;
  return point_step(point, false);
}
