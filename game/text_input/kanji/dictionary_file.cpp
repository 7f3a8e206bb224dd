// The dictionary file as the engine reads and writes it: the file service's calls, the header,
// the index, page and temp images, write-back of what changed, and the engine's two requests
// that only need to know whether a dictionary is open.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

namespace kanji {

// Moves the dictionary between its file and memory through one handle, dic_fd, which is -1 while
// no dictionary is open. The reads and writes here seek to an absolute place first, so none
// depends on where an earlier one left the file. Pages are loaded singly into cache buffers, while
// the header, index and temp area move whole. Changes stay in memory until the flush routines
// check their change marks and write them out.
port_named<int32_t(const char*)> rom_open{"FAskRom_Open"};
port_named<int32_t(int32_t)> rom_close{"FAskRom_Close"};
port_named<int32_t(int32_t, uint8_t*, int32_t)> rom_read{"FAskRom_Read"};
port_named<int32_t(int32_t, int32_t, int32_t)> rom_seek{"FAskRom_Seek"};
port_named<int32_t(int32_t, const uint8_t*, int32_t)> rom_write{"FAskRom_Write"};
port_named<int32_t(int32_t, int32_t, int32_t, int32_t)> number_candidates{"set_num"};
port_named<int32_t()> open_dic_request{"apiask_28_OpenDic"};

}  // namespace kanji

using namespace kanji;

namespace {

constexpr uint32_t header_temp_page = 48;
constexpr uint32_t header_learning = 50;
constexpr uint32_t header_number = 52;
constexpr int32_t number_modes = 4;

// A page's place in the file, or -1 for a buffer holding no page the file can have.
int32_t page_place(const PAGE_BUF* b) {
  // Without this check an empty buffer (page -1) would map to 13312 - 1024 = 12288, which lies
  // inside the temp area. Page 3 maps to 13312 + 3 * 1024 = 16384.
  if (b->page < 0 || b->page >= index_keys) return -1;
  return pages_offset + b->page * static_cast<int32_t>(dic_page_size);
}

// Stores the low byte first: 300 becomes 44, then 1.
void put16(uint32_t at, int32_t value) {
  dic_header[at] = static_cast<uint8_t>(value);
  dic_header[at + 1] = static_cast<uint8_t>(value / 256);
}

}  // namespace

extern "C" {

int32_t d_open(const char* name) { return rom_open(name); }
int32_t d_close(int32_t handle) { return rom_close(handle); }
int32_t d_read(int32_t handle, uint8_t* buffer, int32_t length) { return rom_read(handle, buffer, length); }
int32_t d_seek(int32_t handle, int32_t offset, int32_t origin) { return rom_seek(handle, offset, origin); }
int32_t d_write(int32_t handle, const uint8_t* buffer, int32_t length) { return rom_write(handle, buffer, length); }

// Returns 0 whatever d_open gives; only dic_fd tells the outcome.
int32_t open_dic() {
  dic_fd = d_open(reinterpret_cast<const char*>(mydicname));
  return 0;
}

int32_t close_dic() {
  if (dic_fd != -1) d_close(dic_fd);
  // Resetting the handle makes a second close harmless and makes dic_getallnum refuse requests.
  dic_fd = -1;
  return 0;
}

int32_t seek_dic(int32_t offset) { return d_seek(dic_fd, offset, 0); }

int32_t read_head() {
  seek_dic(0);
  d_read(dic_fd, dic_header, static_cast<int32_t>(port_data_size_dic_header));
  return -1;
}

int32_t read_index() {
  seek_dic(index_offset);
  d_read(dic_fd, mainindex, static_cast<int32_t>(port_data_size_mainindex));
  return -1;
}

// The caller sets b->page beforehand; for a page out of range the image is left as it was.
int32_t read_page(PAGE_BUF* b) {
  int32_t place = page_place(b);
  if (place < 0) return 0;
  seek_dic(place);
  d_read(dic_fd, b->image, static_cast<int32_t>(dic_page_size));
  return 0;
}

int32_t write_page(PAGE_BUF* b) {
  int32_t place = page_place(b);
  if (place < 0) return -1;
  seek_dic(place);
  d_write(dic_fd, b->image, static_cast<int32_t>(dic_page_size));
  return -1;
}

int32_t read_temp() {
  seek_dic(temp_offset);
  d_read(dic_fd, temp_pages, static_cast<int32_t>(port_data_size_temp_pages));
  return -1;
}

int32_t write_temp() {
  seek_dic(temp_offset);
  d_write(dic_fd, temp_pages, static_cast<int32_t>(port_data_size_temp_pages));
  return -1;
}

int32_t flush_head() {
  // entry2upd is set by set_entry2 when it marks a reading in the bitmap.
  if (temp_page == old_temp && suji_mode == old_suji && entry2upd == 0) return 0;
  put16(header_temp_page, temp_page);
  put16(header_learning, gaku_mode);
  put16(header_number, suji_mode);
  seek_dic(0);
  d_write(dic_fd, dic_header, static_cast<int32_t>(port_data_size_dic_header));
  return -1;
}

int32_t flush_pages() {
  uint32_t at = page_top;
  // The step limit ends the walk even if the links form a loop; a link of 0 ends it sooner.
  for (uint32_t steps = 0; steps < page_buffers; steps++) {
    PAGE_BUF* b = cache_buffer(at);
    if (!b) break;
    if (b->dirty == 1) write_page(b);
    at = b->next;
  }
  return 0;
}

int32_t flush_temp() {
  if (temp_updated != 0) write_temp();
  return 0;
}

int32_t comkan_init() {
  open_dic_request();
  return 0;
}

int32_t dic_getallnum(int32_t a, int32_t b, int32_t c, int32_t* result) {
  if (dic_fd == -1) return -3;
  if (port_in_module(port_addr(result), sizeof(int32_t))) *result = 0;
  number_candidates(a, b, c, suji_mode);
  // The current mode was asked first and is skipped here: with suji_mode 2 the order is 2, 0, 1,
  // 3.
  for (int32_t mode = 0; mode < number_modes; mode++) {
    if (mode != suji_mode) number_candidates(a, b, c, mode);
  }
  return 1;
}

}  // extern "C"
