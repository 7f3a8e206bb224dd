// Crash handlers, the freeze watchdog and the module's stop path, each in a child process: a fault
// or abort of the host ends with a "crash" report and exit code 134; a module that stops producing
// frames ends with a "freeze" report and exit code 3; a stop of the module names the pack whose
// rule code may have caused it.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host/crash_handlers.h"
#include "host/fatal.h"
#include "host/gameplay_pack.h"
#include "host/guest_binding.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/pack_stop_status.h"
#include "host/report.h"
#include "host/rules_frame_bound.h"
#include "host/run_kind.h"
#include "host/stop_lines.h"
#include "host/watchdog.h"
#include "port/plugins/plugin_status.h"
#include "tests/host/report/files.h"
#include "tests/host/rule_call_record.h"
#include "wasm-rt.h"

HOST_IMPORT(port_host_abort)(Z_env_instance_t*) -> void;
HOST_IMPORT(port_host_stack_overflow)(Z_env_instance_t*, uint32_t sp) -> void;
HOST_IMPORT(port_host_rules_refused)(Z_env_instance_t*) -> void;
HOST_IMPORT(port_host_fd_write)(Z_env_instance_t*, uint32_t fd, uint32_t list, uint32_t count, uint32_t total)
    -> uint32_t;
HOST_IMPORT(port_host_proc_exit)(Z_env_instance_t*, uint32_t code) -> void;
HOST_IMPORT(port_host_gameplay_pack)(Z_env_instance_t*, uint32_t pack) -> void;
HOST_IMPORT(port_host_gameplay_pack_name)(Z_env_instance_t*, uint32_t name) -> void;
HOST_IMPORT(port_host_pack_stop)(Z_env_instance_t*, int32_t kind, uint32_t reason) -> int32_t;

namespace {

using namespace report_test;



class Stops : public ::testing::Test {
 protected:
  void SetUp() override {
    // Another test of this process may have named a pack.
    host_gameplay_pack_reset();
    dir = make_temp_folder("vexa-crash");
    setenv("PORT_SAVE_DIR", dir.c_str(), 1);
    setenv("PORT_STALL_SECONDS", "0", 1);
    setenv("PORT_NO_DIALOG", "1", 1);
  }
  void TearDown() override {
    for (const char* v : {"PORT_SAVE_DIR", "PORT_STALL_SECONDS", "PORT_NO_DIALOG"}) unsetenv(v);
    if (!remove_tree(dir)) ADD_FAILURE() << "cleanup";
  }
  // The one report folder's kind and report.txt.
  void expect_one_report(const char* kind, const std::string& message_re) {
    std::vector<std::string> folders = list(dir + "/reports");
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(std::regex_match(folders[0], std::regex("\\d{8}-\\d{6}-" + std::string(kind)))) << folders[0];
    std::string text = read_file(dir + "/reports/" + folders[0] + "/report.txt");
    EXPECT_TRUE(std::regex_search(text, std::regex("\nkind: " + std::string(kind) + "\nmessage: " + message_re + "\n")))
        << text;
  }
  std::string dir;
};

// A module string at the end of its memory, for an import; written over once the import took it.
uint32_t guest_text(const char* text, uint32_t slot = 0) {
  uint32_t at = static_cast<uint32_t>(host_guest_size() - 8192 + 512 * slot);
  strcpy(reinterpret_cast<char*>(host_guest_ptr(at, 512)), text);
  return at;
}

// The boot names the pack before any of its rule code runs, by its id and its manifest's name
// (a name apart from the id, so a line that reads the wrong one shows it); the module's copies
// are then written over. Needs an instantiated module.
void name_the_pack(const char* id, const char* name) {
  uint32_t named = guest_text(id), named_name = guest_text(name, 1);
  Z_envZ_port_host_gameplay_pack(nullptr, named);
  Z_envZ_port_host_gameplay_pack_name(nullptr, named_name);
  strcpy(reinterpret_cast<char*>(host_guest_ptr(named, 64)), "forged-pack");
  strcpy(reinterpret_cast<char*>(host_guest_ptr(named_name, 64)), "Forged pack");
}

volatile int zero = 0;
volatile int* volatile null_pointer = nullptr;

void* fault_on_thread(void*) {
  *null_pointer = 1;
  return nullptr;
}

// Inside the module's reservation but past its memory, on a thread that is not the module's:
// not a trap, a crash.
void* fault_in_reservation(void*) {
  wasm_rt_memory_t* memory = vexa_module_memory();
  volatile uint8_t* p = memory->data + memory->size + 65536;
  *p = 1;
  return nullptr;
}

// Another thread holds standard error's stream lock for good: a handler printing through stdio
// would wait forever; the alarm turns that into a failure.
void* hold_stderr(void*) {
  flockfile(stderr);
  for (;;) pause();
}

struct crash_case {
  const char* label;
  void (*act)();
  const char* message;  // regular expression
};

const crash_case crash_cases[] = {
    {"null write", [] { *null_pointer = 1; }, "host exception 0x0000000b at 0x[0-9a-f]+"},
    {"abort", [] { abort(); }, "host signal 6 \\(Aborted\\)"},
    {"divide by zero", [] { volatile int r = 7 / zero; (void)r; }, "host signal 8 \\(Arithmetic exception\\)"},
    {"illegal instruction", [] { __builtin_trap(); }, "host signal 4 \\(Illegal instruction\\)"},
    {"bus error", [] { raise(SIGBUS); }, "host exception 0x00000007 at 0x[0-9a-f]+"},
    {"another thread",
     [] {
       pthread_t t;
       pthread_create(&t, nullptr, fault_on_thread, nullptr);
       pthread_join(t, nullptr);
     },
     "host exception 0x0000000b at 0x[0-9a-f]+"},
    {"reservation, another thread",
     [] {
       pthread_t t;
       pthread_create(&t, nullptr, fault_in_reservation, nullptr);
       pthread_join(t, nullptr);
     },
     "host exception 0x0000000b at 0x[0-9a-f]+"},
    {"stderr locked",
     [] {
       pthread_t t;
       pthread_create(&t, nullptr, hold_stderr, nullptr);
       usleep(100000);
       *null_pointer = 1;
     },
     "host exception 0x0000000b at 0x[0-9a-f]+"},
    // A stack overflow leaves no stack for the handler but the alternate one.
    {"stack overflow",
     [] {
       struct local {
         static int deep(int n) {
           volatile char frame[4096];
           frame[n & 4095] = static_cast<char>(n);
           return deep(n + 1) + frame[0];
         }
       };
       local::deep(zero);
     },
     "host exception 0x0000000b at 0x[0-9a-f]+"},
};

const crash_case* current_crash;

// As in host_main: crash handlers first, then the module under its trap handler, whose fault
// handler passes what is not the module's on to the crash handlers.
[[noreturn]] void run_crash(const crash_case* c) {
  alarm(300);  // a hang guard only, generous for a busy machine
  host_install_crash_handlers();
  current_crash = c;
  host_run_trapped([] {
    host_instantiate_module();
    host_frame_heartbeat(5);
    current_crash->act();
  });
  _exit(0);
}

TEST_F(Stops, HostFaultsAndAbortsEndInACrashReport) {
  for (const crash_case& c : crash_cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(remove_tree(dir + "/reports"));
    EXPECT_EXIT(run_crash(&c), ::testing::ExitedWithCode(134),
                "\\[host\\] " + std::string(c.message) + " at frame 5\n\\[host\\] crash report written to ");
    expect_one_report("crash", c.message);
  }
}

TEST_F(Stops, ACrashAfterATrapLeavesTheFirstReport) {
  EXPECT_EXIT(
      {
        host_install_crash_handlers();
        host_write_report("trap", "Integer divide by zero");
        abort();
      },
      ::testing::ExitedWithCode(134), "host signal 6 \\(Aborted\\) at frame 0");
  expect_one_report("trap", "Integer divide by zero");
}

TEST_F(Stops, FatalStopExitsWithItsCodeAfterTheReport) {
  EXPECT_EXIT(host_fatal("stack-overflow", "guest stack overflow (stack pointer 0x10)", 134),
              ::testing::ExitedWithCode(134), "stack-overflow report written");
  expect_one_report("stack-overflow", "guest stack overflow \\(stack pointer 0x10\\)");
}

void stall_then_sleep(uint32_t frames, int seconds) {
  for (uint32_t f = 1; f <= frames; f++) host_frame_heartbeat(f);
  sleep(static_cast<unsigned>(seconds));
}

TEST_F(Stops, FreezeAfterTheStallSeconds) {
  setenv("PORT_STALL_SECONDS", "1", 1);
  time_t start = time(nullptr);
  EXPECT_EXIT(
      {
        stall_then_sleep(7, 30);
        _exit(0);
      },
      ::testing::ExitedWithCode(3), "\\[host\\] freeze: no frame for 1 s at frame 7\n\\[host\\] freeze report written to ");
  EXPECT_GE(time(nullptr) - start, 1);
  expect_one_report("freeze", "no frame for 1 s");
  std::string text = read_file(dir + "/reports/" + list(dir + "/reports")[0] + "/report.txt");
  EXPECT_NE(text.find("\nframe: 7\n"), std::string::npos);
}

// Stuck in rule code: the freeze line and the report name the pack, the hook and the game
// function from the host's record, not from the module's memory (written over here).
TEST_F(Stops, FreezeInRuleCodeNamesThePackHookAndGameFunction) {
  setenv("PORT_STALL_SECONDS", "1", 1);
  const char* line =
      "\\[rules\\] freeze-pack: freeze: no frame for 1 s \\(hook pl_special_set, function pl_special_set, calling "
      "flMemset\\)";
  EXPECT_EXIT(
      {
        host_instantiate_module();
        name_the_pack("freeze-pack", "Freeze pack");
        rule_call_record_enter("freeze-pack", "pl_special_set", "flMemset");
        stall_then_sleep(7, 30);
        _exit(0);
      },
      ::testing::ExitedWithCode(3),
      "\\[host\\] freeze: no frame for 1 s at frame 7\n" + std::string(line) + "\n\\[host\\] freeze report written to ");
  expect_one_report("freeze", line);
  std::string text = read_file(dir + "/reports/" + list(dir + "/reports")[0] + "/report.txt");
  EXPECT_NE(text.find("\ncause: gameplay pack Freeze pack (freeze-pack), whose rule code was running: turn it off to "
                      "play without "
                      "it\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(read_file(dir + "/plugin-status.json"),
            "{\"format\":1,\"packs\":[{\"id\":\"freeze-pack\",\"state\":\"stopped\",\"reason\":\"freeze: no frame for 1 s "
            "(hook pl_special_set)\"}]}\n");
}

TEST_F(Stops, NoFreezeWhileFramesComeOrWithStallZero) {
  struct {
    const char* stall;
    bool frames;
  } rows[] = {{"1", true}, {"0", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stall);
    setenv("PORT_STALL_SECONDS", r.stall, 1);
    bool frames = r.frames;
    EXPECT_EXIT(
        {
          for (uint32_t f = 1; f <= 15; f++) {
            host_frame_heartbeat(frames ? f : 1);
            usleep(200000);
          }
          _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(list(dir + "/reports").empty());
  }
}

TEST_F(Stops, PauseHoldsTheWatchdog) {
  setenv("PORT_STALL_SECONDS", "1", 1);
  EXPECT_EXIT(
      {
        host_frame_heartbeat(1);
        host_watchdog_pause(true);
        sleep(3);
        fprintf(stderr, "resumed\n");
        host_watchdog_pause(false);
        sleep(30);
        _exit(0);
      },
      ::testing::ExitedWithCode(3), "resumed\n\\[host\\] freeze: no frame for 1 s at frame 1\n");
}

void slow_picture(int folder, const char* path) {
  // Longer than the stall: the fatal stop must not become a freeze meanwhile.
  sleep(3);
  std::ofstream(path) << "png";
  close(folder);
  host_report_picture_done();
}

TEST_F(Stops, FatalStopIsNotOvertakenByTheWatchdog) {
  setenv("PORT_STALL_SECONDS", "1", 1);
  EXPECT_EXIT(
      {
        host_set_player_run(true);
        host_report_extras.png_writer = slow_picture;
        host_frame_heartbeat(1);
        host_fatal("trap", "Unreachable instruction executed", 134);
      },
      ::testing::ExitedWithCode(134), "trap report written");
  expect_one_report("trap", "Unreachable instruction executed");
}

TEST_F(Stops, StartUpFailureAndQuitWriteNoReport) {
  struct {
    const char* label;
    bool player;
    const char* headless;
    const char* no_dialog;
  } rows[] = {{"harness run", false, nullptr, nullptr},
              {"player run, headless", true, "1", nullptr},
              {"player run, no dialog", true, nullptr, "1"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    if (r.headless) setenv("PORT_HEADLESS", r.headless, 1); else unsetenv("PORT_HEADLESS");
    if (r.no_dialog) setenv("PORT_NO_DIALOG", r.no_dialog, 1); else unsetenv("PORT_NO_DIALOG");
    bool player = r.player;
    EXPECT_EXIT(
        {
          host_set_player_run(player);
          host_fail("No disc set: %s %d", "pass --disc", 7);
        },
        ::testing::ExitedWithCode(2), "^\\[host\\] No disc set: pass --disc 7\n$");
  }
  unsetenv("PORT_HEADLESS");
  // The message is cut at 2047 characters.
  std::string long_text(3000, 'z');
  EXPECT_EXIT(host_fail("%s", long_text.c_str()), ::testing::ExitedWithCode(2),
              "^\\[host\\] z{2047}\n$");
  EXPECT_EXIT(host_quit("F12"), ::testing::ExitedWithCode(0), "^\\[host\\] quit: F12\n$");
  EXPECT_TRUE(list(dir + "/reports").empty());
}

TEST(SignalNames, Table) {
  EXPECT_STREQ(host_signal_name(SIGILL), "Illegal instruction");
  EXPECT_STREQ(host_signal_name(SIGABRT), "Aborted");
  EXPECT_STREQ(host_signal_name(SIGFPE), "Arithmetic exception");
  EXPECT_STREQ(host_signal_name(SIGTERM), "signal");
}

}  // namespace

// The stop path from the bottom up: a stop that memory access, the runtime or an import finds
// goes through the one handler to the stop lines. After a pack's rule code ran, a stop outside any
// rule call says which pack it may have come from; inside one, the "[rules]" line names the pack,
// the hook and the game function. And the rule clock's interruption never lands while the
// module's thread is inside a host import.
namespace {

// What rule code did before the stop: no pack, a pack without a rule module, its rule module loaded
// and never run, run and returned, running, or refused at its load (the boot then taking no pack).
enum class rules_state { never, no_rules, loaded, ran, running, refused };

void rules_before(rules_state state) {
  if (state == rules_state::never) return;
  name_the_pack("cause-pack", "Cause pack");
  if (state == rules_state::no_rules) return;
  if (state == rules_state::loaded) {
    uint32_t at = static_cast<uint32_t>(host_guest_size() - 4096);
    strcpy(reinterpret_cast<char*>(host_guest_ptr(at, 64)), "cause-pack");
    Z_envZ_port_host_rules_begin(nullptr, at, 0);
    return;
  }
  rule_call_record_enter("cause-pack", "pl_special_set", "flMemset");
  if (state == rules_state::running) return;
  Z_envZ_port_host_rules_leave(nullptr, 0);
  if (state == rules_state::refused) {
    Z_envZ_port_host_rules_refused(nullptr);
    Z_envZ_port_host_gameplay_pack(nullptr, guest_text(""));
  }
}

// A stop with its texts: the host's line (after "[host] "), what the "[rules]" line says stopped,
// and the report's message, each without the pack's words.
struct stop_case {
  const char* label;
  const char* kind;
  void (*stop)();
  const char* host_line;
  const char* what;
  const char* message;
};

#define RANGE_FAULT "guest range 0xfffffff0+0x20 outside memory"
#define OVERFLOW "guest stack overflow (stack pointer 0x10)"
const stop_case stops[] = {
    {"trap", "trap", [] { wasm_rt_trap(WASM_RT_TRAP_CALL_INDIRECT); },
     "wasm trap: Invalid call_indirect or return_call_indirect", "host trap: Invalid call_indirect or return_call_indirect",
     "Invalid call_indirect or return_call_indirect"},
    {"range fault", "trap", [] { host_guest_check(0xFFFFFFF0u, 0x20); }, RANGE_FAULT, RANGE_FAULT, RANGE_FAULT},
    {"abort", "abort", [] { Z_envZ_port_host_abort(nullptr); }, "guest called abort()", "abort in a game function",
     "guest called abort()"},
    {"stack overflow", "stack-overflow", [] { Z_envZ_port_host_stack_overflow(nullptr, 0x10); }, OVERFLOW, OVERFLOW,
     OVERFLOW},
};
#undef RANGE_FAULT
#undef OVERFLOW

const stop_case* current_stop;
rules_state current_state;

[[noreturn]] void run_stop(const stop_case* c, rules_state state) {
  alarm(300);  // a hang guard only
  current_stop = c;
  current_state = state;
  host_stop_lines_install();
  host_run_trapped([] {
    host_instantiate_module();
    rules_before(current_state);
    current_stop->stop();
  });
  _exit(0);
}

constexpr char cause[] =
    "; gameplay pack Cause pack (cause-pack) was enabled: starting the game without it tells whether it is the cause";

// The status file as the pack's load left it: another pack refused, this one loaded.
constexpr char loaded_status[] =
    "{\"format\":1,\"packs\":[{\"id\":\"a-skin\",\"state\":\"refused\",\"reason\":\"unknown kind\"},"
    "{\"id\":\"cause-pack\",\"state\":\"loaded\",\"reason\":\"\"}]}\n";

// The same after the stop, with the pack's entry in the state and reason given.
std::string status_after(const char* state, const std::string& reason) {
  return "{\"format\":1,\"packs\":[{\"id\":\"a-skin\",\"state\":\"refused\",\"reason\":\"unknown kind\"},"
         "{\"id\":\"cause-pack\",\"state\":\"" + std::string(state) + "\",\"reason\":\"" + reason + "\"}]}\n";
}

std::string report_text(const std::string& dir) {
  std::vector<std::string> folders = list(dir + "/reports");
  return folders.size() == 1 ? read_file(dir + "/reports/" + folders[0] + "/report.txt") : "";
}

std::string quoted(const std::string& s) { return std::regex_replace(s, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"); }

}  // namespace

// Each stop after the pack's rule code ran and returned: the host's line and the report say so.
TEST_F(Stops, AStopAfterRuleCodeRanNamesThePack) {
  for (const stop_case& c : stops) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(remove_tree(dir + "/reports"));
    write_file(dir + "/plugin-status.json", loaded_status);
    EXPECT_EXIT(run_stop(&c, rules_state::ran), ::testing::ExitedWithCode(134),
                "^\\[host\\] " + quoted(std::string(c.host_line) + cause) + "\n");
    expect_one_report(c.kind, quoted(std::string(c.message) + cause));
    // The report may only suspect the pack; the disc is not in question.
    std::string text = report_text(dir);
    EXPECT_NE(text.find("\nrule code ran: gameplay pack Cause pack (cause-pack) was enabled: starting the game "
                        "without it tells whether it is the cause\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("disc"), std::string::npos) << text;
    EXPECT_EQ(read_file(dir + "/plugin-status.json"), status_after("ran before stop", c.message));
  }
}

// No pack ran, the pack was refused (its load undone), or the stop is inside the rule call (the
// "[rules]" line alone names the call and the trap): no pack's words on the host's line.
TEST_F(Stops, OnlyAStopOutsideAKeptPacksRuleCodeGetsThePacksWords) {
  const stop_case& trap = stops[0];
  const std::string rules_line = "[rules] cause-pack: " + std::string(trap.what) +
                                 " (hook pl_special_set, function pl_special_set, calling flMemset)";
  struct {
    const char* label;
    rules_state state;
    std::string message;
  } rows[] = {{"no pack", rules_state::never, trap.message},
              {"refused", rules_state::refused, trap.message},
              {"inside the call", rules_state::running, rules_line}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    ASSERT_TRUE(remove_tree(dir + "/reports"));
    write_file(dir + "/plugin-status.json", loaded_status);
    // Inside the call the trap is said once, by the "[rules]" line that names the pack and the call.
    std::string err = r.state == rules_state::running ? "^" + quoted(rules_line) + "\n"
                                                      : "^\\[host\\] " + quoted(trap.host_line) + "\n";
    EXPECT_EXIT(run_stop(&trap, r.state), ::testing::ExitedWithCode(134), err + "\\[host\\] trap report written");
    expect_one_report("trap", quoted(r.message));
    // Inside the call the pack is the cause, in the report and in the status the launcher reads;
    // with no kept pack's code run, neither speaks of one.
    std::string text = report_text(dir);
    bool inside = r.state == rules_state::running;
    EXPECT_EQ(text.find("\ncause: gameplay pack Cause pack (cause-pack), whose rule code was running: turn it off "
                        "to play without it\n") != std::string::npos,
              inside)
        << text;
    EXPECT_EQ(text.find("rule code ran"), std::string::npos) << text;
    EXPECT_EQ(read_file(dir + "/plugin-status.json"),
              inside ? status_after("stopped", std::string(trap.what) + " (hook pl_special_set)") : loaded_status);
  }
}

// A hook's call that runs past the hook's limit while the module's thread is inside a host import
// (host code that spins): the clock keeps asking, and the import still returns whole.
TEST_F(Stops, TheRuleClockNeverLandsInsideAHostImport) {
  EXPECT_EXIT(
      {
        alarm(300);
        host_stop_lines_install();
        host_run_trapped([] {
          host_instantiate_module();
          rule_call_record_enter("clock-pack", "pl_special_set", "flMemset");
          host_rule_clock_start();
          // The import's work: spinning with every signal held back until the clock's has come,
          // then letting it in while still in host code; three times (a bound of two minutes
          // only ends a test whose clock never asks).
          timespec start, now;
          clock_gettime(CLOCK_MONOTONIC, &start);
          sigset_t all, kept, pending;
          sigfillset(&all);
          int interrupted = 0;
          for (bool asked = true; asked && interrupted < 3;) {
            pthread_sigmask(SIG_BLOCK, &all, &kept);
            do {
              sigpending(&pending);
              asked = !sigisemptyset(&pending);
              clock_gettime(CLOCK_MONOTONIC, &now);
            } while (!asked && now.tv_sec - start.tv_sec < 120);
            pthread_sigmask(SIG_SETMASK, &kept, nullptr);
            if (asked) interrupted++;
          }
          fprintf(stderr, "import returned after %d signals\n", interrupted);
          _exit(0);
        });
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "^import returned after 3 signals\n$");
}

namespace {

// A line as the module prints it, through its descriptor import.
void module_prints(uint32_t fd, const std::string& text) {
  uint32_t at = static_cast<uint32_t>(host_guest_size() - 8192);
  memcpy(host_guest_ptr(at + 16, static_cast<uint32_t>(text.size())), text.data(), text.size());
  host_guest_store32(at, at + 16);
  host_guest_store32(at + 4, static_cast<uint32_t>(text.size()));
  Z_envZ_port_host_fd_write(nullptr, fd, at, 1, at + 8);
}

#define DISC_LINE "[load] cannot open entry 0 of AFS01.AFS: the disc copy is damaged or incomplete"
#define CHECK_LINE "[boot] frame 5: write below 0x1000 at 0x10"
// The same in a player's words, with the port's line kept in the report.
#define CHECK_WORDS                                                                                      \
  "the game wrote to address 0x10 (in the first 4 KB of its memory, which it never writes) at frame 5 " \
  "while Cause pack (cause-pack) was on"

// Each way a run ends, with the pack's words its line gets after the pack's rule code ran, the
// report's kind and message (empty: no report) and the status entry's reason.
struct end_case {
  const char* label;
  void (*end)(bool ran);
  int code;
  const char* kind;
  const char* message;
  const char* note;  // after the message once the pack's rule code ran
  const char* told = nullptr;  // the status entry's reason, when not the message
};

constexpr char disc_note[] =
    "; gameplay pack Cause pack (cause-pack) was enabled: starting the game without it tells whether the disc is at "
    "fault";

const end_case end_cases[] = {
    {"stop line", [](bool) { wasm_rt_trap(WASM_RT_TRAP_CALL_INDIRECT); }, 134, "trap",
     "Invalid call_indirect or return_call_indirect", cause},
    {"disc-load error",
     [](bool ran) {
       // The module's words on the pack come from the host's note (port_host_rules_suspect_note).
       module_prints(2, std::string(DISC_LINE) + (ran ? disc_note : "") + "\n");
       Z_envZ_port_host_proc_exit(nullptr, 2);
     },
     2, "exit", DISC_LINE, disc_note},
    {"harness check",
     [](bool) {
       module_prints(1, CHECK_LINE "\n");
       Z_envZ_port_host_proc_exit(nullptr, 3);
     },
     3, "exit", CHECK_WORDS " (the game's line: " CHECK_LINE ")", "", CHECK_WORDS},
    {"host error", [](bool) { host_fail("The game could not open a window."); }, 2, "error",
     "The game could not open a window.", cause},
    {"freeze",
     [](bool) {
       setenv("PORT_STALL_SECONDS", "1", 1);
       stall_then_sleep(5, 30);
     },
     3, "freeze", "no frame for 1 s", ""},
    {"crash",
     [](bool) {
       host_frame_heartbeat(5);
       abort();
     },
     134, "crash", "host signal 6 (Aborted)", ""},
    // The ends that are no stop: the player's quit, a harness run's title entry and its frame limit.
    {"quit", [](bool) { host_quit("F12"); }, 0, "", "", ""},
    {"exit 0", [](bool) { Z_envZ_port_host_proc_exit(nullptr, 0); }, 0, "", "", ""},
    {"frame limit",
     [](bool) {
       module_prints(1, "[boot] stopped at frame 5 (frame limit); 0 holes reached:\n");
       Z_envZ_port_host_proc_exit(nullptr, 1);
     },
     1, "", "", ""},
};

#undef DISC_LINE
#undef CHECK_LINE
#undef CHECK_WORDS

const end_case* current_end;

[[noreturn]] void run_end(const end_case* c, rules_state state) {
  alarm(300);  // a hang guard only
  current_end = c;
  current_state = state;
  // As in host_main: crash handlers first, then the module under its trap handler.
  host_install_crash_handlers();
  host_stop_lines_install();
  host_run_trapped([] {
    host_instantiate_module();
    rules_before(current_state);
    current_end->end(current_state == rules_state::ran);
  });
  _exit(99);
}

}  // namespace

// Every abnormal end with a gameplay pack loaded, with a rule module or without, whether its rule
// code ran or not, is kept in the pack's status with the run's last line and a report that names
// the pack; a clean end leaves "loaded".
TEST_F(Stops, EveryAbnormalEndWithAPackLoadedIsInItsStatusAndAReport) {
  for (const end_case& c : end_cases) {
    for (rules_state state : {rules_state::no_rules, rules_state::loaded, rules_state::ran}) {
      bool ran = state == rules_state::ran;
      SCOPED_TRACE(std::string(c.label) + (ran ? ", rule code ran" : state == rules_state::loaded ? ", loaded" : ", no rules"));
      ASSERT_TRUE(remove_tree(dir + "/reports"));
      write_file(dir + "/plugin-status.json", loaded_status);
      EXPECT_EXIT(run_end(&c, state), ::testing::ExitedWithCode(c.code), "");
      std::string status = read_file(dir + "/plugin-status.json");
      if (!c.kind[0]) {
        EXPECT_EQ(status, loaded_status);
        EXPECT_TRUE(list(dir + "/reports").empty());
        continue;
      }
      EXPECT_EQ(status, status_after(ran ? "ran before stop" : "on at stop", c.told ? c.told : c.message));
      expect_one_report(c.kind, quoted(std::string(c.message) + (ran ? c.note : "")));
      std::string text = report_text(dir);
      const char* pack_line = ran ? "\nrule code ran: gameplay pack Cause pack (cause-pack) was enabled: starting the "
                                    "game without it tells whether it is the cause\n"
                                  : "\npack loaded: gameplay pack Cause pack (cause-pack) was enabled: starting the "
                                    "game without it tells whether it is the cause\n";
      EXPECT_NE(text.find(pack_line), std::string::npos) << text;
    }
  }
}

// A run that ends otherwise than by a stop after the pack's rule code ran (a crash from its
// signal handler, a freeze, the module's own exit) says so once, naming the pack as every end
// does: by its manifest's name and its id.
TEST_F(Stops, TheEndsLineNamesThePackByItsNameAndId) {
  const struct {
    const char* label;  // of the end case
    const char* how;
  } rows[] = {{"crash", "crash"}, {"freeze", "freeze: no frame for 1 s"}, {"exit 0", "exit with code 0"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    const end_case* c = nullptr;
    for (const end_case& e : end_cases)
      if (std::string(e.label) == r.label) c = &e;
    ASSERT_NE(c, nullptr);
    write_file(dir + "/plugin-status.json", loaded_status);
    EXPECT_EXIT(run_end(c, rules_state::ran), ::testing::ExitedWithCode(c->code),
                "\\[rules\\] gameplay pack Cause pack \\(cause-pack\\) was on when the run ended \\(" +
                    std::string(r.how) + "\\)\n");
  }
}

// A pack whose manifest's name is long (multi-byte characters), after its rule code ran, and a
// failure of the host's whose message is long: the note on the pack is whole, its name cut only at
// a character with the id kept, in the line, the report and the status, which keeps the message
// alone.
namespace {
std::string long_name, long_message;
}  // namespace

TEST_F(Stops, ALongPackNameIsCutInItsNotesNeverTheirWords) {
  long_name.clear();
  for (int i = 0; i < 200; i++) long_name += "\xc3\xa9";  // é
  long_message = "The game could not open " + std::string(400, 'x') + ".";
  write_file(dir + "/plugin-status.json", loaded_status);
  const std::string note =
      "; gameplay pack (\xc3\xa9){100,} \\(cause-pack\\) was enabled: starting the game without it tells whether it "
      "is the cause";
  EXPECT_EXIT(
      {
        alarm(300);  // a hang guard only
        host_install_crash_handlers();
        host_stop_lines_install();
        host_run_trapped([] {
          host_instantiate_module();
          name_the_pack("cause-pack", long_name.c_str());
          rule_call_record_enter("cause-pack", "pl_special_set", "flMemset");
          Z_envZ_port_host_rules_leave(nullptr, 0);
          host_fail("%s", long_message.c_str());
        });
        _exit(99);
      },
      ::testing::ExitedWithCode(2), "^\\[host\\] " + quoted(std::string(long_message)) + note + "\n");
  expect_one_report("error", quoted(std::string(long_message)) + note);
  EXPECT_TRUE(std::regex_search(report_text(dir),
                                std::regex("\nrule code ran: gameplay pack (\xc3\xa9){100,} \\(cause-pack\\) was "
                                           "enabled: starting the game without it tells whether it is the cause\n")))
      << report_text(dir);
  EXPECT_EQ(read_file(dir + "/plugin-status.json"), status_after("ran before stop", long_message));
}

// The slow frames' closing words as the watcher would keep them during a crawl.
constexpr char crawl_words[] =
    "the game ran at 0.94 frames a second with this pack on (over 35.2 s until the run ended; 0.88 at its slowest 3 s)";

const end_case* slow_end;

// A run that reached its frames, named a crawl, then ended as C ends it.
[[noreturn]] void run_end_after_crawl(const end_case* c) {
  alarm(300);
  slow_end = c;
  host_install_crash_handlers();
  host_stop_lines_install();
  host_run_trapped([] {
    host_instantiate_module();
    rules_before(rules_state::ran);
    // The first frame: the watcher starts and the boot's verdicts are final.
    host_frame_heartbeat(5);
    host_pack_slow_closing_keep(crawl_words);
    slow_end->end(true);
  });
  _exit(99);
}

// However a run that named a crawl ends, the pack's status keeps the crawl's closing figures: after
// a stop's own reason (a trap, a disc-load error, a write at address 0 in a player's words, a
// fatal host error, a freeze, a crash from its signal handler), or alone on a quit.
TEST_F(Stops, EveryEndKeepsTheSlowFiguresSaidBeforeIt) {
  for (const end_case& c : end_cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(remove_tree(dir + "/reports"));
    write_file(dir + "/plugin-status.json", loaded_status);
    // The crawl's first frame starts the freeze watchdog, with the seconds set then.
    const bool freeze = std::string(c.label) == "freeze";
    if (freeze) setenv("PORT_STALL_SECONDS", "1", 1);
    EXPECT_EXIT(run_end_after_crawl(&c), ::testing::ExitedWithCode(c.code), "");
    if (freeze) setenv("PORT_STALL_SECONDS", "0", 1);
    std::string status = read_file(dir + "/plugin-status.json");
    if (!c.kind[0]) {
      EXPECT_EQ(status, status_after("loaded", crawl_words));
      continue;
    }
    std::string reason = c.told ? c.told : c.message;
    EXPECT_EQ(status, status_after("ran before stop", reason + "; " + crawl_words)) << status;
  }
}

// A signal the game can catch that ends it from outside writes the pack's status with what ended
// it and the crawl's closing figures, as no stop of the pack's, and the game still ends by that
// signal.
TEST_F(Stops, ASignalThatEndsTheGameKeepsTheFigures) {
  static const struct {
    int number;
    const char* name;
  } rows[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  static int number;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    number = r.number;
    write_file(dir + "/plugin-status.json", loaded_status);
    EXPECT_EXIT(
        {
          alarm(300);
          host_install_crash_handlers();
          host_stop_lines_install();
          host_run_trapped([] {
            host_instantiate_module();
            rules_before(rules_state::ran);
            host_frame_heartbeat(5);
            host_pack_slow_closing_keep(crawl_words);
            raise(number);
          });
          _exit(99);
        },
        ::testing::KilledBySignal(r.number),
        "\\[host\\] the game was ended from outside by signal [0-9]+ \\(" + std::string(r.name) +
            "\\) at frame [0-9]+ while Cause pack \\(cause-pack\\) was on\n");
    std::string status = read_file(dir + "/plugin-status.json");
    EXPECT_TRUE(std::regex_match(status, std::regex(quoted(status_after("ended by signal", "@")).replace(
                                             quoted(status_after("ended by signal", "@")).find('@'), 1,
                                             "the game was ended from outside by signal [0-9]+ \\(" +
                                                 std::string(r.name) +
                                                 "\\) at frame [0-9]+ while Cause pack \\(cause-pack\\) was on; " +
                                                 quoted(crawl_words)))))
        << status;
    EXPECT_TRUE(list(dir + "/reports").empty());
  }
}

// Without a pack loaded (none, or refused and undone) an error exit and a host error stay as
// they were: no report, the status as the boot wrote it.
TEST_F(Stops, AnErrorEndWithoutAPackLoadedWritesNothing) {
  for (const end_case* c : {&end_cases[1], &end_cases[3]}) {
    for (rules_state state : {rules_state::never, rules_state::refused}) {
      SCOPED_TRACE(c->label);
      write_file(dir + "/plugin-status.json", loaded_status);
      EXPECT_EXIT(run_end(c, state), ::testing::ExitedWithCode(c->code), "");
      EXPECT_EQ(read_file(dir + "/plugin-status.json"), loaded_status);
      EXPECT_TRUE(list(dir + "/reports").empty());
    }
  }
}

// The game's own word on the pack as it stops on the pack's bytes stands: the boot refusing it
// (data patches outside the game data, exit 3), or a reader stopping on an archive entry of it
// (exit 2), whether or not its rule code ran.
TEST_F(Stops, TheGamesVerdictOnThePacksBytesStands) {
  const struct {
    const end_case* end;
    const char* entry;
  } rows[] = {
      {&end_cases[2], "{\"id\":\"cause-pack\",\"state\":\"refused\",\"reason\":\"its data patches reach outside the game "
                      "data: the boot stopped\"}"},
      {&end_cases[1], "{\"id\":\"cause-pack\",\"state\":\"stopped\",\"reason\":\"its afs02/3.bin, entry 3 of AFS02, is a "
                      "font entry of 1148566 bytes, more than the 972800 the game reads\"}"},
  };
  for (const auto& r : rows) {
    for (rules_state state : {rules_state::no_rules, rules_state::loaded, rules_state::ran}) {
      SCOPED_TRACE(r.entry);
      const std::string verdict = std::string("{\"format\":1,\"packs\":[") + r.entry + "]}\n";
      write_file(dir + "/plugin-status.json", verdict);
      EXPECT_EXIT(run_end(r.end, state), ::testing::ExitedWithCode(r.end->code), "");
      EXPECT_EQ(read_file(dir + "/plugin-status.json"), verdict);
    }
  }
}

// The game's stop on the pack's own bytes is the host's line: the pack the boot named (never the
// module's copy of the id, which rule code can write), the reason shown as a pack's text, said
// once (no hedged "[rules]" line after it), and the same line and reason in the status entry and
// the "exit" report, whether the pack has a rule module or not and whether its code ran.
TEST_F(Stops, TheStopOnThePacksBytesNamesThePackTheHostRecorded) {
  const struct {
    int32_t kind;
    int code;
    const char* state;
    const char* reason;  // the module's bytes
    const char* shown;   // as the line and the status give them
    const char* words;   // the line's words between the pack and the reason
  } rows[] = {
      {port_pack_stop_patches, 3, "refused", "its data patches reach outside the game data: the boot stopped",
       "its data patches reach outside the game data: the boot stopped", "refused"},
      {port_pack_stop_entry, 2, "stopped", "its afs\x1b[2J/3.bin, entry 3 of AFS02, is a font entry of 1148566 bytes",
       "its afs\\x1b[2J/3.bin, entry 3 of AFS02, is a font entry of 1148566 bytes", "stopped the game"},
  };
  static const char* reason_bytes;
  static int32_t stop_kind;
  static int exit_code;
  for (const auto& r : rows) {
    for (rules_state state : {rules_state::no_rules, rules_state::loaded, rules_state::ran}) {
      SCOPED_TRACE(std::string(r.state) + (state == rules_state::no_rules ? ", no rules" : state == rules_state::ran ? ", ran" : ", loaded"));
      ASSERT_TRUE(remove_tree(dir + "/reports"));
      write_file(dir + "/plugin-status.json", loaded_status);
      reason_bytes = r.reason;
      stop_kind = r.kind;
      exit_code = r.code;
      current_state = state;
      const std::string line = std::string("plugins: cause-pack ") + r.words + ": " + r.shown;
      EXPECT_EXIT(
          {
            alarm(300);
            host_install_crash_handlers();
            host_stop_lines_install();
            host_run_trapped([] {
              host_instantiate_module();
              rules_before(current_state);
              uint32_t at = guest_text(reason_bytes, 1);
              if (Z_envZ_port_host_pack_stop(nullptr, stop_kind, at) != 1) _exit(98);
              // A second stop of the run says nothing: the first stands.
              if (Z_envZ_port_host_pack_stop(nullptr, stop_kind, guest_text("its other file", 2)) != 0) _exit(97);
              Z_envZ_port_host_proc_exit(nullptr, static_cast<uint32_t>(exit_code));
            });
            _exit(99);
          },
          ::testing::ExitedWithCode(r.code), "^" + quoted(line) + "\n\\[host\\] exit report written to [^\n]*\n$");
      // JSON doubles the shown text's backslash.
      EXPECT_EQ(read_file(dir + "/plugin-status.json"),
                status_after(r.state, std::regex_replace(std::string(r.shown), std::regex(R"(\\)"), R"(\\)")));
      expect_one_report("exit", quoted(line));
    }
  }
  // Without a pack the host knows of, nothing is said: the module's reader says its own line.
  EXPECT_EXIT(
      {
        host_instantiate_module();
        rules_before(rules_state::refused);
        _exit(Z_envZ_port_host_pack_stop(nullptr, port_pack_stop_entry, guest_text("its x/1.bin", 1)) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

// The other packs' entries come back as the game's writer put them, its escapes too, whichever
// way the stop writes the file (a crash writes from what the first frame read).
TEST_F(Stops, TheOtherPacksEntriesStayAsTheBootWroteThem) {
  const std::string other = R"({"id":"a-skin","state":"refused","reason":"a \"quoted\" \\ name\\x01\\x1f?\\u{202e}"})";
  const std::string before = "{\"format\":1,\"packs\":[" + other + R"(,{"id":"cause-pack","state":"loaded","reason":""}]})" "\n";
  for (const end_case* c : {&end_cases[0], &end_cases[5]}) {
    SCOPED_TRACE(c->label);
    write_file(dir + "/plugin-status.json", before);
    EXPECT_EXIT(run_end(c, rules_state::loaded), ::testing::ExitedWithCode(c->code), "");
    EXPECT_EQ(read_file(dir + "/plugin-status.json"),
              "{\"format\":1,\"packs\":[" + other + R"(,{"id":"cause-pack","state":"on at stop","reason":")" +
                  c->message + "\"}]}\n");
  }
  // A file an older boot wrote with a raw control in a reason: the stop's writer shows it by the
  // pack-text rule too.
  const std::string older = R"({"format":1,"packs":[{"id":"a-skin","state":"refused","reason":"x\u001by"},)"
                            R"({"id":"cause-pack","state":"loaded","reason":""}]})";
  write_file(dir + "/plugin-status.json", older);
  EXPECT_EXIT(run_end(&end_cases[0], rules_state::loaded), ::testing::ExitedWithCode(end_cases[0].code), "");
  EXPECT_NE(read_file(dir + "/plugin-status.json").find(R"("reason":"x\\x1by")"), std::string::npos)
      << read_file(dir + "/plugin-status.json");
}

// A crash while a stop ends the run (in its report, its dialog, the exit handlers) leaves the
// stop's entry, as it leaves the stop's report.
TEST_F(Stops, ACrashAfterAStopLeavesTheStopsStatus) {
  write_file(dir + "/plugin-status.json", loaded_status);
  EXPECT_EXIT(
      {
        host_install_crash_handlers();
        host_instantiate_module();
        rules_before(rules_state::loaded);
        host_frame_heartbeat(5);
        host_pack_stop_record("guest called abort()");
        abort();
      },
      ::testing::ExitedWithCode(134), "host signal 6 \\(Aborted\\) at frame 5");
  EXPECT_EQ(read_file(dir + "/plugin-status.json"), status_after("on at stop", "guest called abort()"));
}

// The host error's line names the pack as the other stops' do, once its rule code ran.
TEST_F(Stops, AHostErrorNamesThePackOnItsLine) {
  const end_case& fail = end_cases[3];
  EXPECT_EXIT(run_end(&fail, rules_state::ran), ::testing::ExitedWithCode(2),
              "^\\[host\\] " + quoted(std::string(fail.message) + cause) + "\n\\[host\\] error report written");
  ASSERT_TRUE(remove_tree(dir + "/reports"));
  EXPECT_EXIT(run_end(&fail, rules_state::loaded), ::testing::ExitedWithCode(2),
              "^\\[host\\] " + quoted(fail.message) + "\n\\[host\\] error report written");
}
