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
  // Takes ownership of fd. None and the reader's error text when it is not a readable archive,
  // or when its central directory cannot be read here entry for entry as libzip reads it.
  static std::optional<zip_archive> open(int fd, std::string* error);
  zip_archive(zip_archive&& other) noexcept;
  zip_archive& operator=(zip_archive&&) = delete;
  ~zip_archive();

  uint64_t count() const { return count_; }
  // The sum of the declared uncompressed sizes, whatever the flags say.
  uint64_t declared_size() const { return declared_; }
  // What entry i declares it unpacks to; 0 when the reader could not tell.
  uint64_t declared_size(uint64_t i) const { return i < sizes_.size() ? sizes_[i] : 0; }
  // The total for progress: undetermined when an entry keeps its sizes behind its data (general
  // purpose flag bit 3), or when the central directory could not be read to tell.
  std::optional<uint64_t> total_size() const { return sized_ ? std::optional<uint64_t>(declared_) : std::nullopt; }

  std::string name_text(uint64_t i) const;  // UTF-8, else code page 437 read as UTF-8
  // The name's bytes as the central directory holds them. libzip's own raw name has each NUL
  // turned into a space already, so this one is read from the directory itself.
  const std::string& raw_name(uint64_t i) const { return raw_names_[i]; }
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
  std::vector<uint64_t> sizes_;
  std::vector<std::string> raw_names_;
};

// What the central directory's file headers say that libzip keeps to itself: each entry's general
// purpose flags and its name's bytes, in directory order. False when the directory cannot be
// found or read whole.
struct zip_directory_entry {
  uint16_t flags;
  std::string name;
};
bool read_zip_directory(int fd, std::vector<zip_directory_entry>* entries);
