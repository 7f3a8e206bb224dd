// A rule module that imports game routines by name: the graphics library's sine and matrix
// product, the dispatchers of the groove set-up and of the attack calculation, and the port's
// colour conversion under the console library's name. Its one hook is handed a record of inputs
// and results instead of a player and runs each routine once.
extern float flSin(float x);
extern int flmatMul(float* dst, const float* a, const float* b);
extern void pl_ism_set(void* player);
extern void atck_calc(void* player);
extern unsigned flPS2ConvColor(unsigned colour, int keep);

struct named_calls {
  float angle;
  float sine;
  float a[16];
  float b[16];
  float product[16];
  int product_result;
  void* player;
  unsigned colour;
  unsigned converted;
};

int dm_die_ck(void* record, int attack) {
  struct named_calls* c = record;
  c->sine = flSin(c->angle);
  c->product_result = flmatMul(c->product, c->a, c->b);
  pl_ism_set(c->player);
  atck_calc(c->player);
  c->converted = flPS2ConvColor(c->colour, 0);
  return attack;
}
