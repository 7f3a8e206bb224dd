// The conversion dictionary's file service over the disc (image or folder), read-only: four
// handles, seeks and reads within the file, writes kept nowhere. And the dictionary's opening
// sequence, which refuses a file whose size, header or index the engine cannot use.
#include "port/disc/dictionary_service.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/disc/disc.h"
#include "port/records/module_range.h"
#include "port/runtime/call_by_name.h"

namespace {

constexpr int32_t handle_count = 4;
constexpr uint32_t name_limit = 80;

struct dic_handle {
  FILE* file;
  int64_t offset;  // the file's first byte within the host file
  int64_t size;
  int64_t position;
  bool in_use;
};
dic_handle handles[handle_count];
bool write_reported;

dic_handle* live(int32_t h) {
  if (h < 0 || h >= handle_count || !handles[h].in_use) return nullptr;
  return &handles[h];
}

// A disc file's name: a path below the disc's folder, without a device other than the disc or a
// ".." part that would leave it.
bool disc_name(const char* name) {
  if (strchr(name, ':') && strncmp(name, "cdrom0:", 7) != 0 && strncmp(name, "cdrom:", 6) != 0) return false;
  for (const char* p = name; *p; p++) {
    bool part_start = p == name || p[-1] == '/' || p[-1] == '\\' || p[-1] == ':';
    if (part_start && p[0] == '.' && p[1] == '.' && (p[2] == 0 || p[2] == '/' || p[2] == '\\')) return false;
  }
  return name[0] != 0;
}

// The name at a module address, copied when it ends within 80 bytes.
bool name_at(const char* name, char* out) {
  uint32_t a = port_addr(name);
  for (uint32_t n = 0; n < name_limit; n++) {
    if (!port_in_module(a + n, 1)) return false;
    out[n] = name[n];
    if (name[n] == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" {

int32_t FAskRom_Open(const char* name) {
  char text[name_limit];
  if (!name_at(name, text) || !disc_name(text)) return -1;
  int32_t h = 0;
  while (h < handle_count && handles[h].in_use) h++;
  if (h == handle_count) return -1;
  char path[port_disc_path_size];
  port_disc_path(text, path);
  int64_t offset = 0, size = 0;
  FILE* f = port_disc_fopen(path, &offset, &size);
  if (!f) return -1;
  // Every read follows a seek to another page: a stream buffer would only read more than asked.
  setvbuf(f, nullptr, _IONBF, 0);
  handles[h] = dic_handle{f, offset, size, 0, true};
  return h;
}

int32_t FAskRom_Close(int32_t h) {
  dic_handle* d = live(h);
  if (!d) return -1;
  fclose(d->file);
  *d = dic_handle{};
  return 0;
}

int32_t FAskRom_Seek(int32_t h, int32_t offset, int32_t origin) {
  dic_handle* d = live(h);
  if (!d) return -1;
  int64_t base = origin == 0 ? 0 : origin == 1 ? d->position : origin == 2 ? d->size : -1;
  if (base < 0 || base + offset < 0) return -1;
  d->position = base + offset;
  return static_cast<int32_t>(d->position);
}

int32_t FAskRom_Read(int32_t h, uint8_t* buffer, int32_t length) {
  dic_handle* d = live(h);
  if (!d || length < 0 || (length > 0 && !port_in_module(port_addr(buffer), static_cast<uint32_t>(length)))) {
    return -1;
  }
  int64_t left = d->size - d->position;
  int64_t wanted = length < left ? length : left;
  if (wanted <= 0) return 0;
  if (fseeko(d->file, d->offset + d->position, SEEK_SET) != 0) return -1;
  size_t got = fread(buffer, 1, static_cast<size_t>(wanted), d->file);
  d->position += static_cast<int64_t>(got);
  return static_cast<int32_t>(got);
}

int32_t FAskRom_Write(int32_t h, const uint8_t*, int32_t) {
  if (!live(h)) return -1;
  // The disc is read-only: the user's words and changed pages last as long as the run.
  if (!write_reported) {
    write_reported = true;
    fprintf(stderr, "[dic] the dictionary is read-only: writes are not kept\n");
  }
  return 0;
}

int64_t port_dic_file_size(int32_t h) {
  dic_handle* d = live(h);
  return d ? d->size : -1;
}

}  // extern "C"

namespace {

constexpr int64_t pages_offset = 13312;
constexpr int64_t page_size = 1024;
constexpr int64_t pages_max = 1024;
constexpr uint32_t index_offset = 1024;
constexpr uint32_t key_bytes = 4;
constexpr uint32_t bitmap_offset = 64;

// The engine's own steps, reached by name (the engine lives in the game's code).
port_named<int32_t()> engine_open{"open_dic"};
port_named<int32_t()> engine_close{"close_dic"};
port_named<int32_t()> engine_read_head{"read_head"};
port_named<int32_t()> engine_read_index{"read_index"};
port_named<void()> engine_init_page{"init_page"};
port_named<void()> engine_init_page_tab{"init_page_tab"};
port_named<void()> engine_init_temp{"init_temp"};

uint8_t index_check[pages_max * key_bytes];

uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }

bool read_exact(int32_t h, int32_t at, uint8_t* out, int32_t count) {
  return FAskRom_Seek(h, at, 0) == at && FAskRom_Read(h, out, count) == count;
}

int32_t refuse(const char* name, const char* why) {
  fprintf(stderr, "[dic] %s refused: %s\n", name, why);
  engine_close();
  dic_fd = -1;
  // Nothing of a refused file, nor of a dictionary before it, stays loaded.
  mainlower = mainupper = 0;
  engine_init_page_tab();
  return -1;
}

}  // namespace

extern "C" {

int32_t port_dic_open() {
  if (port_dic_file_size(dic_fd) >= 0) engine_close();
  char name[name_limit];
  memcpy(name, mydicname, name_limit);
  name[name_limit - 1] = 0;

  engine_open();
  int32_t h = dic_fd;
  if (port_dic_file_size(h) < 0) return refuse(name, "not on the disc");
  int64_t size = port_dic_file_size(h);
  int64_t pages = (size - pages_offset) / page_size;
  if (size < pages_offset + page_size || (size - pages_offset) % page_size != 0 || pages > pages_max) {
    return refuse(name, "size");
  }
  uint8_t head[bitmap_offset];
  if (!read_exact(h, 0, head, sizeof head) || le16(head + 48) > 7 || le16(head + 52) > 3) return refuse(name, "header");
  uint32_t keys = static_cast<uint32_t>(pages);
  if (!read_exact(h, index_offset, index_check, static_cast<int32_t>(keys * key_bytes))) {
    return refuse(name, "index order");
  }
  // The main index's search needs its keys in ascending order.
  for (uint32_t i = 1; i < keys; i++) {
    if (memcmp(&index_check[(i - 1) * key_bytes], &index_check[i * key_bytes], key_bytes) > 0) {
      return refuse(name, "index order");
    }
  }

  engine_read_head();
  engine_read_index();
  engine_init_page();
  engine_init_temp();
  mainlower = 0;
  mainupper = static_cast<int32_t>(pages);
  gaku_mode = static_cast<int32_t>(le16(&dic_header[50]));
  suji_mode = static_cast<int32_t>(le16(&dic_header[52]));
  old_temp = static_cast<int32_t>(le16(&dic_header[48]));
  old_suji = suji_mode;
  // The header is what flush_head writes back when a bit of the bitmap changes.
  entry2code = port_data_addr_dic_header + bitmap_offset;
  entry2upd = 0;
  return 0;
}

}  // extern "C"
