// Real key presses through X: xdotool under Xvfb types into an SDL window, and the live poll
// reads them with the default bindings. Runs only from its own ctest entry (e2e.pads.keyboard),
// which starts Xvfb; elsewhere it is skipped so it never types into someone's desktop.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/host/input/virtual_pad.h"

namespace {

class KeyboardX11 : public testing::Test {
 protected:
  SDL_Window* window = nullptr;

  void SetUp() override {
    if (!getenv("VEXA_XVFB_INPUT")) GTEST_SKIP() << "needs the Xvfb entry";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("vexa input test", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    pump_for(300);
    ASSERT_EQ(system("xdotool search --sync --name 'vexa input test' windowfocus --sync"), 0);
    pump_for(200);
  }
  void TearDown() override {
    if (window) {
      system("xdotool keyup w Up a d s F12 2>/dev/null");
      SDL_DestroyWindow(window);
    }
  }
  static void pump_for(int ms) {
    for (Uint32 end = SDL_GetTicks() + ms; SDL_GetTicks() < end;) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  }
  // Sends an xdotool command and waits until SDL has seen the key.
  static void key(const std::string& action, SDL_Scancode code) {
    ASSERT_EQ(system(("xdotool " + action).c_str()), 0);
    bool down = action.rfind("keydown", 0) == 0;
    for (Uint32 end = SDL_GetTicks() + 3000; SDL_GetTicks() < end;) {
      SDL_PumpEvents();
      if ((SDL_GetKeyboardState(nullptr)[code] != 0) == down) return;
      SDL_Delay(5);
    }
    FAIL() << "SDL did not see " << action;
  }
};

TEST_F(KeyboardX11, DefaultKeysOfBothPlayers) {
  key("keydown w", SDL_SCANCODE_W);
  key("keydown Up", SDL_SCANCODE_UP);
  live_words w = poll_live();
  EXPECT_EQ(w.buttons[0], 0x10u);
  EXPECT_EQ(w.buttons[1], 0x10u);
  for (int k = 0; k < 8; k++) EXPECT_EQ(w.sticks[k], 0x80) << k;
  key("keydown s", SDL_SCANCODE_S);
  EXPECT_EQ(poll_live().buttons[0], 0u);  // up and down held: neither
  key("keyup w", SDL_SCANCODE_W);
  EXPECT_EQ(poll_live().buttons[0], 0x40u);
}

TEST_F(KeyboardX11, LeftAndRightTogetherReadAsNeither) {
  key("keydown a", SDL_SCANCODE_A);
  EXPECT_EQ(poll_live().buttons[0], 0x80u);
  key("keydown d", SDL_SCANCODE_D);
  EXPECT_EQ(poll_live().buttons[0], 0u);
}

TEST_F(KeyboardX11, F12AsksToQuit) {
  EXPECT_FALSE(host_quit_requested());
  key("keydown F12", SDL_SCANCODE_F12);
  EXPECT_TRUE(host_quit_requested());
}

}  // namespace
