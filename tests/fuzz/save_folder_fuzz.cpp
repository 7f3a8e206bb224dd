// A whole save folder under what players, games, packs and hand edits do to it, in the order the
// input gives: boots with and without a pack that save, the player's own edits, lists, previews,
// restores (some cut off at a step), kept lists damaged (or the list of what the last boot with a
// pack left removed from beside its mark) and put back, planted journals, the keep
// folder, its store or a point made a link to a folder outside, older layouts' points, and a
// second game keeping into the same store beside the first. After every operation the store's
// promise holds, read by this harness's own small readers: every version player.txt named before
// is still in the store with its bytes or in the folder itself, every stored copy holds the bytes
// its name says, every point that reads whole names copies that exist, and nothing outside the
// save folder changed.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/saves/journal.h"
#include "host/saves/keeper.h"
#include "host/saves/lock.h"
#include "host/saves/pack_left.h"
#include "host/saves/points.h"
#include "host/saves/restore.h"
#include "host/saves/run_files.h"
#include "host/sha256.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/host/saves/folder_state.h"

namespace {

namespace fs = std::filesystem;

struct fuzz_input {
  const uint8_t* at;
  size_t left;
  uint8_t next() {
    if (!left) return 0;
    left--;
    return *at++;
  }
};

// Tiny saves, a few of them the same bytes under two names, so that copies are shared.
const char* const files[] = {"system.sav", "replay3.sav", "mc0/EDIT00", "new.sav"};
constexpr size_t file_count = sizeof files / sizeof files[0];
std::string content(unsigned n) {
  std::string s = "save " + std::to_string(n % 8) + '\0' + "\r\n";
  for (unsigned i = 0; i < (n % 8) * 37; i++) s += static_cast<char>('a' + (i * 7 + n) % 26);
  return s;
}
// Bounds small enough that a few tiny saves pass them, so prunes happen.
const uint64_t bounds[] = {1200, 2500, 6000, host_points_bytes_max};

std::string sha(const std::string& bytes) {
  char hex[65];
  host_sha256_buffer(bytes.data(), bytes.size(), hex);
  return hex;
}

// The bytes of a regular file that is no link, or false.
bool read_plain(const fs::path& path, std::string* out) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  out->clear();
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out->append(buffer, static_cast<size_t>(n));
  close(fd);
  return true;
}

bool is_folder(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_there(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The names in a folder that is no link, sorted.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  DIR* d = is_folder(dir) ? opendir(dir.c_str()) : nullptr;
  for (struct dirent* e; d && (e = readdir(d));)
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  if (d) closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

void write_plain(const fs::path& path, const std::string& bytes) {
  std::error_code e;
  fs::create_directories(path.parent_path(), e);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

bool is_digest(const std::string& s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::vector<std::string> lines_of(const std::string& text, bool* whole) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(text.substr(at, nl - at));
  *whole = at == text.size() && !out.empty();
  return out;
}

std::vector<std::string> tabs(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) out.push_back(line.substr(at, tab - at));
  out.push_back(line.substr(at));
  return out;
}

// The lists' reversible form of a name: \xNN for a backslash and control bytes.
std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      out += static_cast<char>(strtol(s.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// player.txt read whole: (file, digest) of every line, or false.
bool read_player_list(const fs::path& path, std::set<std::pair<std::string, std::string>>* out) {
  std::string text;
  if (!read_plain(path, &text)) return false;
  bool whole;
  std::vector<std::string> lines = lines_of(text, &whole);
  if (!whole || lines[0] != "vexa player files 1") return false;
  std::set<std::pair<std::string, std::string>> got;
  for (size_t n = 1; n < lines.size(); n++) {
    std::vector<std::string> p = tabs(lines[n]);
    if (p.size() != 2 || !is_digest(p[0]) || p[1].empty()) return false;
    got.insert({unescape(p[1]), p[0]});
  }
  *out = got;
  return true;
}

// The store digests a point's point.txt names, when it reads whole in the store's layout.
bool read_point_copies(const fs::path& manifest, std::vector<std::string>* out) {
  std::string text;
  if (!read_plain(manifest, &text)) return false;
  bool whole;
  std::vector<std::string> lines = lines_of(text, &whole);
  if (!whole || lines[0] != "vexa restore point 2") return false;
  std::vector<std::string> got;
  for (size_t n = 1; n < lines.size(); n++) {
    const std::string& l = lines[n];
    if (l == "kind boot" || l == "kind restore" || l == "kind older boot" || l.rfind("pack ", 0) == 0) continue;
    std::vector<std::string> p = tabs(l);
    if (p.size() != 5 || (p[0] != "file" && p[0] != "version") || (p[3] != "player" && p[3] != "-")) return false;
    if (p[1] != "absent" && !is_digest(p[1])) return false;
    if (p[1] != "absent" && p[4] == "-") got.push_back(p[1]);
  }
  *out = got;
  return true;
}

bool point_name(const std::string& n) { return host_point_sequence(n) > 0; }

// One damage of the fuzzer's own to a kept list, put back by a repair.
struct planted {
  fs::path path;
  bool existed;
  std::string bytes;
  std::string made;  // what the fuzzer wrote there, "" for no file: never read as the game's
};

struct second_game {
  pid_t pid = -1;
  int command = -1, done = -1;
};

struct run {
  fs::path root, save, plugins, outside, aside;
  std::map<std::string, std::string> outside_before;
  std::set<std::pair<std::string, std::string>> promised;
  // Versions the player's own edits took while no copy was stored: player.txt may still name them.
  std::set<std::pair<std::string, std::string>> dropped;
  std::vector<planted> damage;
  std::set<std::string> made_texts;  // lists the fuzzer wrote, never taken for the game's
  // The last boot played without a pack (or none ran yet), or its mark stands with no list of what
  // it left: the next boot with one finds the player's versions in the folder at its first change.
  bool players_due = true;
  unsigned older_made = 0;            // older points planted
  std::set<std::string> older_files;  // files an older point keeps
  // The player's copies in older points, where they were planted (below the keep folder).
  std::map<std::pair<std::string, std::string>, std::string> older_copies;
  bool keep_aside = false, store_aside = false;
  std::string point_aside;  // a point folder moved aside for a link, "" for none
  second_game other;
  std::vector<std::string> log;

  fs::path keep() const { return keep_aside ? aside / host_keep_folder_name : save / host_keep_folder_name; }
  fs::path store() const { return store_aside ? aside / host_store_folder_name : keep() / host_store_folder_name; }
  std::vector<std::string> point_names() const {
    std::vector<std::string> names;
    for (const std::string& n : names_in(keep()))
      if (point_name(n)) names.push_back(n);
    return names;
  }
  // A path below the save folder, as the log names it.
  std::string below(const fs::path& path) const { return path.string().substr(save.string().size() + 1); }
};

int saved_out = -1, saved_err = -1;
std::string log_path;
run* current = nullptr;

void report_log() {
  if (saved_err < 0) return;
  dprintf(saved_err, "save_folder: the operations of this input:\n");
  if (current)
    for (const std::string& l : current->log) dprintf(saved_err, "  %s\n", l.c_str());
  std::string text;
  if (!log_path.empty() && read_plain(log_path, &text))
    dprintf(saved_err, "save_folder: their lines (last 6000 bytes):\n%s\n",
            text.substr(text.size() > 6000 ? text.size() - 6000 : 0).c_str());
}

[[noreturn]] void broken(const std::string& what) {
  fflush(stdout);
  fflush(stderr);
  report_log();
  dprintf(saved_err, "save_folder: the promise is broken: %s\n", what.c_str());
  abort();
}

// The version's bytes are in the store (when stored counts), in the folder at its name (when
// in_folder counts), or in the older point where they were planted.
bool kept_somewhere(const run& r, const std::string& rel, const std::string& d, bool stored = true,
                    bool in_folder = true) {
  std::string bytes;
  if (stored && read_plain(r.store() / d, &bytes) && sha(bytes) == d) return true;
  if (in_folder && read_plain(r.save / rel, &bytes) && sha(bytes) == d) return true;
  auto older = r.older_copies.find({rel, d});
  if (older == r.older_copies.end()) return false;
  const std::string& at = older->second;
  const bool aside = !r.point_aside.empty() && at.compare(0, r.point_aside.size() + 1, r.point_aside + "/") == 0;
  return read_plain((aside ? r.aside : r.keep()) / at, &bytes) && sha(bytes) == d;
}

// player.txt as the game wrote it, read whole; empty when it is not there, damaged or the fuzzer's.
std::set<std::pair<std::string, std::string>> players_list_now(const run& r) {
  std::set<std::pair<std::string, std::string>> listed;
  std::string text;
  const fs::path list = r.keep() / host_player_list_name;
  if (!read_plain(list, &text) || r.made_texts.count(text) || !read_player_list(list, &listed)) listed.clear();
  return listed;
}

// A version about to be lost by the player's own hand (an edit outside any pack): no promise of
// the store's unless it is kept elsewhere. A stored copy counts only while player.txt names it: one
// nothing names is the next prune's to take.
void player_drops(run& r, const std::string& rel) {
  std::string bytes;
  if (!read_plain(r.save / rel, &bytes)) return;
  const std::string d = sha(bytes);
  if (kept_somewhere(r, rel, d, players_list_now(r).count({rel, d}) > 0, false)) return;
  r.promised.erase({rel, d});
  r.dropped.insert({rel, d});
}

void check(run& r) {
  if (folder_state(r.outside.string()) != r.outside_before) broken("a file outside the save folder changed");
  std::set<std::pair<std::string, std::string>> listed;
  const fs::path list = r.keep() / host_player_list_name;
  std::string text;
  if (read_plain(list, &text) && !r.made_texts.count(text) && read_player_list(list, &listed))
    for (const auto& v : listed)
      if (!r.dropped.count(v)) r.promised.insert(v);
  for (const auto& [rel, d] : r.promised)
    if (!kept_somewhere(r, rel, d)) broken("the player's " + rel + " of " + d + " is neither stored nor in the folder");
  for (const std::string& name : names_in(r.store())) {
    std::string bytes;
    if (is_digest(name) && read_plain(r.store() / name, &bytes) && sha(bytes) != name)
      broken("store/" + name + " holds other bytes than its name says");
  }
  for (const std::string& p : r.point_names()) {
    std::vector<std::string> copies;
    if (!is_folder(r.keep() / p) || !read_point_copies(r.keep() / p / host_point_manifest_name, &copies))
      continue;
    for (const std::string& d : copies) {
      std::string bytes;
      if (!read_plain(r.store() / d, &bytes) || sha(bytes) != d) broken("point " + p + " names store/" + d + ", which is gone");
    }
  }
}

// Every regular file of the save folder the game counts as a save, with its digest.
void saves_below(const fs::path& dir, const std::string& rel, std::set<std::pair<std::string, std::string>>* out) {
  for (const std::string& n : names_in(dir)) {
    const std::string below = rel.empty() ? n : rel + "/" + n;
    if (below == host_keep_folder_name || below == "plugins" || host_save_run_file(below)) continue;
    std::string bytes;
    if (is_folder(dir / n))
      saves_below(dir / n, below, out);
    else if (read_plain(dir / n, &bytes))
      out->insert({below, sha(bytes)});
  }
}

// The first change of a boot with a pack after one without: what the folder holds then is the
// player's, whatever the kept lists and the mark say.
void players_versions_now(run& r) {
  if (!r.players_due) return;
  r.players_due = false;
  std::set<std::pair<std::string, std::string>> now;
  saves_below(r.save, "", &now);
  for (const auto& v : now) {
    r.promised.insert(v);
    r.dropped.erase(v);
  }
}

// A change the game makes while its keeper runs: asked first, made when allowed.
void game_change(run& r, unsigned kind, unsigned file, unsigned bytes, bool pack) {
  const std::string rel = files[file % file_count];
  const fs::path path = r.save / rel;
  if (!pack) player_drops(r, rel);
  if (!pack) player_drops(r, rel + ".tmp");
  switch (kind % 3) {
    case 0:
      if (host_save_keep(path.c_str(), host_save_change::write) != 0) break;
      write_plain(path, content(bytes));
      host_save_changed(path.c_str());
      break;
    case 1: {  // the game's NAME.tmp renamed onto NAME
      const fs::path tmp = path.string() + ".tmp";
      if (host_save_keep(tmp.c_str(), host_save_change::write) != 0) break;
      write_plain(tmp, content(bytes));
      host_save_changed(tmp.c_str());
      if (host_save_keep(path.c_str(), host_save_change::rename_onto) != 0) break;
      if (host_save_keep(tmp.c_str(), host_save_change::rename_from) != 0) break;
      rename(tmp.c_str(), path.c_str());
      host_save_changed(tmp.c_str());
      host_save_changed(path.c_str());
      break;
    }
    default:
      if (host_save_keep(path.c_str(), host_save_change::remove) != 0) break;
      unlink(path.c_str());
      host_save_changed(path.c_str());
  }
}

void boot(run& r, fuzz_input& in) {
  const unsigned flags = in.next(), changes = in.next() % 4;
  // 0 no pack (or one refused before its rule code ran), 1 and 2 a pack, 3 a pack whose rule code
  // ran and which was refused then
  const unsigned mode = flags % 4;
  const uint64_t bound = bounds[(flags >> 2) % 4];
  const bool tried = mode == 0 && (flags >> 4) % 2;
  r.log.push_back("boot " +
                  std::string(tried       ? "with a pack refused before its rule code ran"
                              : mode == 0 ? "without a pack"
                              : mode == 3 ? "with a pack whose rule code ran, refused"
                                          : "with a pack") +
                  ", bound " + std::to_string(bound));
  // A mark alone says a boot with a pack came, not what it left: every save is the player's.
  struct stat mark;
  if ((mode == 1 || mode == 2) && !r.keep_aside && lstat((r.keep() / host_pack_mark_name).c_str(), &mark) == 0 &&
      S_ISREG(mark.st_mode) && !is_there(r.keep() / host_pack_left_name))
    r.players_due = true;
  host_save_lock_boot(r.save.c_str());
  host_save_keeper_setup(r.save.c_str(), r.plugins.c_str(), bound);
  if (mode || tried) host_save_keeper_pack("fuzz-pack");
  if (mode == 0 || mode == 3) host_save_keeper_pack("", mode == 3 ? "fuzz-pack" : "");
  for (unsigned c = 0; c < changes; c++) {
    const unsigned kind = in.next(), file = in.next(), bytes = in.next();
    r.log.push_back("  change " + std::to_string(kind % 3) + " of " + files[file % file_count] + " to save " +
                    std::to_string(bytes % 8));
    if (mode) players_versions_now(r);
    game_change(r, kind, file, bytes, mode != 0);
  }
  host_save_keeper_reset();
  host_save_lock_boot_release();
  if (mode == 0 || mode == 3) r.players_due = true;
}

std::string point_word(run& r, fuzz_input& in) {
  const unsigned how = in.next();
  const std::vector<std::string> names = r.point_names();
  if (how % 3 == 0) return std::to_string(1 + (how / 3) % (names.size() + 1));
  if (how % 3 == 1 && !names.empty()) return names[(how / 3) % names.size()];
  return "2020-01-01_000000";
}

int cut_step = 0;

void restore(run& r, fuzz_input& in) {
  const std::string word = point_word(r, in);
  const unsigned cut = in.next() % 12;
  r.log.push_back("restore " + word + (cut ? ", cut at step " + std::to_string(cut) : ""));
  if (!cut) {
    host_saves_restore(r.save.c_str(), word.c_str());
    return;
  }
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    cut_step = static_cast<int>(cut);
    host_restore_step_reached = [](int step) {
      if (step == cut_step) raise(SIGKILL);
    };
    host_saves_restore(r.save.c_str(), word.c_str());
    fflush(stdout);
    _exit(0);
  }
  int status;
  if (pid > 0) waitpid(pid, &status, 0);
}

void damage(run& r, fuzz_input& in) {
  const unsigned target = in.next(), kind = in.next() % 6;
  if (r.keep_aside || !is_folder(r.keep())) return;
  fs::path path;
  const std::vector<std::string> names = r.point_names();
  if (target % 4 == 0) path = r.keep() / host_player_list_name;
  if (target % 4 == 1 && !names.empty()) path = r.keep() / names[(target / 4) % names.size()] / host_point_manifest_name;
  if (target % 4 == 2) path = r.keep() / host_journal_name;
  // The mark: a folder, which nothing removes (a mark planted as a file would say a pack ran);
  // what the last boot with a pack left, damaged any other way, or now and then removed from
  // beside the mark, as a folder of an earlier build holds none (the other lists are the player's
  // own to remove).
  if (target % 4 == 3) path = r.keep() / (kind == 3 ? host_pack_mark_name : host_pack_left_name);
  const bool removed = target % 4 == 3 && kind != 3 && (target / 4) % 8 == 7;
  if (path.empty() || !is_folder(path.parent_path())) return;
  planted p{path, false, "", ""};
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !read_plain(path, &p.bytes)) return;  // damaged already
  p.existed = lstat(path.c_str(), &st) == 0;
  if (removed) {
    if (!p.existed) return;
    r.log.push_back("damage " + r.below(path) + ": removed");
    fs::remove(path);
    p.made = "removed";
    r.damage.push_back(p);
    return;
  }
  static const char* const kinds[] = {"a later kind", "a cut line", "CRLF", "a folder", "a FIFO", "a link"};
  r.log.push_back("damage " + r.below(path) + ": " + kinds[kind]);
  std::string text = p.bytes;
  switch (kind) {
    case 0: {
      const std::string head = text.substr(0, text.find('\n'));
      text = (head.empty() ? std::string("vexa player files ") : head.substr(0, head.size() - 1)) + "9" +
             (text.find('\n') == std::string::npos ? "\n" : text.substr(text.find('\n')));
      break;
    }
    case 1:
      if (text.size() < 2) return;
      text.resize(text.size() - 2);
      break;
    case 2: {
      std::string crlf;
      for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = crlf;
      break;
    }
    default:
      text.clear();
  }
  std::error_code e;
  fs::remove_all(path, e);
  if (kind < 3) write_plain(path, text);
  if (kind == 3) fs::create_directories(path / "inner", e);
  if (kind == 4) mkfifo(path.c_str(), 0644);
  if (kind == 5) symlink((r.outside / "victim.sav").c_str(), path.c_str());
  p.made = kind < 3 ? text : std::string(kinds[kind]);
  if (kind < 3) r.made_texts.insert(text);
  r.damage.push_back(p);
}

void repair(run& r) {
  if (r.damage.empty()) return;
  planted p = r.damage.back();
  r.damage.pop_back();
  // Only what still stands as the fuzzer made it: a list the game wrote since is the game's.
  struct stat st;
  std::string now;
  const bool there = lstat(p.path.c_str(), &st) == 0;
  const bool ours = p.made == "a folder"  ? there && S_ISDIR(st.st_mode)
                    : p.made == "a FIFO"  ? there && S_ISFIFO(st.st_mode)
                    : p.made == "a link"  ? there && S_ISLNK(st.st_mode)
                    : p.made == "removed" ? !there
                                          : read_plain(p.path, &now) && now == p.made;
  if (r.keep_aside || !ours) return;
  r.log.push_back("repair " + r.below(p.path));
  std::error_code e;
  fs::remove_all(p.path, e);
  // A mark put back would say a pack ran where none may have since: it is only taken away.
  if (p.existed && p.path.filename() != host_pack_mark_name) write_plain(p.path, p.bytes);
}

void plant_journal(run& r, fuzz_input& in) {
  const unsigned which = in.next(), before = in.next(), after = in.next(), head = in.next();
  const fs::path journal = r.keep() / host_journal_name;
  struct stat st;
  if (r.keep_aside || !is_folder(r.keep()) || lstat(journal.c_str(), &st) == 0) return;
  std::vector<std::string> stored, names = r.point_names();
  for (const std::string& n : names_in(r.store()))
    if (is_digest(n)) stored.push_back(n);
  auto digest_word = [&](unsigned n) {
    if (n % 3 == 0 || stored.empty()) return std::string("absent");
    if (n % 3 == 1) return stored[(n / 3) % stored.size()];
    return sha(content(n / 3));
  };
  const std::string point = names.empty() ? "2020-01-01_000000" : names[which % names.size()];
  const std::string rels[] = {
      std::string(host_keep_folder_name) + "/" + host_store_folder_name + "/" + (stored.empty() ? sha("x") : stored[(which / 7) % stored.size()]),
      std::string(host_keep_folder_name) + "/" + host_player_list_name,
      std::string(host_keep_folder_name) + "/" + point + "/" + host_point_manifest_name,
      "mc0/../../outside/victim.sav",
      files[(which / 7) % file_count],
  };
  const std::string rel = rels[(which / 2) % 5];
  std::string text = std::string(head % 2 ? "vexa restore journal 1" : "vexa restore journal 2") + "\npoint " + point +
                     "\nbefore " + point + "\nitem\t" + digest_word(before) + "\t" + digest_word(after) + "\t" + rel + "\n";
  if (head % 2 == 0) text += "end\n";
  r.log.push_back("plant a journal naming " + rel);
  write_plain(journal, text);
  r.made_texts.insert(text);
  r.damage.push_back({journal, false, "", text});
}

// An older version's point, each a second after the last: the first that keeps a file holds the
// player's copy of it (the older layouts began with the first boot with a pack).
void plant_older(run& r, fuzz_input& in) {
  const unsigned file = in.next(), bytes = in.next(), kind = in.next();
  if (r.keep_aside || (is_there(r.keep()) && !is_folder(r.keep())) || r.older_made >= 9) return;
  const std::string name = "2020-01-02_03040" + std::to_string(r.older_made++);
  const fs::path point = r.keep() / name;
  if (is_there(point)) return;
  const std::string rel = files[file % file_count], copy = content(bytes);
  r.log.push_back("plant an older point " + name + (kind % 2 ? " with files/" : " of plain copies") + ": " + rel +
                  " of save " + std::to_string(bytes % 8));
  if (kind % 2) {
    write_plain(point / "files" / rel, copy);
    write_plain(point / host_point_manifest_name, "vexa restore point 1\nkind boot\nfile\t" + sha(copy) + "\t" + rel +
                                                      "\tfiles/" + rel + "\n");
  } else {
    write_plain(point / rel, copy);
  }
  if (!r.older_files.insert(rel).second) return;
  r.promised.insert({rel, sha(copy)});
  r.older_copies[{rel, sha(copy)}] = name + (kind % 2 ? "/files/" : "/") + rel;
}

// A link to a folder outside in the place of the keep folder, its store or a point, the real one
// moved aside (out of the save folder, where the checks still read it); asked again, put back.
void link_toggle(run& r, fuzz_input& in) {
  const unsigned what = in.next() % 3;
  std::error_code e;
  if (what == 0) {
    const fs::path keep = r.save / host_keep_folder_name, moved = r.aside / host_keep_folder_name;
    if (r.keep_aside) {
      r.log.push_back("before-packs put back");
      fs::remove(keep, e);
      fs::rename(moved, keep, e);
      r.keep_aside = false;
    } else if (!r.store_aside && r.point_aside.empty() && (is_folder(keep) || !is_there(keep))) {
      r.log.push_back("before-packs a link to a folder outside");
      fs::rename(keep, moved, e);
      fs::create_directory_symlink(r.outside, keep, e);
      r.keep_aside = true;
    }
  } else if (what == 1) {
    if (r.keep_aside) return;
    const fs::path store = r.keep() / host_store_folder_name, moved = r.aside / host_store_folder_name;
    if (r.store_aside) {
      r.log.push_back("the store put back");
      fs::remove(store, e);
      fs::rename(moved, store, e);
      r.store_aside = false;
    } else if (is_folder(store)) {
      r.log.push_back("the store a link to a folder outside");
      fs::rename(store, moved, e);
      fs::create_directory_symlink(r.outside / host_store_folder_name, store, e);
      r.store_aside = true;
    }
  } else {
    if (r.keep_aside) return;
    if (!r.point_aside.empty()) {
      r.log.push_back("point " + r.point_aside + " put back");
      fs::remove(r.keep() / r.point_aside, e);
      fs::rename(r.aside / r.point_aside, r.keep() / r.point_aside, e);
      r.point_aside.clear();
    } else if (!r.point_names().empty()) {
      r.point_aside = r.point_names()[0];
      r.log.push_back("point " + r.point_aside + " a link to a folder outside");
      fs::rename(r.keep() / r.point_aside, r.aside / r.point_aside, e);
      fs::create_directory_symlink(r.outside / "2026-01-01_000000", r.keep() / r.point_aside, e);
    }
  }
}

// The second game: a child process with a keeper of its own, which makes the changes asked of it
// one at a time and says when each is done, so its boot spans the first game's operations.
void other_game(run& r, fuzz_input& in) {
  const unsigned what = in.next(), kind = in.next(), file = in.next(), bytes = in.next();
  second_game& g = r.other;
  if (g.pid < 0 && what % 2 == 0) {
    int command[2], done[2];
    if (pipe(command) != 0) return;
    if (pipe(done) != 0) {
      close(command[0]);
      close(command[1]);
      return;
    }
    r.log.push_back("a second game starts, with a pack, bound " + std::to_string(bounds[what / 2 % 4]));
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
      close(command[1]);
      close(done[0]);
      host_save_lock_boot(r.save.c_str());
      host_save_keeper_setup(r.save.c_str(), r.plugins.c_str(), bounds[what / 2 % 4]);
      host_save_keeper_pack("other-pack");
      uint8_t c[3];
      for (;;) {
        if (write(done[1], "k", 1) != 1) break;
        if (read(command[0], c, 3) != 3) break;
        game_change(r, c[0], c[1], c[2], true);
      }
      fflush(stdout);
      fflush(stderr);
      _exit(0);
    }
    close(command[0]);
    close(done[1]);
    g = {pid, command[1], done[0]};
    char k;
    if (pid < 0 || read(g.done, &k, 1) != 1) g = {};
    return;
  }
  if (g.pid < 0) return;
  if (what % 2 == 1) {
    r.log.push_back("  the second game: change " + std::to_string(kind % 3) + " of " + files[file % file_count] +
                    " to save " + std::to_string(bytes % 8));
    const uint8_t c[3] = {static_cast<uint8_t>(kind), static_cast<uint8_t>(file), static_cast<uint8_t>(bytes)};
    players_versions_now(r);
    char k;
    if (write(g.command, c, 3) == 3 && read(g.done, &k, 1) == 1) return;
  }
  r.log.push_back("the second game ends");
  close(g.command);
  close(g.done);
  int status;
  waitpid(g.pid, &status, 0);
  g = {};
}

// The player tidies before-packs by hand: a point folder goes, whatever it kept.
void remove_point(run& r, fuzz_input& in) {
  const unsigned which = in.next();
  const std::vector<std::string> names = r.point_names();
  if (r.keep_aside || names.empty()) return;
  const std::string name = names[which % names.size()];
  if (name == r.point_aside) return;
  r.log.push_back("the player removes point " + name);
  std::error_code e;
  fs::remove_all(r.keep() / name, e);
  // A stored version that point may have been alone to name went by the player's hand, unless
  // player.txt names it.
  const std::set<std::pair<std::string, std::string>> listed = players_list_now(r);
  for (auto v = r.promised.begin(); v != r.promised.end();) {
    if (kept_somewhere(r, v->first, v->second, listed.count(*v) > 0)) {
      ++v;
      continue;
    }
    r.dropped.insert(*v);
    v = r.promised.erase(v);
  }
}

void player_edit(run& r, fuzz_input& in) {
  const unsigned kind = in.next(), file = in.next(), bytes = in.next();
  const std::string rel = files[file % file_count];
  r.log.push_back("the player " + std::string(kind % 2 ? "removes " : "writes ") + rel +
                  (kind % 2 ? "" : " as save " + std::to_string(bytes % 8)));
  player_drops(r, rel);
  if (kind % 2)
    unlink((r.save / rel).c_str());
  else
    write_plain(r.save / rel, content(bytes));
}

void list(run& r, fuzz_input& in) {
  const bool beside = in.next() % 2;
  r.log.push_back(beside ? "list, beside a running game" : "list");
  int held = beside ? open(r.save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (held >= 0) flock(held, LOCK_SH);
  host_restore_points_list(r.save.c_str());
  if (held >= 0) close(held);
}

void make_folders(run& r) {
  std::error_code e;
  fs::remove_all(r.root, e);
  fs::create_directories(r.save, e);
  fs::create_directories(r.aside, e);
  write_plain(r.plugins / "pack/plugin.json", "{}");
  for (unsigned n = 0; n < 3; n++) write_plain(r.save / files[n], content(n));
  // The folder outside: named as the keep folder's own files are, so a step through a link finds
  // something to write, remove or read.
  write_plain(r.outside / host_pack_mark_name, "");
  write_plain(r.outside / host_player_list_name, "vexa player files 1\n" + sha("outside") + "\tsystem.sav\n");
  write_plain(r.outside / "victim.sav", "outside bytes");
  write_plain(r.outside / host_store_folder_name / sha(content(1)), content(1));
  write_plain(r.outside / host_store_folder_name / ".part-1", "outside part");
  write_plain(r.outside / "2026-01-01_000000" / host_point_manifest_name,
              "vexa restore point 2\nkind boot\nfile\t" + sha(content(1)) + "\tsystem.sav\t-\t-\n");
  chmod((r.outside / "victim.sav").c_str(), 0640);
  symlink("victim.sav", (r.outside / "link.sav").c_str());
  r.outside_before = folder_state(r.outside.string());
}

void redirect(int fd_out, int fd_err) {
  fflush(stdout);
  fflush(stderr);
  dup2(fd_out, 1);
  dup2(fd_err, 2);
}

}  // namespace

// Every cut restore and second game forks the process, whose mappings the fork copies: a freed
// block is held back for 16 MB of later frees, not the 256 MB by default, which keeps the forks
// small and still sees a use after free within the few megabytes one input allocates.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  saved_out = dup(1);
  saved_err = dup(2);
  __sanitizer_set_death_callback([] {
    dup2(saved_err, 2);
    report_log();
  });
  signal(SIGPIPE, SIG_IGN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run r;
  current = &r;
  r.root = fs::path(fuzz_scratch_folder("save_folder")) / "run";
  r.save = r.root / "save";
  r.plugins = r.save / "plugins";
  r.outside = r.root / "outside";
  r.aside = r.root / "aside";
  make_folders(r);
  log_path = (fs::path(fuzz_scratch_folder("save_folder")) / "lines.txt").string();
  int lines = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  redirect(lines, lines);
  fuzz_input in{data, size};
  check(r);
  for (int op = 0; op < 12 && in.left; op++) {
    switch (in.next() % 12) {
      case 0:
      case 1:
        boot(r, in);
        break;
      case 2:
        player_edit(r, in);
        break;
      case 3:
        list(r, in);
        break;
      case 4: {
        const std::string word = point_word(r, in);
        r.log.push_back("preview " + word);
        host_saves_preview(r.save.c_str(), word.c_str());
        break;
      }
      case 5:
        restore(r, in);
        break;
      case 6:
        if (in.next() % 2) damage(r, in);
        else repair(r);
        break;
      case 7:
        plant_journal(r, in);
        break;
      case 8:
        link_toggle(r, in);
        break;
      case 9:
        other_game(r, in);
        break;
      case 10:
        plant_older(r, in);
        break;
      default:
        remove_point(r, in);
    }
    fflush(stdout);
    fflush(stderr);
    check(r);
  }
  while (r.other.pid >= 0) {
    fuzz_input none{nullptr, 0};
    other_game(r, none);  // asked nothing: it ends
    check(r);
  }
  redirect(saved_out, saved_err);
  if (lines >= 0) close(lines);
  current = nullptr;
  return 0;
}
