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

// Why a file did not open as an archive.
enum class zip_open_failure {
  not_zip,    // no zip at all
  cut_short,  // the start of a zip whose end is missing
  damaged,    // its directory cannot be read whole, or the reader finds it inconsistent
  unreadable,  // the file itself cannot be read
  too_many     // its end record counts more entries than the caller takes
};

class zip_archive {
 public:
  // Takes ownership of fd. None when it is not a readable archive, or when its central directory
  // cannot be read here entry for entry as libzip reads it; *error then says in plain words what
  // is wrong, for the kind of failure in *why. An archive of more than entry_limit entries is
  // refused before any of its entries is read.
  static std::optional<zip_archive> open(int fd, zip_open_failure* why, std::string* error,
                                         uint64_t entry_limit = UINT64_MAX);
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
  // Whether the entry's local header names the same file with the same sizes as its record in
  // the central directory. A reader that goes by the local headers would unpack another file.
  bool headers_agree(uint64_t i) const { return headers_agree_[i]; }

  // Reading entry i's uncompressed bytes. The errors say what is wrong with the entry in plain
  // words, as the end of a sentence that starts with its name ("is encrypted ...").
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
  std::vector<bool> headers_agree_;
};

// What the central directory's file headers say that libzip keeps to itself: each entry's general
// purpose flags, its name's bytes and whether its local header agrees with it, in directory order.
struct zip_directory_entry {
  uint16_t flags;
  std::string name;
  bool headers_agree;
};
enum class zip_directory_read { ok, no_end_record, damaged, too_many };
// too_many: the end record counts more than entry_limit entries; none of them was read.
zip_directory_read read_zip_directory(int fd, std::vector<zip_directory_entry>* entries,
                                      uint64_t entry_limit = UINT64_MAX);
