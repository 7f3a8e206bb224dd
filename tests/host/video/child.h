// Host tests whose cases run in child processes: the video and frame imports keep process-wide
// state, open windows and devices, and read their switches once.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <functional>

// Runs body in a child that must end with exit code 0 and whose standard error matches pattern.
inline void in_child(const char* pattern, const std::function<void()>& body) {
  EXPECT_EXIT(
      {
        alarm(300);  // a hang guard only: a busy machine compiles Mesa's shaders slowly
        body();
        fflush(stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), pattern);
}

// For a case whose children must start as a fresh process would, not as a copy of this one with
// what earlier cases left behind (events in SDL's queue, thread stacks kept for reuse): from here
// to the end of the case, each child runs this binary again for this case alone.
inline void children_start_fresh() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// A failed check inside a child: its line, then exit code 1.
#define CHECK_OR_DIE(cond)                                              \
  do {                                                                  \
    if (!(cond)) {                                                      \
      fprintf(stderr, "check failed: %s (line %d)\n", #cond, __LINE__); \
      _exit(1);                                                         \
    }                                                                   \
  } while (0)
