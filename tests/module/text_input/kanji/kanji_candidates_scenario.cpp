// kanji_candidates: the synthetic disc's dictionary opened, the candidate lists of each reading
// of its side list merged into segment 0's chain, and the window paged across its groups and
// back, each group's candidate line printed in Shift-JIS (hexadecimal) and compared with the
// side list. kanji_candidates_fuzz: random chains, lists, stores, window states, readings and
// previous words built in the engine's tables, which must neither trap, nor write outside its
// buffers and records, nor walk further than the pool holds.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/disc/dictionary_service.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/candidate_fixture.h"
#include "tests/module/text_input/kanji/scenario_helpers.h"

namespace {

// Capacities of the arrays below. A kouho line beyond them makes the read fail, while the merged
// and groups lines stop filling at max_words.
constexpr uint32_t max_words = 24;
constexpr uint32_t max_lists = 4;

struct listed_word {
  uint8_t text[16];
  uint32_t length;
  uint8_t consumed;
  int16_t learned;
  int32_t entid;
};
// Everything the side list says about one reading: its separate candidate lists, the order
// expected after merging them, and how many merged words each window group shows at window length
// kwin.
struct listed_reading {
  uint8_t codes[8];
  uint32_t length;
  uint32_t lists;
  WORD_INFO info[max_lists];
  listed_word words[max_lists][max_words];
  uint32_t counts[max_lists];
  listed_word merged[max_words];
  uint32_t merged_count;
  int32_t kwin;
  int32_t groups[max_words];
  uint32_t group_count;
};

listed_reading readings[4];
uint32_t reading_count;
char side_text[16384];

// Finds the reading with these codes or starts a new one, so lines of one reading may come in any
// order. A new entry is zeroed, which sets its counts to 0. A fifth reading gives nullptr, which
// the callers treat as a failed read.
listed_reading* reading_of(const char* hex) {
  uint8_t codes[8];
  uint32_t n = kanji_test::from_hex(hex, codes, sizeof codes);
  for (uint32_t i = 0; i < reading_count; i++) {
    if (readings[i].length == n && memcmp(readings[i].codes, codes, n) == 0) return &readings[i];
  }
  if (reading_count == 4) return nullptr;
  listed_reading& r = readings[reading_count++];
  memset(&r, 0, sizeof r);
  memcpy(r.codes, codes, n);
  r.length = n;
  return &r;
}

bool read_candidate_lists() {
  reading_count = 0;
  if (!kanji_test::read_side_list_text(side_text, sizeof side_text)) return false;
  using kanji_test::word_after;
  for (const char* line = side_text; *line; line = kanji_test::next_line(line)) {
    const char* at = word_after(line);
    // The fields are reading, list number, priority, pos, word, consumed, learned and entid. Each
    // step moves at to the next one, so the order here must match the line.
    if (strncmp(line, "kouho ", 6) == 0) {
      listed_reading* r = reading_of(at);
      at = word_after(at);
      uint32_t list = static_cast<uint32_t>(atoi(at));
      // Checked before the first use of list as an index and before a word slot is taken.
      if (!r || list >= max_lists || r->counts[list] >= max_words) return false;
      // Holds the highest list number plus one, so the lists need not appear in order.
      if (list + 1 > r->lists) r->lists = list + 1;
      at = word_after(at);
      r->info[list].priority = static_cast<int16_t>(atoi(at));
      at = word_after(at);
      r->info[list].pos = static_cast<uint8_t>(atoi(at));
      r->info[list].length = static_cast<int16_t>(r->length);
      listed_word& w = r->words[list][r->counts[list]++];
      at = word_after(at);
      // One byte of the text is held back, so it stays zero-terminated in the cleared record.
      w.length = kanji_test::from_hex(at, w.text, sizeof w.text - 1);
      at = word_after(at);
      w.consumed = static_cast<uint8_t>(atoi(at));
      at = word_after(at);
      w.learned = static_cast<int16_t>(atoi(at));
      w.entid = atoi(word_after(at));
    } else if (strncmp(line, "merged ", 7) == 0) {
      listed_reading* r = reading_of(at);
      if (!r) return false;
      // The number of words varies, so the loop ends at the newline, at the end of the text or
      // when the array is full.
      for (at = word_after(at); *at && *at != '\n' && r->merged_count < max_words; at = word_after(at)) {
        listed_word& w = r->merged[r->merged_count++];
        w.length = kanji_test::from_hex(at, w.text, sizeof w.text - 1);
      }
    } else if (strncmp(line, "groups ", 7) == 0) {
      listed_reading* r = reading_of(at);
      if (!r) return false;
      at = word_after(at);
      r->kwin = atoi(at);
      for (at = word_after(at); *at && *at != '\n' && r->group_count < max_words; at = word_after(at)) {
        r->groups[r->group_count++] = atoi(at);
      }
    }
  }
  // The list has to describe exactly two readings; anything else counts as a failed read.
  return reading_count == 2;
}

// The reading typed into the kana buffer as hiragana.
void type_reading(const listed_reading& r) {
  // Eight codes of two bytes each and a terminator need 17 bytes.
  uint8_t text[32];
  uint32_t n = 0;
  for (uint32_t i = 0; i < r.length; i++) {
    // Turns a reading code back into JIS and then Shift-JIS: 0xA2 - 0x80 = 0x22, which gives
    // 0x2422 and then 0x82A0.
    uint16_t sjis = ask_jis2sjis(0x2400u | (r.codes[i] - 0x80u));
    text[n++] = static_cast<uint8_t>(sjis >> 8);
    text[n++] = static_cast<uint8_t>(sjis);
  }
  text[n] = 0;
  // Goes back to the first cell, so this reading replaces the previous one instead of following
  // it.
  pkana_buf = port_data_addr_kana_buf;
  add_kana_buf(text);
}

// Appends c's word part in Shift-JIS as hexadecimal to line.
void append_hex(char* line, size_t cap, uint32_t c) {
  uint8_t text[kanji::sjis_room];
  int32_t n = kanji::word_part_text(c, text);
  size_t used = strlen(line);
  if (used && used + 1 < cap) line[used++] = ' ';
  // Each byte needs two digits and room for the terminator, so a word that would overrun the line
  // is cut short.
  for (int32_t k = 0; k < n && used + 3 < cap; k++) used += static_cast<size_t>(snprintf(line + used, cap - used, "%02x", text[k]));
  line[used] = 0;
}

// The group shown, checked against the side list's group g and printed.
void check_group(const listed_reading& r, uint32_t g) {
  // Groups follow each other in the merged list, so group g starts at the sum of the earlier
  // sizes. With sizes 4 and 3, group 1 covers merged words 4 to 6.
  char line[400] = "";
  uint32_t first = 0;
  for (uint32_t k = 0; k < g; k++) first += static_cast<uint32_t>(r.groups[k]);
  EXPECT_EQ(gun_num, r.groups[g]);
  uint32_t c = top_kh;
  // Stops at the end of the chain as well, so a wrong gun_num cannot lead the walk onto address 0.
  for (int32_t j = 0; j < gun_num && c != 0; j++, c = kh_followed(c)) {
    append_hex(line, sizeof line, c);
    uint8_t text[kanji::sjis_room];
    int32_t n = kanji::word_part_text(c, text);
    const listed_word& want = r.merged[first + static_cast<uint32_t>(j)];
    EXPECT_TRUE(static_cast<uint32_t>(n) == want.length && memcmp(text, want.text, want.length) == 0);
  }
  printf("group %u of %u: %s\n", g + 1, r.group_count, line);
}

// Builds the lists in the engine's pool, merges them into position 0, then pages forward through
// all groups and back again. Each group is compared as it is shown.
void page_reading(listed_reading& r) {
  kanji_test::pool_double pool;
  // The window draws through its own service.
  port_test::unbind(kanji::draw_window);
  type_reading(r);
  EXPECT_EQ(kana_len, static_cast<int32_t>(r.length));
  cur_pos = 0;
  cur_len = kana_len;
  uint32_t lists = 0;
  // make_list puts a list in front of those passed to it, so going from last to first leaves list
  // 0 at the head.
  for (uint32_t l = r.lists; l-- > 0;) {
    uint32_t head = 0;
    KOUHO* tail = nullptr;
    for (uint32_t k = 0; k < r.counts[l]; k++) {
      const listed_word& w = r.words[l][k];
      uint32_t c = kanji_test::make_candidate(w.text, w.length, w.consumed, w.learned, w.entid);
      if (tail) {
        // Links from the last node of the previous candidate, because one candidate can take
        // several nodes.
        tail->next = c;
      } else {
        head = c;
      }
      tail = kanji_test::last_node(c);
    }
    lists = kanji_test::make_list(&r.info[l], head, lists);
  }
  kh_mergesort(0, lists);
  // A missing or doubled word shows here, before any group is looked at.
  EXPECT_EQ(kh_count(hchar[0].chain), static_cast<int32_t>(r.merged_count));

  // The listed groups belong to this window length, so it must be set before the first group is
  // laid out.
  kwin_len = r.kwin;
  kanji_test::fake_init_kouho();
  check_group(r, 0);
  uint32_t g = 0;
  while (g + 1 < r.group_count && next_gun(1, 0) == 1) check_group(r, ++g);
  // The loop also ends when next_gun refuses early; this check tells that apart from reaching the
  // last group.
  EXPECT_EQ(g + 1, r.group_count);
  // The last group stays without wrap; then back to the first, a group at a time.
  EXPECT_EQ(next_gun(1, 0), 0);
  while (g > 0 && back_gun(1, 0) == 1) check_group(r, --g);
  EXPECT_EQ(g, 0u);
  EXPECT_EQ(back_gun(1, 0), 0);
  // Paging back has to end on the very node the chain starts with, not just on a group of the
  // right size.
  EXPECT_EQ(top_kh, hchar[0].chain);
  free_kouholists(lists);
}

}  // namespace

SCENARIO(kanji_candidates) {
  port_guest_image_init();
  kanji_test::name_dictionary("DIC/SYNTH.DIC");
  // Later steps need the dictionary and the side list, so a failure here ends the scenario.
  ASSERT_EQ(port_dic_open(), 0);
  ASSERT_TRUE(read_candidate_lists());
  for (uint32_t i = 0; i < reading_count; i++) {
    CASE("reading", i);
    page_reading(readings[i]);
  }
  CASE(nullptr, 0);
  port_test::scenario_finish("kanji candidates");
}

namespace {

// A fixed seed makes each run repeat the same sequence, so a failing round can be reached again.
kanji_test::random_source rng{0x2545F491u};
int32_t random_in(int32_t lo, int32_t hi) { return rng.in(lo, hi); }

using kanji_test::table_span;
// Address and size of the tables the cases write to. A table left out here that lies beside a
// listed one would have its own writes taken for damage.
const table_span candidate_tables[] = {
#define SPAN(name) {port_data_addr_##name, port_data_size_##name}
    SPAN(meanbuf),   SPAN(outbuf),   SPAN(wdsbuf),    SPAN(prev_yomi), SPAN(prev_tango), SPAN(yomi_buf),
    SPAN(tango_buf), SPAN(newwd),    SPAN(hchar),     SPAN(univ_mem),  SPAN(free_univ),  SPAN(mem_count),
    SPAN(first_init), SPAN(e_khstr), SPAN(kana_ustr), SPAN(kana_buf),  SPAN(pkana_buf),  SPAN(kana_len),
    SPAN(cur_pos),   SPAN(cur_len),  SPAN(top_kh),    SPAN(gun_num),   SPAN(gun_nkh),    SPAN(kwin_len),
    SPAN(sel_job),   SPAN(func_mode), SPAN(entid_tab),
#undef SPAN
};
kanji_test::table_guards guards{candidate_tables};

// A buffer the engine is handed as a record or a text, with guard bytes on both sides.
struct guarded {
  // All three members are byte arrays and lie without gaps, so the first byte written before or
  // after bytes changes a guard.
  uint8_t before[32];
  uint8_t bytes[256];
  uint8_t after[32];
  // The contents are random and not terminated. A case that passes them as a text has to place a
  // zero itself.
  void reset() {
    memset(before, 0xCD, sizeof before);
    memset(after, 0xCD, sizeof after);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng.next());
  }
  bool intact() const {
    for (uint32_t k = 0; k < 32; k++) {
      if (before[k] != 0xCD || after[k] != 0xCD) return false;
    }
    return true;
  }
};
guarded record, source;

// An address a link may hold: a block, a block's inside, the pool's edges, garbage.
uint32_t random_link() {
  // Half of the links fall on one of the first 61 blocks, so chains meet and loop often. The
  // pool's 2000 blocks of 24 bytes end at offset 48000, so cases 1 and 2 can also point just past
  // it.
  switch (random_in(0, 7)) {
    case 0:
      return 0;
    case 1:
      return port_data_addr_univ_mem + static_cast<uint32_t>(random_in(0, 2100)) * 24u;
    case 2:
      return port_data_addr_univ_mem + static_cast<uint32_t>(random_in(0, 48100));
    case 3:
      return rng.next();
    default:
      return port_data_addr_univ_mem + static_cast<uint32_t>(random_in(0, 60)) * 24u;
  }
}

// Random bytes in a few blocks, often shaped as nodes with links into the pool's first blocks,
// so chains loop and dangle.
void scramble_blocks() {
  for (int32_t n = random_in(1, 8); n > 0; n--) {
    uint32_t i = static_cast<uint32_t>(random_in(0, 1999));
    // Half of the time the block is moved among the first 61, the ones random_link prefers, so
    // later walks do meet it.
    if (random_in(0, 1)) i %= 61;
    uint8_t* b = reinterpret_cast<uint8_t*>(&univ_mem[i]);
    for (uint32_t k = 0; k < 24; k++) b[k] = static_cast<uint8_t>(rng.next());
    KOUHO* k = reinterpret_cast<KOUHO*>(b);
    // Two in three blocks get plausible flags, which takes a walk further than pure noise would.
    if (random_in(0, 2)) {
      k->flags = static_cast<uint8_t>(random_in(0, 3) == 0 ? 0x80 : random_in(0, 1));
      if (random_in(0, 1)) k->text[random_in(0, 9)] = 0;
    }
    // Set after the random fill, which would otherwise overwrite the link.
    k->next = random_link();
  }
}

void random_reading_state() {
  // One code in six is 0, the value of a character without a reading; the rest lie from 0xA1 to
  // 0xF3.
  for (uint32_t i = 0; i < 48; i++) kana_ustr[i] = static_cast<uint8_t>(random_in(0, 5) == 0 ? 0 : random_in(0xA1, 0xF3));
  // Both values can be negative or too large: positions reach 82 with 80 hchar entries, and
  // lengths reach 60 with 36 cells.
  cur_pos = random_in(-3, 82);
  cur_len = random_in(-3, 60);
}

void random_window() {
  kwin_len = random_in(-20, 300);
  top_kh = random_link();
  gun_num = random_in(-2, 12);
  gun_nkh = random_in(-2, 12);
  sel_job = random_in(0, 2);
  func_mode = random_in(0, 4);
}

// The start varies, so output ends at different distances from the end of meanbuf, where the table
// guards notice an overrun.
uint16_t* random_out() { return &meanbuf[random_in(0, 151)]; }

// Runs one group of engine calls and ignores their results; the scenario judges only what they
// leave behind. Nothing is reset between rounds, so the links and window values of one round are
// the input of the next.
void fuzz_case() {
  switch (random_in(0, 11)) {
    case 0:
      scramble_blocks();
      hchar[random_in(0, 79)].chain = random_link();
      hchar[random_in(0, 79)].bsmem = random_link();
      break;
    case 1: {
      uint32_t c = random_link();
      kh_followed(c);
      kh_count(c);
      kh_endof(c);
      take_kouho(c, random_in(-3, 3000));
      cur_len = random_in(-5, 60);
      kh_length(c);
      if (random_in(0, 3) == 0) kh_skip(c);
      break;
    }
    case 2: {
      // Lists over random chains and word information, merged into a random position.
      static WORD_INFO infos[4];
      uint32_t lists = random_link();
      for (int32_t n = random_in(0, 3); n > 0; n--) {
        KH_LIST* l = reinterpret_cast<KH_LIST*>(kanji::pool_block(port_data_addr_univ_mem + static_cast<uint32_t>(random_in(0, 60)) * 24u));
        uint32_t pick = static_cast<uint32_t>(random_in(0, 4));
        // One pick in five gives the list a random address in place of a WORD_INFO.
        l->info = pick < 4 ? port_addr(&infos[pick]) : rng.next();
        if (pick < 4) infos[pick].priority = static_cast<int16_t>(rng.next());
        l->key = static_cast<uint16_t>(rng.next());
        l->chain = random_link();
        l->next = random_link();
        lists = port_addr(l);
      }
      if (random_in(0, 1)) {
        kh_merge_getone(lists);
      } else {
        kh_mergesort(random_in(-2, 82), lists);
      }
      if (random_in(0, 5) == 0) free_kouholists(lists);
      break;
    }
    case 3: {
      if (random_in(0, 2) == 0) {
        for (uint32_t k = 0; k < 1024; k += 4) wdsbuf[k] = static_cast<uint8_t>(rng.next());
      }
      // Three times in four this lies in wdsbuf or up to 6 bytes past its 1024, otherwise
      // anywhere.
      e_khstr = random_in(0, 3) ? port_data_addr_wdsbuf + static_cast<uint32_t>(random_in(0, 1030)) : rng.next();
      uint32_t head = random_in(0, 1) ? 0 : random_link(), tail = random_link();
      kh_append(random_in(-2, 82), &head, &tail, random_link());
      if (random_in(0, 3) == 0) kh_append_init(0, random_link());
      source.reset();
      exist_kouho(source.bytes, random_in(-3, 300));
      break;
    }
    case 4: {
      source.reset();
      source.bytes[random_in(0, 255)] = 0;
      // The random zero alone would do for most rounds; the one at 255 still stands if the
      // position changes, so a text never runs past bytes.
      source.bytes[255] = 0;
      sstrtom(random_out(), source.bytes, random_in(0, 20));
      // The mask keeps 17 bits, so codes just above 16 bits are tried too.
      setmean(random_out(), rng.next() & 0x1FFFF, random_in(0, 20));
      kouho_set_num(random_in(-5000, 5000), random_out());
      jiritu_makedisp(random_link(), random_out());
      random_reading_state();
      kouho_makedisp(random_in(-3, 60), random_in(-3, 60), random_link(), random_out());
      random_window();
      first_makedisp(random_in(-3, 82), random_in(-3, 60), random_out());
      current_makedisp(random_in(-3, 82), random_in(-3, 60), random_out());
      break;
    }
    case 5:
      random_reading_state();
      switch (random_in(0, 4)) {
        case 0:
          record.reset();
          record.bytes[random_in(0, 255)] = 0;
          record.bytes[255] = 0;
          // Half of the records come from a random address instead of the guarded buffer.
          create_kouho(random_in(0, 1) ? record.bytes : port_at<uint8_t>(rng.next()));
          break;
        case 1:
          null_kouho();
          break;
        case 2:
          khmem_raw(random_in(-1, 4));
          break;
        case 3:
          random_window();
          unify_khmem(random_in(-2, 82), random_in(0, 2));
          break;
        default:
          raw_kouho(random_in(-3, 60), random_in(-3, 60), random_in(0, 3));
          break;
      }
      break;
    case 6: {
      uint32_t head = random_link();
      ins_bsmem(head, random_link());
      hchar_addbsmem(random_in(-2, 82), random_link());
      setu_end(static_cast<int32_t>(rng.next()), static_cast<int32_t>(rng.next()));
      random_reading_state();
      static WORD_INFO w;
      w = WORD_INFO{static_cast<int16_t>(random_in(-5, 60)), static_cast<uint8_t>(rng.next()), static_cast<uint8_t>(rng.next()), 0, 0};
      make_bsmem(random_in(-5, 60), random_in(-5, 90), random_in(0, 5) ? &w : port_at<WORD_INFO>(rng.next()));
      select_subtostr(random_in(-2, 10), random_in(-2, 3));
      break;
    }
    case 7:
      random_window();
      inc_gun(random_link());
      if (random_in(0, 1)) {
        next_gun(random_in(0, 1), random_in(0, 1));
      } else {
        back_gun(random_in(0, 1), random_in(0, 1));
      }
      break;
    case 8: {
      // Previous words over random contents, spans and candidates.
      if (random_in(0, 3) == 0) {
        for (uint32_t k = 0; k < 80; k++) {
          prev_yomi[k] = static_cast<uint8_t>(random_in(0, 8) ? random_in(0xA1, 0xF3) : 0);
          // The | 1 keeps a random byte from being 0, so zeros appear only at the chosen rate of
          // one in nine.
          prev_tango[k] = static_cast<uint8_t>(random_in(0, 8) ? rng.next() | 1 : 0);
        }
      }
      random_reading_state();
      add_prevwd(random_in(-3, 60), random_in(-3, 90), random_link(), random_in(0, 1));
      // Entries are 8 bytes, and the index runs from -2 to 90 around the table's 80.
      prev_learn(random_in(0, 1) ? port_data_addr_hchar + static_cast<uint32_t>(random_in(-2, 90)) * 8u : rng.next());
      if (random_in(0, 9) == 0) clear_prevwd();
      raw_newwd(random_in(-3, 60), random_in(-3, 300), random_link());
      break;
    }
    case 9: {
      source.reset();
      record.reset();
      // Reading and word share one unterminated buffer, so the lengths given here, negative ones
      // included, are all that bounds them.
      WORD_REC w{port_addr(source.bytes), static_cast<int16_t>(random_in(-3, 130)), 0, static_cast<uint8_t>(rng.next()),
                 static_cast<uint8_t>(random_in(0, 1) ? 0 : rng.next()), {}, port_addr(source.bytes)};
      newwdlen(&w);
      updwdlen(&w);
      set_record(record.bytes, random_in(-3, 256), &w, static_cast<int32_t>(rng.next()));
      break;
    }
    case 10: {
      static LEARN_REC chain[40];
      for (LEARN_REC& r : chain) {
        r.candidate = random_link();
        r.value = static_cast<int16_t>(rng.next());
        // Six links in seven lead back into the same 40 records, so most chains end in a loop that
        // kh_learn has to leave.
        r.next = random_in(0, 6) ? port_addr(&chain[random_in(0, 39)]) : random_in(0, 1) ? 0 : rng.next();
      }
      uint32_t chosen = random_in(0, 5) ? port_addr(&chain[random_in(0, 39)]) : rng.next();
      uint32_t links = random_in(0, 4) ? port_addr(&chain[random_in(0, 39)]) : random_in(0, 1) ? 0xFFFFFFFFu : rng.next();
      kh_learn(chosen, links);
      wd_learn(random_in(-3, 10), random_in(-3, 10));
      break;
    }
    default: {
      source.reset();
      update_entid_rtime(source.bytes, random_in(-3, 32), random_in(0, 300));
      if (random_in(0, 50) == 0) {
        first_init = random_in(0, 1);
        // The count starts within ten of the pool's 2000 blocks, close to the limit.
        mem_count = random_in(1990, 2000);
        init_univmem();
      }
      break;
    }
  }
}

}  // namespace

SCENARIO(kanji_candidates_fuzz) {
  port_guest_image_init();
  kanji_test::pool_double pool;
  record.reset();
  source.reset();
  // Taken after the setup and before the first case, since later checks compare against this
  // state.
  guards.take();
  uint32_t broken = 0, buffers = 0, long_walks = 0;
  for (int32_t i = 0; i < 20000; i++) {
    // Cleared each round, so the limits below apply to a single case and not to the run.
    kanji_test::calls = kanji_test::pool_log{};
    fuzz_case();
    if (!record.intact() || !source.intact()) buffers++;
    // No case takes or gives back more blocks, or restarts the window more often, than a walk
    // over the whole pool would.
    const kanji_test::pool_log& c = kanji_test::calls;
    if (c.allocs > 2001 || c.frees > 2000 || c.chain_frees > 2001 || c.first_groups > 2) long_walks++;
    // The guards are compared every 500 rounds and once after the last, which narrows damage down
    // to a stretch of 500.
    if (i % 500 == 0) broken += guards.changed();
  }
  broken += guards.changed();
  EXPECT_EQ(broken, 0u);
  EXPECT_EQ(buffers, 0u);
  EXPECT_EQ(long_walks, 0u);
  // After all that the pool sets up whole again and a merge still works.
  pool.reset();
  static WORD_INFO info{1, 1, 0, 10, 0};
  // The rounds left a random link here, and the merge below must start from an empty chain.
  hchar[0].chain = 0;
  kh_mergesort(0, kanji_test::make_list(&info, kanji_test::chain_of(kanji_test::word("a"), kanji_test::word("b"))));
  EXPECT_STREQ(kanji_test::texts(hchar[0].chain), "a|b");
  port_test::scenario_finish("kanji candidates fuzz");
}
