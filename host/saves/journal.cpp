#include "host/saves/journal.h"

#include <errno.h>
#include <sys/stat.h>

#include "host/saves/files_at.h"
#include "host/saves/point_name.h"
#include "host/saves/kept_lists.h"

namespace {

// The first layout had no closing line: a journal of it cut at a line's end reads as whole, which
// the undo's digest checks make harmless.
constexpr const char host_journal_head_first[] = "vexa restore journal 1";
constexpr const char host_journal_head[] = "vexa restore journal 2";
constexpr const char host_journal_end[] = "end";

std::string host_journal_digest_word(const std::string& d) { return d.empty() ? std::string("absent") : d; }

bool host_journal_digest(const std::string& word, std::string* digest) {
  if (word == "absent") {
    digest->clear();
    return true;
  }
  *digest = word;
  return host_is_digest(word);
}

}  // namespace

std::string host_journal_text(const host_journal& j) {
  std::string text = std::string(host_journal_head) + "\npoint " + j.point + "\nbefore " + j.before + "\n";
  for (const host_journal_item& item : j.items)
    text += "item\t" + host_journal_digest_word(item.before) + "\t" + host_journal_digest_word(item.after) + "\t" +
            host_point_escape(item.rel) + "\n";
  for (const std::string& f : j.folders) text += "folder\t" + host_point_escape(f) + "\n";
  return text + host_journal_end + "\n";
}

host_journal_state host_journal_read(int keep_fd, host_journal* j, std::string* why) {
  *j = {};
  struct stat st;
  if (keep_fd < 0 || !host_at_stat(keep_fd, host_journal_name, &st)) return host_journal_state::absent;
  int version = 0;
  bool ended = false, too_many = false;
  size_t bad = 0;
  int error = host_at_read_lines(
      keep_fd, host_journal_name, host_point_entries_max + 4, host_keep_line_max,
      [&](const std::string& line, size_t number) {
        if (number == 1) {
          version = line == host_journal_head ? 2 : line == host_journal_head_first ? 1 : 0;
        } else if (ended) {
          // nothing follows the closing line
        } else if (line.compare(0, 6, "point ") == 0 && j->point.empty()) {
          j->point = line.substr(6);
          if (!host_point_sequence(j->point)) j->point.clear();
          if (!j->point.empty()) return true;
        } else if (line.compare(0, 7, "before ") == 0 && j->before.empty()) {
          j->before = line.substr(7);
          if (!host_point_sequence(j->before)) j->before.clear();
          if (!j->before.empty()) return true;
        } else if (line.compare(0, 5, "item\t") == 0) {
          std::vector<std::string> p = host_split_tabs(line);
          host_journal_item item;
          if (p.size() == 4 && host_journal_digest(p[1], &item.before) && host_journal_digest(p[2], &item.after)) {
            item.rel = host_point_unescape(p[3]);
            if (host_rel_plain(item.rel) && j->items.size() < host_point_entries_max) {
              j->items.push_back(item);
              return true;
            }
            if (j->items.size() >= host_point_entries_max) {
              too_many = true;
              return false;
            }
          }
        } else if (line.compare(0, 7, "folder\t") == 0) {
          std::string f = host_point_unescape(line.substr(7));
          if (host_rel_plain(f)) {
            j->folders.push_back(f);
            return true;
          }
        } else if (line == host_journal_end && version == 2) {
          ended = true;
          return true;
        }
        if (number == 1 && version) return true;
        bad = number;
        return false;
      });
  if (error || too_many)
    *why = host_kept_lines_why(too_many ? EFBIG : error, bad, "its first line is no restore's list",
                               "is no entry of a restore's list", "names");
  else if (!version)
    *why = "it is empty";
  else if (j->point.empty() || j->before.empty() || (version == 2 && !ended))
    *why = "it is cut short";
  else
    return host_journal_state::whole;
  *j = {};
  return host_journal_state::unreadable;
}
