// Bad input for the text entry's conversions and the word filter: 100,000 random cases. Every
// buffer ends at the last byte of module memory, so a read or write past it traps; the tables the
// conversions follow are random too. Each case must return.
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/text_fixture.h"

namespace {

// A xorshift generator: the same seed repeats the same run, so a failing case can be reproduced.
// The state must not be 0, because shifts and exclusive-ors of 0 give 0 for ever.
struct random_bytes {
  uint32_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  uint32_t below(uint32_t n) { return n ? next() % n : 0; }
  uint8_t byte() {
    // Lead bytes, half-width kana, letters and zeros are what the walkers branch on.
    static const uint8_t common[] = {0, 0x81, 0x82, 0x9F, 0xE0, 0xFF, 0xA0, 0xDF, 'a', 'n', 'k', 'y', 0x40, 0x96};
    // About half the bytes are uniform and the rest come from the list, so the rare branches are
    // reached often.
    return next() & 1 ? static_cast<uint8_t>(next()) : common[below(sizeof common)];
  }
  void fill(void* p, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) static_cast<uint8_t*>(p)[i] = byte();
  }
};

// The last n bytes of a page grown for this run: the first byte past them is past module memory.
uint8_t* tail(uint32_t n) {
  static uint32_t end;
  // Memory may have grown since the last call, which would leave readable bytes after the old end.
  // A new page is then taken and the end read again.
  if (end == 0 || end != port_memory_end()) {
    if (__builtin_wasm_memory_grow(0, 1) == static_cast<size_t>(-1)) return nullptr;
    end = static_cast<uint32_t>(port_memory_end());
  }
  // Every call hands out the same last bytes, so two tail buffers overlap and a case can use only
  // one at a time.
  return port_at<uint8_t>(end - n);
}

// A text of exactly n bytes at the end of memory: n - 1 random bytes and its terminator.
uint8_t* text(random_bytes& r, uint32_t n) {
  uint8_t* t = tail(n);
  // The random bytes can include zeros, so the text may be shorter than n - 1; callers measure it
  // with text_length.
  r.fill(t, n - 1);
  t[n - 1] = 0;
  return t;
}

uint32_t text_length(const uint8_t* t) { return static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(t))); }

// Room for 96 words of up to 8 bytes and a terminator. kinsoku_tbl keeps their addresses, so the
// storage has to outlive random_tables.
uint8_t word_store[96][9];

void random_tables(random_bytes& r) {
  r.fill(rmtype, sizeof rmtype);
  r.fill(asc2jis, sizeof asc2jis);
  r.fill(spec_key, sizeof spec_key);
  r.fill(rmtab, sizeof rmtab);
  r.fill(rmspec, sizeof rmspec);
  r.fill(cntab, sizeof cntab);
  r.fill(offsetmap, sizeof offsetmap);
  r.fill(btoudata, sizeof btoudata);
  r.fill(u2han_tbl, sizeof u2han_tbl);
  for (uint32_t& e : prmtab) {
    uint32_t pick = r.below(4);
    // A quarter of the entries are 0, a quarter point into rmtab and half are arbitrary numbers,
    // so the code that follows them meets addresses outside memory.
    e = pick == 0 ? 0 : pick == 1 ? port_data_addr_rmtab + r.below(540) : r.next();
  }
  // Forbidden words of 0-8 bytes; the list ends wherever an empty one falls.
  for (uint32_t w = 0; w < 96; w++) {
    uint32_t n = r.below(9);
    r.fill(word_store[w], n);
    word_store[w][n] = 0;
    kinsoku_tbl[w] = port_addr(word_store[w]);
  }
  r.fill(kigou_zen_dat, sizeof kigou_zen_dat - 1);
  kigou_zen_dat[sizeof kigou_zen_dat - 1] = 0;
  r.fill(mail_check_tbl, sizeof mail_check_tbl);
  roman_japan = r.next() & 1;
}

uint32_t broken;  // cases whose result breaks what the function promises
// Takes results that have no promise to check; being volatile, it keeps the compiler from dropping
// the calls.
volatile int32_t sink;

// Failures are counted, not reported one by one, so the run goes through all its cases and the
// test checks the total once.
void expect(bool ok) { broken += ok ? 0 : 1; }

void one_case(random_bytes& r, uint32_t kind) {
  uint32_t n = 1 + r.below(40);
  static uint8_t scratch[96];
  switch (kind) {
    case 0: {
      static uint8_t wide[512];
      r.fill(wide, sizeof wide);
      // One table address in eight is arbitrary; the others lead to 512 bytes, two for each
      // possible byte value.
      zen_tbl = r.below(8) ? port_addr(wide) : r.next();
      // Either the text or the output ends at the end of memory.
      if (r.next() & 1) {
        uint8_t* src = text(r, n);
        han2zen(src, scratch);
        expect(text_length(scratch) <= 2 * text_length(src));
      } else {
        r.fill(scratch, n - 1);
        scratch[n - 1] = 0;
        // The output has exactly the room for the worst case, each byte becoming two, plus the
        // terminator: 10 bytes of text get 21.
        han2zen(scratch, tail(2 * text_length(scratch) + 1));
      }
      break;
    }
    case 1: {
      r.fill(scratch, 48);
      scratch[r.below(48)] = 0;
      uint32_t len = text_length(scratch);
      uint8_t* dst = tail(len + 2);
      expect(han2zen2(scratch, dst) == 0 && text_length(dst) <= len + 1);
      break;
    }
    case 2: {
      uint8_t* s = text(r, n);
      // The position runs from -1 to 2 * n, so it also falls before the text and well past its
      // end.
      int32_t at = static_cast<int32_t>(r.below(2 * n + 2)) - 1;
      int32_t b = letlenB(s, at), u = letlenU(s, at);
      expect(b >= 0 && b <= 2 && u >= -1 && u <= 2);
      break;
    }
    case 3: {
      r.fill(scratch, n);
      // Neither side is sure to hold a terminator, so the count n alone must stop the comparison
      // at the end of memory.
      uint8_t* b = tail(n);
      r.fill(b, n);
      int32_t d = ask_strncmp(scratch, b, static_cast<int32_t>(n));
      expect(d >= -255 && d <= 255);
      break;
    }
    case 4: {
      uint16_t* codes = reinterpret_cast<uint16_t*>(tail(2 * n));
      for (uint32_t i = 0; i < n; i++) codes[i] = static_cast<uint16_t>(r.next());
      int32_t written = meantosjis(codes, scratch, static_cast<int32_t>(n));
      // The count returned leaves out the terminator, which must stand right after the bytes
      // written.
      expect(written >= 0 && static_cast<uint32_t>(written) <= n && scratch[written] == 0);
      break;
    }
    case 5: {
      uint32_t code = r.next() & (r.next() & 1 ? 0xFFFF : 0xFFFFFFFF);
      uint16_t s = ask_jis2sjis(code);
      // A code that converts at all must convert back to its own low 16 bits; 0 stands for no
      // conversion.
      expect(s == 0 || ask_sjis2jis(s) == (code & 0xFFFF));
      sink = ask_sjis2jis(code) + is_jis(code) + is_jiskig(code) + is_jisknj(code) + is_kata(code, 1) +
             is_shift(code) + is_kanji(code) + check_code(code) + is_alpha(code) + is_num(code) +
             is_alphanum(code) + is_paren(code);
      sink = static_cast<int32_t>(to_zenkaku(code) + to_zenkaku_spec(code) + to_ucode(code) + check_ascii(code) +
                                  g2jodo(code) + ext_jis(code, r.next()));
      int32_t h = to_hankaku(tail(2), code);
      expect((h == 1 || h == 2) && can_daku(code) + can_handaku(code) <= 1);
      break;
    }
    case 6: {
      uint32_t units = 1 + r.below(5);
      uint16_t* u = reinterpret_cast<uint16_t*>(tail(2 * units));
      for (uint32_t i = 0; i < units; i++) u[i] = static_cast<uint16_t>(r.byte() | (r.next() & 0x100));
      uint16_t out[2];
      uint32_t count = 0;
      int32_t used = to_roman(u, static_cast<int32_t>(units), out, &count);
      // The count tells how many elements of out are filled, so above 2 it would mean a write past
      // the array.
      expect(used >= -2 && used <= static_cast<int32_t>(units) && (count == 1 || count == 2));
      const uint8_t* b = reinterpret_cast<const uint8_t*>(u);
      sink = static_cast<int32_t>(getrda1(b, b + r.below(2 * units + 1)) + getrda2(b, b + 2 * r.below(units + 1)));
      break;
    }
    case 7: {
      text_test::entry();
      r.fill(inbuf, sizeof inbuf);
      if (r.next() & 1) inbuf[r.below(sizeof inbuf)] = 0;
      // Half the positions are even and below 40; the others can be any byte, even one past the
      // end of inbuf.
      kb_work.in_pos = static_cast<uint8_t>(r.next() & 1 ? 2 * r.below(20) : r.next());
      for (uint32_t i = 0; i < 16; i++) {
        roma_tbl[r.below(696)] = r.next() & 1 ? port_addr(word_store[r.below(96)]) : r.next();
      }
      nn_tbl[r.below(2)] = r.next();
      uint8_t before = kb_work.in_pos;
      roma_ck(static_cast<int32_t>(r.below(3)));
      // A position that starts beyond the limit may stay there or fall, but one that grows has to
      // end within the limit.
      expect(kb_work.in_pos <= before || kb_work.in_pos <= kb_inbuf_limit);
      dakuten_ck(text(r, n));
      break;
    }
    case 8: {
      uint8_t* t = text(r, n);
      uint32_t len = text_length(t);
      if (r.next() & 1) {
        check_kinsi(t);
      } else if (r.next() & 1) {
        check_chat_kinsoku(t);
      } else {
        check_kinsoku(t, static_cast<int32_t>(r.below(n + 1)));
        // Leaves before the length check, which therefore covers only the other two filters.
        break;
      }
      expect(text_length(t) == len);  // the mask never changes a text's length
      break;
    }
    case 9: {
      int32_t m = mail_check(text(r, 1 + r.below(200)));
      expect(m == 0 || m == 1);
      break;
    }
    default: {
      sink = sjis_bitpool_ck(static_cast<int32_t>(r.next()), r.next() & 1 ? 0 : static_cast<int32_t>(r.next()),
                             r.next());
      // With a lead byte of 0x80 to 0xFF, a flag of 0 to 2 and a column of 0 to 299, the result
      // must fit a byte; the call before has arbitrary arguments and only has to return.
      int32_t v = sjis_bitpool_ck(static_cast<int32_t>(r.below(300)), static_cast<int32_t>(r.below(3)),
                                  0x80 + r.below(128));
      expect(v >= 0 && v <= 0xFF);
      break;
    }
  }
}

}  // namespace

TEST(text_codes_fuzz, random_input_returns_and_stays_inside_its_buffers) {
  random_bytes r{0x2310A5u};
  const uint32_t cases = 100000;
  broken = 0;
  for (uint32_t i = 0; i < cases; i++) {
    // The remainder is 0 for the first case too, so the tables are filled before anything reads
    // them. 100,000 cases see 200 sets of tables.
    if (i % 500 == 0) random_tables(r);
    one_case(r, r.below(11));
  }
  EXPECT_EQ(broken, 0u);
  text_test::entry();
  kb = 0;
}
