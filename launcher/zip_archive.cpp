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

bool read_zip_directory(int fd, std::vector<zip_directory_entry>* entries) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < 22) return false;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  // The end record is in the last 22 bytes plus at most a 65,535-byte comment.
  uint64_t tail_size = size < 65557 ? size : 65557;
  std::vector<unsigned char> tail(tail_size);
  if (!read_at(fd, tail.data(), tail.size(), size - tail_size)) return false;
  size_t end = SIZE_MAX;
  for (size_t i = tail.size() - 22 + 1; i-- > 0;)
    if (le32(&tail[i]) == 0x06054b50 && i + 22 + le16(&tail[i + 20]) == tail.size()) {
      end = i;
      break;
    }
  if (end == SIZE_MAX) return false;
  uint64_t count = le16(&tail[end + 10]);
  uint64_t offset = le32(&tail[end + 16]);
  if (count == 0xFFFF || offset == 0xFFFFFFFF) {
    uint64_t end_at = size - tail_size + end;
    unsigned char locator[20], record[56];
    if (end_at < 20 || !read_at(fd, locator, sizeof locator, end_at - 20) || le32(locator) != 0x07064b50) return false;
    if (!read_at(fd, record, sizeof record, le64(locator + 8)) || le32(record) != 0x06064b50) return false;
    count = le64(record + 32);
    offset = le64(record + 48);
  }
  entries->clear();
  for (uint64_t i = 0; i < count; i++) {
    unsigned char header[46];
    if (!read_at(fd, header, sizeof header, offset) || le32(header) != 0x02014b50) return false;
    std::string name(le16(header + 28), '\0');
    if (!read_at(fd, name.data(), name.size(), offset + 46)) return false;
    entries->push_back({le16(header + 8), std::move(name)});
    offset += 46u + le16(header + 28) + le16(header + 30) + le16(header + 32);
  }
  return true;
}

std::optional<zip_archive> zip_archive::open(int fd, std::string* error) {
  std::vector<zip_directory_entry> directory;
  bool directory_read = read_zip_directory(fd, &directory);
  int code = 0;
  zip* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
  if (!archive) {
    close(fd);
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *error = zip_error_strerror(&e);
    zip_error_fini(&e);
    return std::nullopt;
  }
  zip_int64_t n = zip_get_num_entries(archive, 0);
  zip_archive a(archive, n < 0 ? 0 : static_cast<uint64_t>(n));
  // Without the names' own bytes nothing can tell a NUL in a name from a space.
  if (!directory_read || directory.size() != a.count_) {
    *error = "its central directory cannot be read";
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
  }
  return a;
}

zip_archive::zip_archive(zip_archive&& other) noexcept
    : archive_(other.archive_), count_(other.count_), declared_(other.declared_), sized_(other.sized_),
      sizes_(std::move(other.sizes_)), raw_names_(std::move(other.raw_names_)) {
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

std::optional<zip_archive::entry> zip_archive::open_entry(uint64_t i, std::string* error) const {
  zip_file* f = zip_fopen_index(archive_, i, 0);
  if (!f) {
    *error = zip_strerror(archive_);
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
    *error = zip_file_strerror(file_);
    return -1;
  }
  return static_cast<ssize_t>(n);
}
