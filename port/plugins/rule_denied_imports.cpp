// The functions rule modules may not call: by name and by family prefix, and by kind every routine
// of the port's runtime that the guest symbol table does not mark callable. Built in the module and
// natively, for the launcher's judgement of a pack's imports.
#include "port/plugins/rule_denied_imports.h"

#include <string.h>

#include "port/plugins/rule_module_rules.h"

namespace {

constexpr const char* names[] = {
    // The C library's calls that take a path or a file.
    "open", "fopen", "freopen", "opendir", "stat", "lstat", "access", "mkdir", "rmdir", "unlink", "remove",
    "rename",
    // The host's file imports behind them.
    "port_host_openat", "port_host_fd_close", "port_host_fd_read", "port_host_fd_seek", "port_host_fd_sync",
    "port_host_fd_write", "port_host_fstat", "port_host_fstatat", "port_host_getdents", "port_host_lstat",
    "port_host_mkdirat", "port_host_renameat", "port_host_rmdir", "port_host_stat", "port_host_unlinkat",
    "port_host_fcntl", "port_host_ioctl",
    // The console file layer, the archive and disc opens and reads, the loaders that take a path.
    "flFileWriteMode", "flFileWrite", "flFileAppend", "ADXF_Open", "ADXF_OpenAfs", "port_read_file",
    "port_read_file_bounded", "port_data_patches_load", "port_disc_identify", "port_disc_check",
    "port_vfs_add_overlay", "port_disc_fopen", "port_afs_handle_open", "port_iso_find", "port_elf_read",
    "port_guest_image_load", "port_guest_image_init", "port_sha256_file",
    // The diagnostics that write files: the texture dump.
    "port_tex_dump",
    // The waits for a vertical blank or a frame, and the present that ends one: a rule call is
    // part of one frame and never waits for the next. The vertical-blank callback too, which
    // would run a game function at every blank outside any rule call.
    "port_wait_vsync", "sceGsSyncV", "ADXM_WaitVsync", "flFlip", "port_flFlip", "port_gpu_flip",
    "sceGsSyncVCallback",
    // The graphics library's start, which sets the memory pool up again under live blocks.
    "flInitialize",
};

// Families: the console's file and card calls, the port's save, card, plugin and rule functions.
constexpr const char* prefixes[] = {"sceOpen", "sceClose", "sceRead", "sceWrite", "sceLseek", "sceRemove",
                                    "sceMkdir", "sceRmdir", "sceDopen", "sceDread", "sceDclose", "sceGetstat",
                                    "sceChstat", "sceRename", "sceMc", "port_save_", "port_card_",
                                    "port_plugin_", "port_gameplay_", "port_vfs_", "pw_", "port_rules_",
                                    // The frame-data harness, which writes its output files.
                                    "port_fd_"};

// What a module binds in place of the C library's own.
constexpr const char* engine_builtins[] = {"port_rules_memcpy", "port_rules_memmove", "port_rules_memset",
                                           "port_rules_abort"};

}  // namespace

int port_rules_name_verdict(const char* name) {
  for (const char* n : names) {
    if (n[0] == name[0] && strcmp(name, n) == 0) return 1;
  }
  for (const char* b : engine_builtins) {
    if (b[0] == name[0] && strcmp(name, b) == 0) return 0;
  }
  for (const char* p : prefixes) {
    if (p[0] == name[0] && strncmp(name, p, strlen(p)) == 0) return 1;
  }
  return -1;
}

bool port_rules_import_denied(const char* name) {
  int verdict = port_rules_name_verdict(name);
  if (verdict >= 0) return verdict != 0;
  // What starts, paces, stops and resets the run (the guest stacks, the constructors, the memory
  // pool's set-up, the HAL's start and stop, signal reporting, ...) is the port's runtime.
  return port_rules_symbol_named(name) == port_rules_runtime_function;
}
