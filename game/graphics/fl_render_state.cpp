// flSetRenderState and flGetRenderState, the frame bracket, a model's shader switches and the
// frame clear.
#include "game/graphics/fl_render_state.h"

#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/render_state.h"
#include "port/hal/renderer.h"

namespace {

template <typename T>
T* at(uint32_t address) {
  // Render-state values carry addresses as 32-bit numbers; the memory need only stay valid during
  // the call, because the matrix, viewport, material and light cases copy or use it at once.
  return reinterpret_cast<T*>(uintptr_t{address});
}

void set_bit(uint32_t& word, uint32_t bit, bool on) { word = on ? word | bit : word & ~bit; }

// Bit n of the flag word belongs to matrix slot n; the view, projection and viewport cases flag
// all 32 slots at once.
void matrices_changed() { flMATRIXFLAG = 0xFFFFFFFFu; }

}  // namespace

extern "C" {

// Returns 1 for codes it does not handle too, so the result does not tell whether a state changed.
uint32_t flSetRenderState(uint32_t code, uint32_t v) {
  uint32_t& state = flSystemRenderState;
  uint32_t& op = flSystemRenderOperation;
  switch (code) {
    case 1:
      state &= ~0x380u;
      if (v == 2) state |= 0x80;
      if (v == 1) state |= 0x100;
      break;
    case 2:
      state &= ~0xCu;
      if (v == 2) state |= 0x8;
      if (v == 1) state |= 0x4;
      break;
    case 4:
      // flps0600 binds flCTH while flGetRenderState answers from the stage array, so both must
      // change together.
      flCTH = v;
      flTextureStage[0] = v;
      break;
    case 5:
    case 6:
    case 7:
      flTextureStage[code - 4] = v;
      break;
    case 12: set_bit(state, 0x40, v == 1); break;
    // The value is ORed in unmasked, so it must hold no bits outside 0xC00.
    case 13: op = (op & ~0xC00u) | v; break;
    case 14: flAmbient = v; break;
    case 15: flFogColor = v; break;
    case 16: memcpy(&flFogStart, &v, 4); break;
    case 17: memcpy(&flFogEnd, &v, 4); break;
    case 18:
      state &= ~0x18000u;
      if (v) state |= 0x8000;
      break;
    case 20: flPs2State.clear_colour = v; break;
    case 21:
      state &= ~0x3u;
      if (v == 2) state |= 0x2;
      break;
    case 22:
      memcpy(flMATRIX[fl_slot_view].e, at<float>(v), 64);
      matrices_changed();
      break;
    case 23:
      memcpy(flMATRIX[fl_slot_projection].e, at<float>(v), 64);
      matrices_changed();
      // Both products take the viewport matrices as they stand now, so a viewport set with code 24
      // beforehand is the one they include.
      flmatMul(flPS2VIEWPROJ.e, flMATRIX[fl_slot_projection].e, flMATRIX[fl_slot_viewport].e);
      flmatMul(flACRVIEWPROJ.e, flMATRIX[fl_slot_projection].e, flACRVIEWPORT.e);
      break;
    case 24: {
      const FL_VIEWPORT* vp = at<FL_VIEWPORT>(v);
      flmatrMakeViewport(fl_slot_viewport, vp->x, vp->y, vp->width, vp->height, vp->zmin, vp->zmax);
      matrices_changed();
      break;
    }
    case 92: state = v | (state & 0x00FFFFFFu); break;
    case 93: op = (op & 0xFFFFFF00u) | v; break;
    case 95: flAlphaRefValue = v; break;
    case 96: set_bit(state, 0x4000, v != 0); break;
    case 97: set_bit(op, 0x10000, v == 0x10000); break;
    case 98:
      op &= ~0x60000u;
      if (v == 0x20000) op |= 0x20000;
      break;
    case 100: set_bit(state, 0x20000, v != 0); break;
    case 101: flFadeColor = v; break;
    case 103: {
      uint32_t test;
      // The mode and the register value change as a pair: a mode without a test value leaves both
      // as they were.
      if (v != flPs2ZOpe.mode && port_gs_ztest_value(v, &test)) {
        flPs2ZOpe.mode = v;
        port_gs_test = test;
      }
      break;
    }
    default:
      if (code >= 25 && code <= 56) {
        // Codes 25 to 56 are slots 0 to 31: code 30 is slot 5, flag bit 0x20. A zero address
        // clears the flag and leaves the old matrix in place.
        uint32_t n = code - 25;
        if (v) {
          memcpy(flMATRIX[n].e, at<float>(v), 64);
          flMATRIXFLAG |= 1u << n;
        } else {
          flMATRIXFLAG &= ~(1u << n);
        }
      } else if (code >= 57 && code <= 88) {
        memcpy(&flMATERIAL[code - 57], at<FL_MATERIAL>(v), sizeof(FL_MATERIAL));
      } else if (code >= 89 && code <= 91) {
        FL_LIGHT& light = flLIGHT[code - 89];
        memcpy(&light, at<FL_LIGHT>(v), sizeof(FL_LIGHT));
        // Normalises the stored copy, leaving the caller's record untouched.
        flvecNormalize(light.direction);
      }
      break;
  }
  return 1;
}

uint32_t flGetRenderState(uint32_t code) {
  uint32_t state = flSystemRenderState;
  switch (code) {
    case 1:
      if ((state & 0x380) == 0x80) return 2;
      if ((state & 0x380) == 0x100) return 1;
      return 0;
    case 4:
    case 5:
    case 6:
    case 7:
      return flTextureStage[code - 4];
    case 20: return flPs2State.clear_colour;
    // Setting 1 stores no bits, so empty bits read back as 1.
    case 21: return (state & 3) ? state & 3 : 1;
    case 22: return port_data_addr_flMATRIX + 64u * fl_slot_view;
    case 23: return port_data_addr_flMATRIX + 64u * fl_slot_projection;
    case 24: return port_data_addr_flACRVIEWPORT;
  }
  if (code >= 25 && code <= 56) return port_data_addr_flMATRIX + 64u * (code - 25);
  if (code >= 57 && code <= 88) return port_data_addr_flMATERIAL + static_cast<uint32_t>(sizeof(FL_MATERIAL)) * (code - 57);
  return 0;
}

void begin_render() {
  flBeginRender();
  // The low byte of the operation word is 50 inside the bracket; end_render puts it to 1 before
  // the frame ends, so the two calls belong in pairs.
  flSetRenderState(93, 50);
  flSetRenderState(97, 0);
}

void end_render() {
  flSetRenderState(93, 1);
  flEndRender();
}

void set_shader_status(int32_t flags) {
  flSetRenderState(100, 1);
  flSetRenderState(21, (flags & 1) ? 1 : 2);
  flSetRenderState(96, (flags >> 1) & 1);
  flSetRenderState(18, (flags & 6) == 6 && fog_w[0] ? 0x8000 : 0);
  // This must follow the plain code 18 call, which it overrides: flags 3 first gives 0 there, then
  // 0x8000 and code 12 on when the scissor flag is set.
  if ((flags & 3) == 3 && AR_scissor_flag) {
    flSetRenderState(18, 0x8000);
    flSetRenderState(12, 1);
  } else {
    flSetRenderState(12, 0);
  }
}

uint32_t flClear(uint32_t mode, uint32_t colour) {
  port_frame_clear();
  if (port_gpu_active()) {
    port_gpu_clear(mode, colour);
    return 0;
  }
  // Swaps red and blue and forces full alpha: 0x00112233 fills with 0xFF332211. Mode 1 clears
  // colour and depth, mode 0 depth alone.
  if (mode == 1) port_framebuffer_fill(0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
  if (mode == 0 || mode == 1) port_zbuffer_clear();
  return 0;
}

}  // extern "C"
