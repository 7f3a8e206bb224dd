// The game-data records of the common battle effects that are not plain arrays: hit-particle
// motion by group, dizzy stars by number and burn types.
#pragma once
#include <stdint.h>

// particle_data: one particle group.
struct PARTICLE_REC {
  float speed;  // +0: start speed
  float decel;  // +4: speed lost a frame once the hold is over
  float hold;   // +8: frames the start speed holds
};
static_assert(sizeof(PARTICLE_REC) == 12);

// sdt_tbl: one dizzy star.
struct STAR_REC {
  uint8_t model;  // +0
  uint8_t pad1;
  int16_t angle;  // +2: start angle on the orbit
};
static_assert(sizeof(STAR_REC) == 4);

// dt_tbl_00387DC0: one burn type. Its flame table holds {u32 address of the first model of the
// burning loop, u32 address of the first model of the ending} by flame number.
struct BURN_REC {
  uint32_t flames;  // +0
  uint8_t blue;     // +4
  uint8_t green;    // +5
  uint8_t red;      // +6
  uint8_t pad7;
};
static_assert(sizeof(BURN_REC) == 8);
