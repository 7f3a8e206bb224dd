// A program run whole on the synthetic disc: the disc's layout tables drive a round call, and
// what it puts in list 6 is printed for the test to compare with what the disc's generator wrote.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

SCENARIO(presentation_round_call) {
  port_guest_image_init();
  SYSTEM_WORK* s = flow_test::fresh_game();
  s->round_no = 0;
  dm09_round_set();
  // The controller's first frame lays out its pieces; forty more frames show the early ones.
  for (int32_t f = 0; f <= 40; f++) Work_move(present_list);
  PRESENT_WORK* w[64];
  int32_t n = present_test::made_at_head(present_list, w, 64);
  PRESENT_WORK* c = nullptr;
  for (int32_t i = 0; i < n; i++)
    if (w[i]->kind == 0 && w[i]->owner == 0) c = w[i];
  if (c == nullptr) {
    printf("round_call none\n");
    return;
  }
  int32_t common = 0, labels = 0, shown = 0;
  char kinds[64] = "";
  for (int32_t i = 0; i < n; i++) {
    PRESENT_WORK* p = w[i];
    if (p->owner != port_addr(c)) continue;
    shown += p->shown;
    if (p->vanish == 120) {
      common++;
      snprintf(kinds + strlen(kinds), sizeof kinds - strlen(kinds), "%s%u", common > 1 ? "," : "", p->kind);
    } else {
      labels++;
    }
  }
  printf("round_call kind %u frame %d set +%u common %d kinds %s labels %d shown %d\n", c->kind, c->frame,
         c->model_set - port_addr(&model_work[0]), common, kinds, labels, shown);
  char last[57];
  memcpy(last, copyright_line_last, 56);
  last[56] = 0;
  printf("notice last %s\n", last);
}
