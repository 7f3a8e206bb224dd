/*
 * Turns a restore's journal into lines of text and reads such text back into the struct. The
 * reader takes one line at a time and only collects; its finish step then decides whether what was
 * collected is whole, unreadable or refused. The same reader runs over the file on disk and over a
 * text not yet written, so the check before writing applies the rules the later reading will. A
 * reader serves one pass: its version, flags and refused name carry over from line to line.
 */
#include "host/saves/journal.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "host/saves/files_at.h"
#include "host/saves/kept_lists.h"
#include "host/saves/point_name.h"
#include "port/plugins/pack_text.h"

namespace {

// The first layout had no closing line: a journal of it cut at a line's end reads as whole, so its
// undo is checked against the point made just before (host/saves/restore.cpp).
constexpr const char host_journal_head_first[] = "vexa restore journal 1";
// The only head written. A journal under the first head is still read, but there "making" and
// "end" count as bad lines.
constexpr const char host_journal_head[] = "vexa restore journal 2";
constexpr const char host_journal_end[] = "end";
// The head, point, before or making, end: the bound counts entries, items and folders each.
constexpr size_t host_journal_lines_max = 2 * host_point_entries_max + 4;

// An absent file gets a word of its own, so the field between the tabs is not left empty.
std::string host_journal_digest_word(const std::string& d) { return d.empty() ? std::string("absent") : d; }

// The way back from host_journal_digest_word. *digest is set even when the word is no digest, so a
// caller must drop it on false, as the item branch does.
bool host_journal_digest(const std::string& word, std::string* digest) {
  if (word == "absent") {
    digest->clear();
    return true;
  }
  *digest = word;
  return host_is_digest(word);
}

// The journal's lines read one by one, from the file or from a text about to be written.
struct host_journal_reader {
  // Not owned, and expected empty at the start: the branches below take a "point" or "before" only
  // while that field is empty.
  host_journal* j;
  int version = 0;
  bool ended = false, too_many = false;
  size_t bad = 0;
  std::string refused;  // the first name no restore touches, in words

  // A name a restore never touches: the journal is read on (its copies stay named) but never undone.
  void judge(const std::string& rel, size_t number) {
    host_restore_name judged = host_restore_name_of(rel);
    // Only the first such name is put into words; later ones leave the message as it is.
    if (judged == host_restore_name::file || !refused.empty()) return;
    refused = "its line " + std::to_string(number) + " names " + port_pack_text(rel) + ", " +
              host_restore_name_why(judged) + ", which no restore touches";
  }

  bool line(const std::string& line, size_t number) {
    if (number == 1) {
      version = line == host_journal_head ? 2 : line == host_journal_head_first ? 1 : 0;
      bad = version ? 0 : 1;
      return version != 0;
    }
    if (ended) {
      // nothing follows the closing line
    } else if (line.compare(0, 6, "point ") == 0 && j->point.empty()) {
      j->point = line.substr(6);
      // A name without a sequence is cleared again and falls through to the bad line below, so a
      // point that is set has passed this test.
      if (!host_point_sequence(j->point)) j->point.clear();
      if (!j->point.empty()) return true;
    } else if (line.compare(0, 7, "before ") == 0 && j->before.empty() && j->making.empty()) {
      j->before = line.substr(7);
      if (!host_point_sequence(j->before)) j->before.clear();
      if (!j->before.empty()) return true;
    } else if (line.compare(0, 7, "making ") == 0 && version == 2 && j->before.empty() && j->making.empty()) {
      // "making 2026-12-31_120000 1"
      const std::string rest = line.substr(7);
      const size_t space = rest.find(' ');
      const std::string after = space == std::string::npos ? "" : rest.substr(space + 1);
      // The space at 17 is the length of "2026-12-31_120000", and sequence 1 admits only the plain
      // name, without "-N". At most five digits, 99999, keep atoi within an int. The example above
      // gives that second as making and 1 as making_after.
      if (space == 17 && host_point_sequence(rest.substr(0, space)) == 1 && !after.empty() && after.size() < 6 &&
          after.find_first_not_of("0123456789") == std::string::npos) {
        j->making = rest.substr(0, space);
        j->making_after = atoi(after.c_str());
        return true;
      }
    } else if (line.compare(0, 5, "item\t") == 0) {
      std::vector<std::string> p = host_split_tabs(line);
      host_journal_item item;
      if (p.size() == 4 && host_journal_digest(p[1], &item.before) && host_journal_digest(p[2], &item.after) &&
          !p[3].empty()) {
        // The bound on lines alone would let a journal without folders list nearly twice this many
        // items, so items and folders are each counted too.
        if (j->items.size() >= host_point_entries_max) {
          too_many = true;
          return false;
        }
        item.rel = host_point_unescape(p[3]);
        judge(item.rel, number);
        j->items.push_back(item);
        return true;
      }
    } else if (line.compare(0, 7, "folder\t") == 0 && line.size() > 7) {
      if (j->folders.size() >= host_point_entries_max) {
        too_many = true;
        return false;
      }
      std::string f = host_point_unescape(line.substr(7));
      judge(f, number);
      j->folders.push_back(f);
      return true;
    } else if (line == host_journal_end && version == 2) {
      ended = true;
      return true;
    }
    // Reached by a line no branch matches, such as a second "point", and by one whose branch
    // matched but whose content failed.
    bad = number;
    return false;
  }

  // The order of the tests matters. A wrong head has already ended the reading with an error, so
  // version 0 without one means there was no line at all. A refused name is reported only for a
  // journal otherwise whole, and *j then stays filled; an unreadable one leaves *j empty.
  host_journal_state finish(int error, std::string* why) {
    j->closed = version == 2;
    // A begun journal names no file: nothing is changed before the point made for it is named.
    const bool begun = !j->making.empty() && j->items.empty() && j->folders.empty();
    // A line that returned false arrives here as ECANCELED; too_many turns it into EFBIG, so the
    // words speak of the count and not of a bad entry.
    if (error || too_many)
      *why = host_kept_lines_why(too_many ? EFBIG : error, bad, "its first line is no restore's list",
                                 "is no entry of a restore's list", "names");
    else if (!version)
      *why = "it is empty";
    else if (j->point.empty() || (j->before.empty() && !begun) || (version == 2 && !ended))
      *why = "it is cut short";
    else if (!refused.empty()) {
      *why = refused;
      return host_journal_state::refused;
    } else {
      return host_journal_state::whole;
    }
    *j = {};
    return host_journal_state::unreadable;
  }
};

}  // namespace

std::string host_journal_text(const host_journal& j) {
  std::string text = std::string(host_journal_head) + "\npoint " + j.point + "\n";
  // An empty before selects the begun form. Items or folders listed along with it make a text that
  // finish calls cut short.
  if (j.before.empty())
    text += "making " + j.making + " " + std::to_string(j.making_after) + "\n";
  else
    text += "before " + j.before + "\n";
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
  host_journal_reader reader{j};
  // The number of the stopping line goes to reader.bad as well, since a line that is too long or
  // cut at the end is not handed to line() and would leave no number there.
  int error = host_at_read_lines(keep_fd, host_journal_name, host_journal_lines_max, host_keep_line_max,
                                 [&](const std::string& line, size_t number) { return reader.line(line, number); },
                                 &reader.bad);
  return reader.finish(error, why);
}

std::string host_journal_unwritable(const host_journal& j) {
  const std::string text = host_journal_text(j);
  host_journal read;
  host_journal_reader reader{&read};
  size_t number = 0;
  int error = 0;
  for (size_t at = 0; at < text.size() && !error;) {
    // Every line of the text, the closing one included, ends in "\n", so one is found on each pass
    // and the loop moves on.
    const size_t nl = text.find('\n', at);
    const std::string line = text.substr(at, nl - at);
    at = nl + 1;
    if (++number > host_journal_lines_max)
      error = EFBIG;
    else if (line.size() > host_keep_line_max)
      return "its line " + std::to_string(number) + " would be longer than the " + std::to_string(host_keep_line_max) +
             " bytes a line of it may hold";
    else if (!reader.line(line, number))
      error = ECANCELED;
  }
  std::string why;
  // A refused name gives its words here too, so a journal that no restore would undo counts as
  // unwritable.
  return reader.finish(error, &why) == host_journal_state::whole ? "" : why;
}
