// Reading a plugin's zip archive: the few questions the import asks of it, over libzip. The
// archive comes from a stranger, so nothing here trusts a name; the import checks them itself.
#pragma once
#include <stdint.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct zip;
struct zip_file;

class zip_archive {
 public:
  // Takes ownership of fd. None and the reader's error text when it is not a readable archive.
  static std::optional<zip_archive> open(int fd, std::string* error);
  zip_archive(zip_archive&& other) noexcept;
  zip_archive& operator=(zip_archive&&) = delete;
  ~zip_archive();

  uint64_t count() const { return count_; }
  // The sum of the declared uncompressed sizes, whatever the flags say.
  uint64_t declared_size() const { return declared_; }
  // The total for progress: undetermined when an entry keeps its sizes behind its data (general
  // purpose flag bit 3), or when the central directory could not be read to tell.
  std::optional<uint64_t> total_size() const { return sized_ ? std::optional<uint64_t>(declared_) : std::nullopt; }

  std::string name_text(uint64_t i) const;  // UTF-8, else code page 437 read as UTF-8
  std::string raw_name(uint64_t i) const;
  // The central directory's name is longer than the name libzip hands out: it holds a NUL byte.
  bool name_holds_nul(uint64_t i) const;
  bool is_link(uint64_t i) const;  // by the Unix file mode in the external attributes

  // Reading entry i's uncompressed bytes; the reader's error text on failure.
  class entry {
   public:
    entry(entry&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
    ~entry();
    // Bytes read (0 at the end), or -1 with *error set.
    ssize_t read(void* buffer, size_t size, std::string* error);

   private:
    friend class zip_archive;
    explicit entry(zip_file* f) : file_(f) {}
    zip_file* file_;
  };
  std::optional<entry> open_entry(uint64_t i, std::string* error) const;

 private:
  zip_archive(zip* archive, uint64_t count) : archive_(archive), count_(count) {}
  zip* archive_;
  uint64_t count_;
  uint64_t declared_ = 0;
  bool sized_ = false;
  std::vector<uint32_t> name_lengths_;  // from the central directory; empty when unread
};

// What the central directory's file headers say that libzip keeps to itself: each entry's general
// purpose flags and name length, in directory order. False when the directory cannot be found.
struct zip_directory_entry {
  uint16_t flags;
  uint32_t name_length;
};
bool read_zip_directory(int fd, std::vector<zip_directory_entry>* entries);
