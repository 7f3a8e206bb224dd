// kanji_dic: the synthetic disc's dictionary opened as the engine opens it, every reading of
// its side list searched and its page loaded and checked, the bitmap against the list, then the
// refused variants. kanji_dic_fuzz: damaged dictionary files of the disc and random calls into
// the engine, which must neither trap nor touch memory outside its tables. dictionary_fuzz: the
// disc's dictionary damaged by a fixed sequence of seeded mutations, each opened and read as the
// game does: refused with nothing of it loaded, or read within the engine's tables.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "data_symbols.h"
#include "port/disc/dictionary_service.h"
#include "port/disc/disc.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/scenario_helpers.h"

namespace {

constexpr uint32_t max_entries = 256;

// The reading is zero-terminated and measured with strlen. The word may fill all 16 bytes, so it
// carries its own length.
struct listed_entry {
  int32_t page;
  uint8_t reading[16];
  uint8_t word[16];
  uint32_t word_length;
  int32_t pos, priority, id;
};
struct listed_page {
  uint8_t key[4];
  uint32_t checksum;
};

listed_entry entries[max_entries];
uint32_t entry_count;
listed_page pages[32];
uint32_t page_count;
char side_text[16384];

// The usual 32-bit FNV-1a: xor the byte, then multiply. The product wraps modulo 2^32, as the hash
// requires.
uint32_t fnv1a(const uint8_t* p, uint32_t n) {
  uint32_t h = 0x811C9DC5u;
  for (uint32_t i = 0; i < n; i++) h = (h ^ p[i]) * 0x01000193u;
  return h;
}

using kanji_test::from_hex;
using kanji_test::name_dictionary;
using kanji_test::word_after;

bool read_side_list() {
  page_count = entry_count = 0;
  if (!kanji_test::read_side_list_text(side_text, sizeof side_text)) return false;
  for (const char* line = side_text; *line; line = kanji_test::next_line(line)) {
    if (strncmp(line, "page ", 5) == 0 && page_count < 32) {
      listed_page& p = pages[page_count++];
      // Skips the page number: pages are stored in the order of their lines, so the lines have to
      // be in page order.
      const char* key = word_after(word_after(line));
      from_hex(key, p.key, 4);
      p.checksum = static_cast<uint32_t>(strtoul(word_after(key), nullptr, 16));
    } else if (strncmp(line, "entry ", 6) == 0 && entry_count < max_entries) {
      listed_entry& e = entries[entry_count++];
      memset(&e, 0, sizeof e);
      const char* at = word_after(line);
      e.page = atoi(at);
      at = word_after(at);
      from_hex(at, e.reading, sizeof e.reading - 1);
      at = word_after(at);
      e.word_length = from_hex(at, e.word, sizeof e.word);
      at = word_after(at);
      e.pos = atoi(at);
      at = word_after(at);
      e.priority = atoi(at);
      e.id = atoi(word_after(at));
    }
  }
  // Exactly 24 pages and more than 100 entries are required, so a cut or empty list cannot pass as
  // a short one.
  return page_count == 24 && entry_count > 100;
}

// Finds an entry in a page image of the generator's format.
bool page_has(const uint8_t* image, const listed_entry& e) {
  // A page starts with its number and entry count, two bytes each with the low byte first, so
  // entries begin at byte 4. They must start below 1020, where the checksum lies.
  uint32_t count = image[2] | image[3] << 8, at = 4;
  uint32_t length = static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(e.reading)));
  for (uint32_t k = 0; k < count && at < 1020; k++) {
    uint32_t rl = image[at];
    const uint8_t* reading = image + at + 1;
    uint32_t wl = image[at + 1 + rl];
    const uint8_t* word = image + at + 2 + rl;
    const uint8_t* tail = word + wl;
    if (rl == length && memcmp(reading, e.reading, rl) == 0) {
      // The first entry with the same reading decides the answer; a later entry with that reading
      // is not looked at.
      return wl == e.word_length && memcmp(word, e.word, wl) == 0 && tail[0] == e.pos && tail[1] == e.priority &&
             (tail[2] | tail[3] << 8) == e.id;
    }
    // An entry is two length bytes, the reading, the word and a four-byte tail: a 2-byte reading
    // with a 4-byte word takes 12.
    at += 1 + rl + 1 + wl + 4;
  }
  return false;
}

// A page number of -1 marks an empty cache slot, so all slots must hold it.
bool nothing_loaded() {
  for (const PAGE_BUF& b : page_tab) {
    if (b.page != -1) return false;
  }
  return true;
}

// Opens the good file and checks the engine's state, then every listed page and entry. It runs
// twice, the second time after the refused variants, to show that they leave nothing behind that
// spoils a later open.
void synth_dictionary() {
  name_dictionary("DIC/SYNTH.DIC");
  EXPECT_EQ(port_dic_open(), 0);
  EXPECT_TRUE(dic_fd >= 0);
  EXPECT_EQ(mainlower, 0);
  EXPECT_EQ(mainupper, 24);
  EXPECT_EQ(gaku_mode, 1);
  EXPECT_EQ(suji_mode, 0);
  EXPECT_EQ(old_temp, 0);
  EXPECT_EQ(old_suji, 0);
  // The bitmap of readings lies inside the loaded header, 64 bytes from its start.
  EXPECT_EQ(entry2code, port_data_addr_dic_header + 64);
  EXPECT_EQ(entry2upd, 0);
  EXPECT_EQ(temp_page, 0);
  EXPECT_TRUE(nothing_loaded());
  // The file's temp record is not kept.
  EXPECT_EQ(temp_pages[0] | temp_pages[1], 0);
  ASSERT_TRUE(read_side_list());

  uint32_t bad_pages = 0;
  for (uint32_t n = 0; n < page_count; n++) {
    const uint8_t* image = load_page(static_cast<int32_t>(n));
    // Four things must agree: the key in the index, the page's own number, the checksum computed
    // here over the first 1020 bytes, and the one stored in the last four.
    bool good = image && memcmp(&mainindex[4 * n], pages[n].key, 4) == 0 && (image[0] | image[1] << 8) == n &&
                fnv1a(image, 1020) == pages[n].checksum &&
                (image[1020] | image[1021] << 8 | image[1022] << 16 | static_cast<uint32_t>(image[1023]) << 24) ==
                    pages[n].checksum;
    // Only the first three are printed, but bad_pages counts them all.
    if (!good && bad_pages++ < 3) printf("page %u does not match the side list\n", n);
  }
  EXPECT_EQ(bad_pages, 0u);

  uint32_t bad_entries = 0;
  // A row of 11 bytes belongs to each first code from 0xA1 to 0xF3, which makes 83 rows. The extra
  // row stays zero, so the comparison also shows that nothing is set after the last one.
  uint8_t listed_bits[83 * 11 + 11] = {};
  for (uint32_t i = 0; i < entry_count; i++) {
    const listed_entry& e = entries[i];
    int32_t page = srch_page(e.reading);
    const uint8_t* image = load_page(page);
    bool single = e.reading[1] == 0;
    // chk_entry2 answers 0 for a reading that is present.
    bool good = page == e.page && image && page_has(image, e) && chk_entry2(e.reading, single) == 0;
    if (!good && bad_entries++ < 3) printf("entry %u (page %d) is not found as listed\n", i, e.page);
    // Column 0 stands for a reading of one kana. The reading 0xA3 0xA9 has row 2 and column 9, so
    // it sets bit 1 of byte 2 * 11 + 1 = 23.
    uint32_t column = single ? 0 : e.reading[1] - 160u;
    listed_bits[(e.reading[0] - 161u) * 11 + column / 8] |= static_cast<uint8_t>(1u << (column % 8));
  }
  EXPECT_EQ(bad_entries, 0u);
  // Equality works both ways: each listed reading has its bit, and no other bit is set.
  EXPECT_EQ(memcmp(listed_bits, &dic_header[64], sizeof listed_bits), 0);
  // Readings below the first key and past the last.
  EXPECT_EQ(srch_page(reinterpret_cast<const uint8_t*>("\xa1\xf3")), -1);
  EXPECT_TRUE(load_page(-1) == nullptr);
  // A reading past the last key still belongs to the last page, while one below the first key
  // belongs to none.
  EXPECT_EQ(srch_page(reinterpret_cast<const uint8_t*>("\xf3\xf3\xf3")), 23);
  // The header is written back when a bit changes: the read-only service keeps nothing.
  set_entry2(reinterpret_cast<const uint8_t*>("\xf0\xf0"), 0);
  EXPECT_EQ(flush_head(), -1);
}

// The first variant is tried while the good dictionary is open, so the empty cache also shows that
// a refused open drops the pages loaded before it.
void refused(const char* name) {
  name_dictionary(name);
  EXPECT_EQ(port_dic_open(), -1);
  EXPECT_EQ(dic_fd, -1);
  EXPECT_TRUE(nothing_loaded());
  EXPECT_TRUE(load_page(0) == nullptr);
  // The failed load must not have claimed a cache slot either.
  EXPECT_TRUE(nothing_loaded());
  int32_t result = 5;
  EXPECT_EQ(dic_getallnum(0, 0, 0, &result), -3);
}

// The file service itself: four handles, reads that stop at the file's end, names that would
// leave the disc's folder.
void file_service() {
  int32_t h[4];
  for (int32_t i = 0; i < 4; i++) {
    // The same file is opened four times, and the handles must come out as 0 to 3, so no other
    // handle may be open at this point.
    h[i] = FAskRom_Open("DIC/SHORT.DIC");
    EXPECT_EQ(h[i], i);
  }
  EXPECT_EQ(FAskRom_Open("DIC/SHORT.DIC"), -1);
  // Three whole pages and 500 bytes of a fourth follow the first 13312 bytes.
  EXPECT_EQ(port_dic_file_size(h[2]), 13312 + 3 * 1024 + 500);
  uint8_t buffer[64];
  memset(buffer, 0xCD, sizeof buffer);
  EXPECT_EQ(FAskRom_Seek(h[2], 13312 + 3 * 1024 + 490, 0), 13312 + 3 * 1024 + 490);
  // Only 10 bytes are left before the end, so the read is short, and the byte after them in the
  // buffer is untouched.
  EXPECT_EQ(FAskRom_Read(h[2], buffer, 64), 10);
  EXPECT_EQ(buffer[10], 0xCD);
  EXPECT_EQ(FAskRom_Read(h[2], buffer, 64), 0);
  // The mode is 0 from the start, 1 from the current place and 2 from the end. The place was the
  // file's end, so 500 - 4 gives 496.
  EXPECT_EQ(FAskRom_Seek(h[2], -4, 1), 13312 + 3 * 1024 + 496);
  EXPECT_EQ(FAskRom_Seek(h[2], -1, 2), 13312 + 3 * 1024 + 499);
  // A target before the start and an unknown mode are both refused.
  EXPECT_EQ(FAskRom_Seek(h[2], -1, 0), -1);
  EXPECT_EQ(FAskRom_Seek(h[2], 0, 3), -1);
  EXPECT_EQ(FAskRom_Seek(0, 5, 0), 5);
  EXPECT_EQ(FAskRom_Read(0, buffer, 8), 8);
  EXPECT_EQ(memcmp(buffer, "SYNTH DI", 8), 0);
  EXPECT_EQ(FAskRom_Read(0, reinterpret_cast<uint8_t*>(0), 8), -1);
  EXPECT_EQ(FAskRom_Write(0, buffer, 8), 0);
  EXPECT_EQ(FAskRom_Close(h[1]), 0);
  EXPECT_EQ(FAskRom_Close(h[1]), -1);
  EXPECT_EQ(FAskRom_Read(h[1], buffer, 8), -1);
  // The closed handle is the one given out next, even for another file.
  EXPECT_EQ(FAskRom_Open("DIC/SYNTH.DIC"), h[1]);
  for (int32_t i = 0; i < 4; i++) FAskRom_Close(h[i]);
  static const char* outside[] = {"../PS2/DIC/SYNTH.DIC", "DIC/../DIC/SYNTH.DIC", "host0:/etc/passwd", ""};
  for (const char* name : outside) {
    CASE(name, 0);
    EXPECT_EQ(FAskRom_Open(name), -1);
  }
  CASE(nullptr, 0);
  // The disc's own notation, with device, backslashes and version suffix, leads to the same file.
  // Handle 0 shows that the loop above freed them all.
  EXPECT_EQ(FAskRom_Open("cdrom0:\\DIC\\SYNTH.DIC;1"), 0);
  FAskRom_Close(0);
}

}  // namespace

SCENARIO(kanji_dic) {
  port_guest_image_init();
  // Runs first, because it needs all four handles free and synth_dictionary leaves its dictionary
  // open.
  file_service();
  synth_dictionary();
  static const char* variants[] = {"DIC/SHORT.DIC", "DIC/HEADER.DIC", "DIC/MODE.DIC", "DIC/ORDER.DIC", "DIC/NONE.DIC",
                                   "DIC/../QXPT_904.17"};
  for (const char* v : variants) {
    CASE(v, 0);
    refused(v);
  }
  CASE(nullptr, 0);
  // And the good file once more after them.
  synth_dictionary();
  close_dic();
  EXPECT_EQ(dic_fd, -1);
  port_test::scenario_finish("kanji dictionary");
}

namespace {

kanji_test::random_source rng{0x9E3779B9u};
uint32_t next_random() { return rng.next(); }
int32_t random_in(int32_t lo, int32_t hi) { return rng.in(lo, hi); }

// The bytes just around each of the engine's tables that belong to none of them: nothing the
// engine does may change them.
using kanji_test::table_span;
const table_span engine_tables[] = {
#define SPAN(name) {port_data_addr_##name, port_data_size_##name}
    SPAN(kana_buf),  SPAN(kana_ustr),  SPAN(pkana_buf), SPAN(p_ustr),     SPAN(kana_len),    SPAN(ekana_buf),
    SPAN(e_ustr),    SPAN(cur_pos),    SPAN(cur_len),   SPAN(top_kh),     SPAN(gun_num),     SPAN(gun_nkh),
    SPAN(kwin_len),  SPAN(sel_job),    SPAN(func_mode), SPAN(dic_fd),     SPAN(gaku_mode),   SPAN(suji_mode),
    SPAN(dic_header), SPAN(mainindex), SPAN(temp_pages), SPAN(page_tab),  SPAN(page_top),    SPAN(temp_page),
    SPAN(temp_top),  SPAN(temp_end),   SPAN(temp_updated), SPAN(hash_tab), SPAN(node_tab),   SPAN(freelist),
    SPAN(entid_tab), SPAN(entry2code), SPAN(entry2upd), SPAN(old_temp),   SPAN(old_suji),    SPAN(mainlower),
    SPAN(mainupper), SPAN(meanbuf),    SPAN(outbuf),    SPAN(mydicname),
#undef SPAN
};
// kanji_dic_fuzz and dictionary_fuzz share this object, and each calls take() to record its own
// starting state.
kanji_test::table_guards guards{engine_tables};

// A text buffer with guard bytes on both sides.
struct guarded_text {
  uint8_t before[32];
  uint8_t text[256];
  uint8_t after[32];
  // The text is zeroed, so it is an empty, terminated string until a case fills it.
  void reset() {
    memset(before, 0xCD, sizeof before);
    memset(after, 0xCD, sizeof after);
    memset(text, 0, sizeof text);
  }
  bool intact() const {
    for (uint32_t k = 0; k < 32; k++) {
      if (before[k] != 0xCD || after[k] != 0xCD) return false;
    }
    return true;
  }
};

void random_text(uint8_t* out, uint32_t cap) {
  uint32_t n = static_cast<uint32_t>(random_in(0, static_cast<int32_t>(cap) - 1));
  // Zero is never drawn, so the string is exactly n long; n is at most cap - 1, which leaves room
  // for the terminator.
  for (uint32_t k = 0; k < n; k++) out[k] = static_cast<uint8_t>(random_in(1, 255));
  out[n] = 0;
}

void random_reading(uint8_t* out, uint32_t cap) {
  uint32_t n = static_cast<uint32_t>(random_in(0, static_cast<int32_t>(cap) - 1));
  // Three bytes in four come from 0xA0 to 0xF4, one beyond the codes 0xA1 to 0xF3 at each end, so
  // the edges of the bitmap's rows and columns are tried.
  for (uint32_t k = 0; k < n; k++) out[k] = static_cast<uint8_t>(random_in(0, 3) == 0 ? random_in(1, 255) : random_in(0xA0, 0xF4));
  out[n] = 0;
}

// The engine's lists as its own functions keep them: the cache list whole, every chain of
// nodes, the current temp page.
bool lists_sound() {
  // The cache list must pass through all ten slots once and then end. seen holds a bit for each
  // slot already met, which catches a loop.
  uint32_t at = page_top, seen = 0;
  for (uint32_t n = 0; n < 10; n++) {
    // An address below the table wraps to a large number here; the test after it rejects that
    // before i is used.
    uint32_t i = (at - port_data_addr_page_tab) / sizeof(PAGE_BUF);
    if (at < port_data_addr_page_tab || i >= 10 || (at - port_data_addr_page_tab) % sizeof(PAGE_BUF) || (seen >> i & 1)) {
      return false;
    }
    seen |= 1u << i;
    at = page_tab[i].next;
  }
  if (at != 0) return false;
  // For temp page 2, temp_end is the table's address plus 3072, and temp_top may lie from 2048 to
  // 3070 bytes in, so two bytes always remain.
  if (temp_page < 0 || temp_page > 7 || temp_end != port_data_addr_temp_pages + 1024u * (static_cast<uint32_t>(temp_page) + 1) ||
      temp_top + 2 > temp_end || temp_top < temp_end - 1024) {
    return false;
  }
  return true;
}

// The damaged files are mixed with a good one and two that are refused, so opens succeed and fail
// in changing order.
const char* const fuzz_files[] = {"DIC/FUZZ0.DIC", "DIC/FUZZ1.DIC", "DIC/FUZZ2.DIC", "DIC/FUZZ3.DIC", "DIC/FUZZ4.DIC",
                                  "DIC/FUZZ5.DIC", "DIC/FUZZ6.DIC", "DIC/FUZZ7.DIC", "DIC/SYNTH.DIC", "DIC/SHORT.DIC",
                                  "DIC/ORDER.DIC"};

// Runs one group of calls on whatever state the earlier rounds left. Results are mostly ignored:
// the scenario checks the guards and the lists afterwards.
void fuzz_case(guarded_text& a, guarded_text& b) {
  uint8_t reading[16];
  switch (random_in(0, 15)) {
    case 0:
      // Opening is kept rare, about 30 times in 20000 rounds, so the state between two opens has
      // time to degrade.
      if (random_in(0, 40) == 0) {
        name_dictionary(fuzz_files[random_in(0, 10)]);
        port_dic_open();
      }
      break;
    case 1:
      load_page(random_in(-8, 1100));
      if (random_in(0, 3) == 0) update_nowpage();
      break;
    case 2:
      random_reading(reading, sizeof reading);
      // srch_page may answer -1 here, which load_page then has to refuse.
      load_page(srch_page(reading));
      page_fix(random_in(-4, 1030), reading);
      break;
    case 3: {
      int32_t size = random_in(-4, 1100);
      uint8_t* r = alloc_record(size);
      // The record's head takes three bytes, so a smaller one is not filled.
      if (r && size >= 3) {
        for (int32_t k = 0; k < size; k++) r[k] = static_cast<uint8_t>(next_random());
        // Sometimes a record a caller would write, and indexed as it would index it.
        if (random_in(0, 1) == 0) {
          // The reading starts at byte 3 and must end within the record, so its length is at most
          // size - 3, and never over 120.
          uint32_t length = static_cast<uint32_t>(random_in(0, size - 3 < 120 ? size - 3 : 120));
          r[0] = static_cast<uint8_t>(size);
          r[1] = static_cast<uint8_t>(size >> 8);
          r[2] = static_cast<uint8_t>(length);
          HASH_NODE* next = nullptr;
          // srch_node gives the link to change and the node that comes after it. The new node goes
          // between the two, so the rest of the chain stays reachable.
          uint32_t* link = srch_node(r + 3, static_cast<int32_t>(length), &next);
          if (HASH_NODE* n = alloc_node()) {
            n->record = port_addr(r);
            n->next = port_addr(next);
            *link = port_addr(n);
          }
        }
      }
      break;
    }
    case 4:
      page_gc();
      break;
    case 5:
      // Damages one byte anywhere in the eight temp pages, so later rounds meet records with wrong
      // sizes and lengths.
      temp_pages[random_in(0, 8191)] = static_cast<uint8_t>(next_random());
      break;
    case 6: {
      uint8_t* t = load_temp(random_in(-2, 0x10000));
      if (t) tmpoffset(t);
      // The address can lie up to 100 bytes before the temp pages or just past their 8192.
      tmpoffset(port_at<uint8_t>(port_data_addr_temp_pages + static_cast<uint32_t>(random_in(-100, 8300))));
      break;
    }
    case 7:
      set_entid_tab(random_in(0, 70000), random_in(-40000, 40000), random_in(-2, 0x7400), random_in(0, 300));
      break;
    case 8: {
      int32_t k2, t, r;
      get_entid_tab(random_in(-3, 140), &k2, &t, &r);
      free_entid_tab(random_in(-3, 140));
      if (random_in(0, 7) == 0) clear_entid_tmpall(random_in(-1, 9));
      if (random_in(0, 7) == 0) clear_entid_tmp(random_in(-2, 0x7400));
      break;
    }
    case 9:
      random_reading(reading, 3);
      chk_entry2(reading, random_in(0, 1));
      set_entry2(reading, random_in(0, 1));
      break;
    case 10: {
      a.reset();
      b.reset();
      random_text(a.text, 128);
      random_text(b.text, 128);
      int32_t length = static_cast<int32_t>(strlen(reinterpret_cast<char*>(a.text)));
      // The limit goes from 20 below the text's length up to 128, so both refused and cut pieces
      // occur and the result stays well inside the 256 bytes.
      insert(a.text, b.text, random_in(-5, 140), random_in(length - 20, 255 - 127));
      break;
    }
    case 11: {
      a.reset();
      b.reset();
      random_text(b.text, 200);
      // n is at most 255, which leaves a byte for the terminator.
      kstrncpy(a.text, b.text, random_in(-3, 255));
      prefix(a.text, b.text, random_in(-3, 300));
      backspace_all(a.text, random_in(-3, 300));
      delete_all(b.text, random_in(-3, 300));
      break;
    }
    case 12:
      b.reset();
      random_text(b.text, 100);
      // One time in six the write position is a random address, which add_kana_buf has to cope
      // with.
      if (random_in(0, 5) == 0) pkana_buf = next_random();
      add_kana_buf(b.text);
      bytesin_kana_buf(random_in(-5, 50), random_in(-5, 50));
      count_byte_kana_buf(random_in(-5, 50), random_in(-5, 50));
      break;
    case 13:
      flush_pages();
      flush_temp();
      flush_head();
      break;
    case 14: {
      HASH_NODE* found = nullptr;
      random_reading(reading, sizeof reading);
      srch_node(reading, random_in(-2, 15), &found);
      // The offset is any number of bytes into the node table, so it often falls inside a node and
      // not at its start.
      if (random_in(0, 9) == 0) free_node(reinterpret_cast<HASH_NODE*>(port_data_addr_node_tab + static_cast<uint32_t>(random_in(0, 4100))));
      break;
    }
    default:
      // These wrong page limits stay in force until a later round opens a file, so the loads in
      // between run with them.
      mainlower = random_in(-3, 30);
      mainupper = random_in(-3, 1100);
      break;
  }
}

}  // namespace

SCENARIO(kanji_dic_fuzz) {
  port_guest_image_init();
  name_dictionary("DIC/SYNTH.DIC");
  ASSERT_EQ(port_dic_open(), 0);
  static guarded_text a, b;
  a.reset();
  b.reset();
  guards.take();
  uint32_t broken = 0, texts = 0, lists = 0;
  for (int32_t i = 0; i < 20000; i++) {
    fuzz_case(a, b);
    if (!a.intact() || !b.intact()) texts++;
    // Checked every round, unlike the guards, so the count shows how long a broken list lasted.
    if (!lists_sound()) lists++;
    if (i % 500 == 0) broken += guards.changed();
  }
  broken += guards.changed();
  EXPECT_EQ(broken, 0u);
  EXPECT_EQ(texts, 0u);
  EXPECT_EQ(lists, 0u);
  // After all that a good file still opens and reads as listed.
  name_dictionary("DIC/SYNTH.DIC");
  EXPECT_EQ(port_dic_open(), 0);
  const uint8_t* image = load_page(5);
  // A page begins with its own number, so byte 0 of page 5 is 5.
  EXPECT_TRUE(image != nullptr && image[0] == 5);
  port_test::scenario_finish("kanji dictionary fuzz");
}

namespace {

// dictionary_fuzz's files: DIC/SYNTH.DIC of the disc, copied to a folder of the run's own that
// then stands for the disc, and each mutant written beside it as DIC/MUTANT.DIC.
constexpr uint32_t dic_cap = 13312 + 32 * 1024 + 2048;
constexpr uint32_t dic_mutants = 400;
// The synthetic file has 24 pages, 37888 bytes. With the longest tail of 2047 it is still within
// dic_cap.
uint8_t good_dic[dic_cap], mutant_dic[dic_cap], on_disc[dic_cap];
uint32_t good_size, mutant_size;
char mutant_folder[256], dic_folder[300];

// The file may lie inside a larger one, so the read starts at the offset port_disc_fopen gives. It
// returns true only when the whole file fits and was read; size is set as soon as the file opens.
bool copy_from_disc(const char* name, uint8_t* out, uint32_t cap, uint32_t& size) {
  char path[port_disc_path_size];
  port_disc_path(name, path);
  int64_t offset = 0, n = 0;
  FILE* f = port_disc_fopen(path, &offset, &n);
  if (!f) return false;
  bool whole = n > 0 && n <= static_cast<int64_t>(cap) && fseeko(f, offset, SEEK_SET) == 0 &&
               fread(out, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
  fclose(f);
  size = static_cast<uint32_t>(n);
  return whole;
}

// A failed open is passed over in silence; for a mutant it shows when get_file reads the file
// back.
void put_file(const char* name, const uint8_t* data, uint32_t n) {
  char path[512];
  snprintf(path, sizeof path, "%s/%s", dic_folder, name);
  FILE* f = fopen(path, "wb");
  if (!f) return;
  fwrite(data, 1, n, f);
  fclose(f);
}

// The file as it now stands in the folder (a missing one fails the run).
uint32_t get_file(const char* name, uint8_t* out, uint32_t cap) { return port_test::read_fixture(dic_folder, name, out, cap); }

enum dic_mutation : uint32_t {
  // The order must match dic_mutation_names, which is indexed by these values. dic_mutations is
  // their number and not a mutation.
  dic_flip, dic_zero, dic_ones, dic_cut, dic_tail, dic_modes, dic_entry_count, dic_entry_length, dic_key_swap, dic_several,
  dic_mutations
};
const char* const dic_mutation_names[] = {"flip", "zero", "ones", "cut", "tail", "header modes", "entry count",
                                          "entry length", "key swap", "several"};

void put16(uint8_t* b, uint32_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A place in the header, the index or the pages, a quarter, a quarter and a half of the time.
uint32_t dic_place(uint32_t pages) {
  switch (random_in(0, 3)) {
    case 0: return static_cast<uint32_t>(random_in(0, 63));
    // The index has four bytes per page from offset 1024, so 24 pages give places 1024 to 1119.
    case 1: return 1024 + static_cast<uint32_t>(random_in(0, static_cast<int32_t>(4 * pages) - 1));
    default: return 13312 + static_cast<uint32_t>(random_in(0, static_cast<int32_t>(1024 * pages) - 1));
  }
}

void mutate_dic(uint32_t op) {
  // Each mutant starts from the good file again, so damage does not add up from one to the next.
  memcpy(mutant_dic, good_dic, good_size);
  mutant_size = good_size;
  uint32_t pages = (good_size - 13312) / 1024;
  uint32_t page = 13312 + 1024 * static_cast<uint32_t>(random_in(0, static_cast<int32_t>(pages) - 1));
  uint32_t at = dic_place(pages);
  switch (op) {
    case dic_flip: mutant_dic[at] ^= static_cast<uint8_t>(1u << random_in(0, 7)); break;
    // The byte may already be 0, and then the mutant equals the good file, so this mutation cannot
    // promise a refusal.
    case dic_zero: mutant_dic[at] = 0; break;
    case dic_ones: mutant_dic[at] = 0xFF; break;
    case dic_cut: {
      // Anywhere, a page short, a byte short, just the header and index, nothing.
      const int32_t cuts[] = {random_in(0, static_cast<int32_t>(good_size) - 1), static_cast<int32_t>(good_size) - 1024,
                              static_cast<int32_t>(good_size) - 1, 13312, 13312 + 1023, 0};
      mutant_size = static_cast<uint32_t>(cuts[random_in(0, 5)]);
      break;
    }
    case dic_tail: {
      // Half of the tails are a whole extra page of noise; most of the others leave a partial page
      // that must be refused.
      uint32_t extra = random_in(0, 1) == 0 ? 1024 : static_cast<uint32_t>(random_in(1, 2047));
      for (uint32_t i = 0; i < extra; i++) mutant_dic[good_size + i] = static_cast<uint8_t>(next_random());
      mutant_size = good_size + extra;
      break;
    }
    case dic_modes: {
      static const uint32_t fields[] = {48, 50, 52};
      static const uint32_t values[] = {0xFFFF, 0x8000, 8, 7, 4, 3};
      put16(mutant_dic, fields[random_in(0, 2)], values[random_in(0, 5)]);
      break;
    }
    case dic_entry_count: {
      static const uint32_t counts[] = {0xFFFF, 0x100, 0, 1000};
      // Overwrites the entry count that follows the page's number.
      put16(mutant_dic, page + 2, counts[random_in(0, 3)]);
      break;
    }
    // Hits the first entry's reading length or one of the two bytes after it, so a length can
    // point far beyond the entry.
    case dic_entry_length: mutant_dic[page + 4 + static_cast<uint32_t>(random_in(0, 2))] = static_cast<uint8_t>(random_in(0, 1) ? 0xFF : 0x80); break;
    case dic_key_swap: {
      // Stops at pages - 2, so the following key exists. Exchanging neighbours breaks the rising
      // order of the keys.
      uint32_t a = static_cast<uint32_t>(random_in(0, static_cast<int32_t>(pages) - 2));
      uint8_t key[4];
      memcpy(key, mutant_dic + 1024 + 4 * a, 4);
      memcpy(mutant_dic + 1024 + 4 * a, mutant_dic + 1024 + 4 * (a + 1), 4);
      memcpy(mutant_dic + 1024 + 4 * (a + 1), key, 4);
      break;
    }
    default:
      for (int32_t n = random_in(2, 8); n > 0; n--) mutant_dic[dic_place(pages)] = static_cast<uint8_t>(next_random());
      break;
  }
}

uint32_t dic_accepted, dic_refused;

// One mutant opened as the game opens its dictionary, and read as the engine reads it.
void read_mutant(uint32_t op) {
  put_file("MUTANT.DIC", mutant_dic, mutant_size);
  name_dictionary("DIC/MUTANT.DIC");
  int32_t opened = port_dic_open();
  // At least one page and no partial one: a file of exactly 13312 bytes has no page and does not
  // count as whole.
  bool whole_pages = mutant_size >= 13312 + 1024 && (mutant_size - 13312) % 1024 == 0;
  // Only these mutants have a certain outcome; the others may be accepted or refused.
  if (!whole_pages || op == dic_key_swap) EXPECT_EQ(opened, -1);
  if (opened != 0) {
    dic_refused++;
    EXPECT_EQ(dic_fd, -1);
    EXPECT_EQ(mainupper, 0);
    EXPECT_TRUE(nothing_loaded());
    EXPECT_TRUE(load_page(0) == nullptr);
  } else {
    dic_accepted++;
    EXPECT_EQ(static_cast<uint32_t>(mainupper), (mutant_size - 13312) / 1024);
    // An accepted file must have its modes in range, whatever the header mutations wrote there.
    EXPECT_TRUE(gaku_mode >= 0 && suji_mode >= 0 && suji_mode <= 3 && old_temp >= 0 && old_temp <= 7);
    for (int32_t n = 0; n < mainupper; n++) {
      const uint8_t* image = load_page(n);
      EXPECT_TRUE(image != nullptr && memcmp(image, mutant_dic + 13312 + 1024 * n, 1024) == 0);
    }
    uint8_t reading[16];
    for (int32_t k = 0; k < 24; k++) {
      random_reading(reading, sizeof reading);
      int32_t page = srch_page(reading);
      // A damaged index may lead to a wrong page, but never to one outside the file.
      EXPECT_TRUE(page >= -1 && page < mainupper);
      load_page(page);
      page_fix(page, reading);
      random_reading(reading, 3);
      chk_entry2(reading, random_in(0, 1));
      set_entry2(reading, random_in(0, 1));
    }
    page_gc();
    flush_pages();
    flush_temp();
    flush_head();
    EXPECT_TRUE(lists_sound());
  }
  // The dictionary is read-only: the file is as it was written, whatever the engine did.
  EXPECT_EQ(get_file("MUTANT.DIC", on_disc, sizeof on_disc), mutant_size);
  EXPECT_EQ(memcmp(on_disc, mutant_dic, mutant_size), 0);
}

}  // namespace

SCENARIO(dictionary_fuzz) {
  port_guest_image_init();
  // Seeded again, so the mutants are the same even if another scenario has already drawn from rng.
  rng.state = 0x2545F491u;
  // Must come before PORT_DISC_DIR is set, because the good file is read from the real disc.
  ASSERT_TRUE(copy_from_disc("DIC/SYNTH.DIC", good_dic, sizeof good_dic, good_size));
  // Named after the run's start, so runs of other builds at the same moment keep their folders.
  timespec start;
  clock_gettime(CLOCK_REALTIME, &start);
  snprintf(mutant_folder, sizeof mutant_folder, "/tmp/vexa-dicfuzz-%llx",
           static_cast<unsigned long long>(start.tv_sec) * 1000000000ull + static_cast<unsigned long long>(start.tv_nsec));
  snprintf(dic_folder, sizeof dic_folder, "%s/DIC", mutant_folder);
  mkdir(mutant_folder, 0755);
  mkdir(dic_folder, 0755);
  put_file("SYNTH.DIC", good_dic, good_size);
  // From here on, names such as DIC/MUTANT.DIC lead to the run's own folder.
  setenv("PORT_DISC_DIR", mutant_folder, 1);
  guards.take();
  for (uint32_t i = 0; i < dic_mutants; i++) {
    // The mutations take turns, so 400 mutants give each of the ten 40 tries.
    uint32_t op = i % dic_mutations;
    mutate_dic(op);
    CASE(dic_mutation_names[op], i);
    // The flag is cleared for this mutant alone, so its own failure can be noticed and its file
    // kept. The earlier value is merged back below, or an earlier failure would be lost.
    bool before = port_test::current_failed;
    port_test::current_failed = false;
    read_mutant(op);
    EXPECT_EQ(guards.changed(), 0u);
    if (port_test::current_failed) {
      char name[32];
      snprintf(name, sizeof name, "FAILED%u.DIC", i);
      put_file(name, mutant_dic, mutant_size);
    }
    port_test::current_failed = port_test::current_failed || before;
  }
  CASE(nullptr, 0);
  // If all were accepted or all refused, one branch of read_mutant would have gone untested.
  EXPECT_TRUE(dic_accepted > 0 && dic_refused > 0);
  // The player's good dictionary beside the mutants still opens and reads as it is.
  uint32_t n = 0;
  EXPECT_TRUE(get_file("SYNTH.DIC", on_disc, sizeof on_disc) == good_size && memcmp(on_disc, good_dic, good_size) == 0);
  name_dictionary("DIC/SYNTH.DIC");
  EXPECT_EQ(port_dic_open(), 0);
  // Counts the pages that match the file byte for byte; the total must be the page count.
  for (int32_t p = 0; p < mainupper; p++) n += load_page(p) != nullptr && memcmp(load_page(p), good_dic + 13312 + 1024 * p, 1024) == 0;
  EXPECT_EQ(n, (good_size - 13312) / 1024);
  close_dic();
  // After a failure the folder stays, with the FAILED files in it. Otherwise the two files go
  // first, because rmdir removes only empty folders, and then the inner folder before the outer.
  if (!port_test::current_failed) {
    char path[512];
    snprintf(path, sizeof path, "%s/DIC/MUTANT.DIC", mutant_folder);
    unlink(path);
    snprintf(path, sizeof path, "%s/DIC/SYNTH.DIC", mutant_folder);
    unlink(path);
    rmdir(dic_folder);
    rmdir(mutant_folder);
  }
  unsetenv("PORT_DISC_DIR");
  port_test::scenario_finish("dictionary fuzz");
}

// dic_pages_bench [CALLS]: load_page cycling over every page of DIC/SYNTH.DIC, more pages than
// the cache holds, so every call is a miss (a seek and a 1,024-byte read through the disc).
SCENARIO(dic_pages_bench) {
  int32_t calls = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  // A missing, zero, negative or unreadable count becomes 10000, which also keeps the division by
  // calls valid.
  if (calls <= 0) calls = 10000;
  port_guest_image_init();
  name_dictionary("DIC/SYNTH.DIC");
  if (port_dic_open() != 0) {
    port_test::write("dic-pages: DIC/SYNTH.DIC does not open\n");
    port_test::current_failed = true;
    return;
  }
  int32_t pages = mainupper;
  uint32_t loaded = 0;
  timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  for (int32_t i = 0; i < calls; i++) {
    // Pages are taken in turn, so with 24 pages and a cache of ten a page has been pushed out
    // before its turn comes again.
    int32_t n = i % pages;
    const uint8_t* image = load_page(n);
    // Compares the low byte of the page's number, which is enough below 256 pages.
    loaded += image != nullptr && image[0] == n;
  }
  clock_gettime(CLOCK_MONOTONIC, &t1);
  double us = (static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e6 + static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e3) / calls;
  // Only a wrong or missing page fails the run; the time is printed next to its target but not
  // judged.
  if (loaded != static_cast<uint32_t>(calls)) port_test::current_failed = true;
  char line[200];
  snprintf(line, sizeof line, "%d load_page calls over %d pages, every one a miss: %.2f us a call (target 20 us)\n", calls,
           static_cast<int>(pages), us);
  port_test::write(line);
}
