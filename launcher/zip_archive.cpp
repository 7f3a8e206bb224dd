#include "launcher/zip_archive.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

static uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
static uint32_t le32(const unsigned char* p) { return le16(p) | static_cast<uint32_t>(le16(p + 2)) << 16; }
static uint64_t le64(const unsigned char* p) { return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32; }

static bool read_at(int fd, void* buffer, size_t size, uint64_t offset) {
  unsigned char* p = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    ssize_t n = pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

// The sizes and offset of a file header, the 32-bit fields that hold 0xFFFFFFFF taken from its
// ZIP64 extra field, in the order the format gives: uncompressed, compressed, offset.
struct header_sizes {
  uint64_t compressed, uncompressed, offset;
};

static bool zip64_sizes(const unsigned char* extra, size_t size, header_sizes* sizes) {
  for (size_t at = 0; at + 4 <= size;) {
    uint16_t id = le16(extra + at), length = le16(extra + at + 2);
    if (at + 4 + length > size) break;  // padding, not a field
    if (id == 0x0001) {
      const unsigned char* p = extra + at + 4;
      size_t left = length;
      for (uint64_t* field : {&sizes->uncompressed, &sizes->compressed, &sizes->offset}) {
        if (*field != 0xFFFFFFFF) continue;
        if (left < 8) return false;
        *field = le64(p);
        p += 8;
        left -= 8;
      }
      return true;
    }
    at += 4u + length;
  }
  return sizes->compressed != 0xFFFFFFFF && sizes->uncompressed != 0xFFFFFFFF && sizes->offset != 0xFFFFFFFF;
}

// The local header at the entry's offset holds the same name and, unless they follow the data
// (flag bit 3), the same sizes.
static bool local_header_agrees(int fd, uint16_t flags, const std::string& name, const header_sizes& central) {
  unsigned char header[30];
  if (!read_at(fd, header, sizeof header, central.offset) || le32(header) != 0x04034b50) return false;
  uint16_t name_size = le16(header + 26), extra_size = le16(header + 28);
  // Sizes before bytes: an entry without a name has no bytes to compare.
  if (name_size != name.size()) return false;
  std::vector<unsigned char> rest(name_size + extra_size);
  if (!read_at(fd, rest.data(), rest.size(), central.offset + 30)) return false;
  if (name_size > 0 && memcmp(rest.data(), name.data(), name_size) != 0) return false;
  if (flags & 0x0008) return true;
  // A local ZIP64 field holds both sizes, uncompressed first.
  header_sizes local = {le32(header + 18), le32(header + 22), 0};
  if (local.compressed == 0xFFFFFFFF || local.uncompressed == 0xFFFFFFFF) {
    local.compressed = local.uncompressed = 0xFFFFFFFF;
    if (!zip64_sizes(rest.data() + name_size, extra_size, &local)) return false;
  }
  return local.compressed == central.compressed && local.uncompressed == central.uncompressed;
}

zip_directory_read read_zip_directory(int fd, std::vector<zip_directory_entry>* entries, uint64_t entry_limit) {
  using result = zip_directory_read;
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < 22) return result::no_end_record;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  // The end record is in the last 22 bytes plus at most a 65,535-byte comment.
  uint64_t tail_size = size < 65557 ? size : 65557;
  std::vector<unsigned char> tail(tail_size);
  if (!read_at(fd, tail.data(), tail.size(), size - tail_size)) return result::damaged;
  size_t end = SIZE_MAX;
  for (size_t i = tail.size() - 22 + 1; i-- > 0;)
    if (le32(&tail[i]) == 0x06054b50 && i + 22 + le16(&tail[i + 20]) == tail.size()) {
      end = i;
      break;
    }
  if (end == SIZE_MAX) return result::no_end_record;
  uint64_t count = le16(&tail[end + 10]);
  uint64_t offset = le32(&tail[end + 16]);
  // 0xFFFF entries, or an offset of 0xFFFFFFFF, are plain values unless a ZIP64 record is there.
  bool deferred = count == 0xFFFF || offset == 0xFFFFFFFF;
  uint64_t end_at = size - tail_size + end;
  unsigned char locator[20];
  unsigned char record[56];
  if (end_at >= 20 && read_at(fd, locator, sizeof locator, end_at - 20) && le32(locator) == 0x07064b50) {
    bool read = read_at(fd, record, sizeof record, le64(locator + 8)) && le32(record) == 0x06064b50;
    // Without a value that defers to it, a locator that leads nowhere is only bytes that look like one.
    if (!read && deferred) return result::damaged;
    if (read) {
      // Both records counting, or the ZIP64 one counting twice: one count, or readers of the
      // same zip would find different entries in it.
      uint64_t count64 = le64(record + 32);
      if (le64(record + 24) != count64 || (count != 0xFFFF && count != count64)) return result::damaged;
      count = count64;
      if (deferred) offset = le64(record + 48);
    }
  }
  entries->clear();
  // Judged on the count alone: reading millions of records first would cost their time and memory.
  if (count > entry_limit) return result::too_many;
  for (uint64_t i = 0; i < count; i++) {
    unsigned char header[46];
    if (!read_at(fd, header, sizeof header, offset) || le32(header) != 0x02014b50) return result::damaged;
    uint16_t name_size = le16(header + 28), extra_size = le16(header + 30);
    std::string name(name_size, '\0');
    std::vector<unsigned char> extra(extra_size);
    if (!read_at(fd, name.data(), name.size(), offset + 46) || !read_at(fd, extra.data(), extra.size(), offset + 46 + name_size))
      return result::damaged;
    uint16_t flags = le16(header + 8);
    header_sizes sizes = {le32(header + 20), le32(header + 24), le32(header + 42)};
    bool agree = zip64_sizes(extra.data(), extra.size(), &sizes) && local_header_agrees(fd, flags, name, sizes);
    entries->push_back({flags, std::move(name), agree});
    offset += 46u + name_size + extra_size + le16(header + 32);
  }
  return result::ok;
}

static bool starts_as_zip(int fd) {
  unsigned char head[4];
  return read_at(fd, head, sizeof head, 0) && le32(head) == 0x04034b50;
}

std::optional<zip_archive> zip_archive::open(int fd, zip_open_failure* why, std::string* error, uint64_t entry_limit) {
  std::vector<zip_directory_entry> directory;
  zip_directory_read directory_read = read_zip_directory(fd, &directory, entry_limit);
  if (directory_read == zip_directory_read::too_many) {
    close(fd);
    *why = zip_open_failure::too_many;
    *error = "it holds more than " + std::to_string(entry_limit) + " entries";
    return std::nullopt;
  }
  if (directory_read == zip_directory_read::no_end_record) {
    // A zip is read from its end: one cut short has its start and nothing to read it by.
    bool cut = starts_as_zip(fd);
    close(fd);
    *why = cut ? zip_open_failure::cut_short : zip_open_failure::not_zip;
    *error = cut ? "the end of the zip is missing" : "it is not a zip";
    return std::nullopt;
  }
  int code = 0;
  zip* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
  if (!archive) {
    close(fd);
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *error = zip_error_strerror(&e);
    zip_error_fini(&e);
    *why = code == ZIP_ER_READ || code == ZIP_ER_MEMORY || code == ZIP_ER_OPEN ? zip_open_failure::unreadable
                                                                                  : zip_open_failure::damaged;
    if (*why == zip_open_failure::damaged) *error = "its list of contents does not hold together";
    return std::nullopt;
  }
  zip_int64_t n = zip_get_num_entries(archive, 0);
  zip_archive a(archive, n < 0 ? 0 : static_cast<uint64_t>(n));
  // Without the names' own bytes nothing can tell a NUL in a name from a space.
  if (directory_read != zip_directory_read::ok || directory.size() != a.count_) {
    *why = zip_open_failure::damaged;
    *error = "its list of contents cannot be read";
    return std::nullopt;
  }
  a.sized_ = true;
  for (uint64_t i = 0; i < a.count_; i++) {
    zip_stat_t s;
    zip_stat_init(&s);
    uint64_t size = 0;
    if (zip_stat_index(archive, i, 0, &s) == 0 && (s.valid & ZIP_STAT_SIZE)) {
      size = s.size;
      uint64_t sum = a.declared_ + size;
      a.declared_ = sum < a.declared_ ? UINT64_MAX : sum;
      if (a.declared_ == UINT64_MAX) a.sized_ = false;  // 2^64 or more is not a total
    } else {
      a.sized_ = false;
    }
    if (directory[i].flags & 0x0008) a.sized_ = false;
    a.sizes_.push_back(size);
    a.raw_names_.push_back(std::move(directory[i].name));
    a.headers_agree_.push_back(directory[i].headers_agree);
  }
  return a;
}

zip_archive::zip_archive(zip_archive&& other) noexcept
    : archive_(other.archive_), count_(other.count_), declared_(other.declared_), sized_(other.sized_),
      sizes_(std::move(other.sizes_)), raw_names_(std::move(other.raw_names_)),
      headers_agree_(std::move(other.headers_agree_)) {
  other.archive_ = nullptr;
}

zip_archive::~zip_archive() {
  if (archive_) zip_discard(archive_);
}

std::string zip_archive::name_text(uint64_t i) const {
  const char* name = zip_get_name(archive_, i, ZIP_FL_ENC_GUESS);
  return name ? name : "";
}

bool zip_archive::is_link(uint64_t i) const {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive_, i, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// libzip's error as the end of a sentence about the entry; its own text where no plainer is known.
static std::string entry_problem(zip_error_t* e) {
  switch (zip_error_code_zip(e)) {
    case ZIP_ER_CRC: return "is damaged: its contents do not match their checksum";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return "is damaged: its packed data is broken";
    case ZIP_ER_EOF: return "is cut short";
    case ZIP_ER_INCONS: return "is damaged: it does not match the zip's list of contents";
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_WRONGPASSWD: return "is encrypted, and the launcher unpacks no encrypted zips";
    case ZIP_ER_COMPNOTSUPP: return "is packed in a way the launcher cannot unpack (use deflate or store)";
    default: return std::string("cannot be read (") + zip_error_strerror(e) + ")";
  }
}

std::optional<zip_archive::entry> zip_archive::open_entry(uint64_t i, std::string* error) const {
  zip_file* f = zip_fopen_index(archive_, i, 0);
  if (!f) {
    *error = entry_problem(zip_get_error(archive_));
    return std::nullopt;
  }
  return entry(f);
}

zip_archive::entry::~entry() {
  if (file_) zip_fclose(file_);
}

ssize_t zip_archive::entry::read(void* buffer, size_t size, std::string* error) {
  zip_int64_t n = zip_fread(file_, buffer, size);
  if (n < 0) {
    *error = entry_problem(zip_file_get_error(file_));
    return -1;
  }
  return static_cast<ssize_t>(n);
}
