// The folder of one fuzz run for the files its harness writes, removed when the run ends. The
// runner names it in VEXA_FUZZ_SCRATCH, the same name on every run of a target in one build
// folder, so that no run differs by its paths; it lies in memory where the system has such a
// folder, so that a run's pace does not hang on the disk's.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string fuzz_scratch_folder(const char* name) {
  namespace fs = std::filesystem;
  static fs::path folder;
  if (folder.empty()) {
    if (const char* given = getenv("VEXA_FUZZ_SCRATCH"); given && *given) {
      folder = given;
    } else {
      fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
      folder = base / (std::string(name) + "_" + std::to_string(getpid()));
    }
    fs::create_directories(folder);
    atexit([] {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    });
  }
  return folder.string();
}
