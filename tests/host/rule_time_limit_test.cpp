// The time limits of a rule call count the module thread's processor time: a call whose thread
// waits (stopped, blocked, or behind a busy machine's other work) for longer than the limit on
// the clock is not ended for it, and one that runs past the limit is.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/platform/platform.h"
#include "host/rules_guard.h"
#include "host/watchdog.h"
#include "port/plugins/rule_budget.h"
#include "tests/host/rule_call_record.h"

HOST_IMPORT(port_host_rules_test_clock)(Z_env_instance_t*, int64_t step) -> void;
HOST_IMPORT(port_host_rules_game_call)(Z_env_instance_t*, uint32_t steps) -> void;
HOST_IMPORT(port_host_rules_game_return)(Z_env_instance_t*) -> int32_t;

namespace {

int64_t clock_ns(int clock) {
  host_timespec t;
  host_clock_gettime(clock, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

// The calling thread waits on the clock, using next to no processor time.
void wait_for(int64_t ns) {
  const int64_t until = clock_ns(1) + ns;
  for (int64_t now; (now = clock_ns(1)) < until;) host_nanosleep(0, until - now);
}

// The calling thread runs until it has used ns of processor time since `from` (its own clock).
void run_for(int64_t from, int64_t ns) {
  while (clock_ns(host_clock_thread) - from < ns) {
  }
}

bool interrupt_asked() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGUSR2);
}

}  // namespace

// The call's own limit, read at each return from the game: a wait past it on the clock leaves
// the call going, its own time past it ends the call.
TEST(RuleTimeLimit, AHooksOwnLimitCountsItsProcessorTimeNotTheClock) {
  EXPECT_EXIT(
      {
        Z_envZ_port_host_rules_test_clock(nullptr, 0);
        host_rules_guard_enter(true, false);
        const int64_t own = clock_ns(host_clock_thread);
        Z_envZ_port_host_rules_game_call(nullptr, 0);
        wait_for(pw_hook_time_limit_ns + 300000000);
        const bool after_wait = Z_envZ_port_host_rules_game_return(nullptr);
        Z_envZ_port_host_rules_game_call(nullptr, 0);
        run_for(own, pw_hook_time_limit_ns + 100000000);
        const bool after_run = Z_envZ_port_host_rules_game_return(nullptr);
        fprintf(stderr, "after the wait %s, after the run %s\n", after_wait ? "ended" : "going",
                after_run ? "ended" : "going");
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "^after the wait going, after the run ended\n$");
}

// The rule clock, from outside: a hook's call whose thread waits for longer than the clock's limit
// is not asked to end; once the thread has run past the limit, it is. The signals are held back,
// so the asking is seen and nothing lands.
TEST(RuleTimeLimit, TheRuleClockCountsTheThreadsProcessorTimeNotTheClock) {
  EXPECT_EXIT(
      {
        alarm(300);
        host_run_trapped([] {
          host_instantiate_module();
          sigset_t all;
          sigfillset(&all);
          pthread_sigmask(SIG_BLOCK, &all, nullptr);
          const int64_t own = clock_ns(host_clock_thread);
          rule_call_record_enter("clock-pack", "pl_special_set", "flMemset");
          host_rule_clock_start();
          wait_for(host_hook_overrun_ns * 2);
          const bool asked_in_wait = interrupt_asked();
          // Up to ten times the limit of its own time, so a clock that never asks fails.
          while (!interrupt_asked() && clock_ns(host_clock_thread) - own < host_hook_overrun_ns * 10) {
            run_for(clock_ns(host_clock_thread), 10000000);
          }
          const int64_t ran = clock_ns(host_clock_thread) - own;
          fprintf(stderr, "asked in the wait: %s; asked in the run: %s, after %s the limit\n",
                  asked_in_wait ? "yes" : "no", interrupt_asked() ? "yes" : "no",
                  ran >= host_hook_overrun_ns ? "past" : "short of");
          _exit(0);
        });
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "^asked in the wait: no; asked in the run: yes, after past the limit\n$");
}
