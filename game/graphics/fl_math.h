// The graphics library's vector, matrix and angle math. Matrices are 16 f32 row by row with points
// as rows on the left (p' = p x M); every float step follows the console float rules.
#pragma once
#include <stdint.h>

// One 4x4 matrix; element k is row k / 4, column k % 4.
struct FL_MATRIX {
  // With points on the left, a translation sits in elements 12 to 14.
  float e[16];
};
// The copies and clears in fl_math.cpp use a literal 64 bytes.
static_assert(sizeof(FL_MATRIX) == 64);

// Valid slot numbers are 0 to 34; the three named slots below are the last ones.
constexpr int32_t fl_matrix_slots = 35;
constexpr int32_t fl_slot_projection = 32;
constexpr int32_t fl_slot_view = 33;
constexpr int32_t fl_slot_viewport = 34;

extern "C" {

int32_t flmatInit(float* m);
int32_t flmatInit33(float* m);
int32_t flmatCopy(float* dst, const float* src);
int32_t flmatrLoad(float* dst, int32_t slot);
int32_t flmatSetTrans(float* m, float x, float y, float z);
int32_t flmatMakeTrans(float* m, float x, float y, float z);
int32_t flmatMakeScale(float* m, float sx, float sy, float sz);
int32_t flmatMakeScale33(float* m, float sx, float sy, float sz);
int32_t flmatTranspose(float* m);
// Points meet a first, then b. dst may be either operand.
int32_t flmatMul(float* dst, const float* a, const float* b);
int32_t flmatMul33(float* dst, const float* a, const float* b);
// Computes m = n x m, so n acts on points before the old m.
int32_t flmatMul33_2(float* m, const float* n);
int32_t flmatScaleFactor33(float* m, float sx, float sy, float sz);
int32_t flmatRotX33(float* m, float angle);
int32_t flmatRotY33(float* m, float angle);
int32_t flmatRotZ33(float* m, float angle);
int32_t flmatRotXYZ33(float* m, float rx, float ry, float rz);
int32_t flmatSetXYZ33(float* m, float rx, float ry, float rz);
int32_t flmatMakeLookAt(float* m, const float* eye, const float* target, const float* up);
// far comes before near in the arguments, and fovy is in radians.
int32_t flmatMakeProjection(float* m, float far, float near, float fovy, float aspect);
int32_t flmatrMakeProjection(int32_t slot, float far, float near, float fovy, float aspect);
// Besides m, this replaces flACRVIEWPORT, the clip viewport and the flViewport values;
// flmatrMakeViewport also refreshes the products built from them.
int32_t flmatMakeViewport(float* m, int32_t x, int32_t y, int32_t width, int32_t height, float zmin, float zmax);
int32_t flmatrMakeViewport(int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height, float zmin, float zmax);
int32_t flmatMakeClipViewport(int32_t x, int32_t y, int32_t width, int32_t height, float zmin, float zmax);
int32_t flPS2MakeClipProjection(const float* projection);

int32_t flvecApplyMat(float* dst, const float* src, const float* m);
int32_t flvecApplyMat33(float* dst, const float* src, const float* m);
// Reads three floats but writes four, so dst needs room for x, y, z and the undivided w.
int32_t flvecApplyMatTrans(float* dst, const float* src, const float* m);
float flvecInnerProduct(const float* a, const float* b);
float* flvecOuterProduct(float* dst, const float* a, const float* b);
int32_t flvecNormalize(float* v);
// Runs a point through slot 0, the view slot and flACRVIEWPROJ; dst needs four floats here too.
int32_t flvecrRotTransPers(float* dst, const float* src);

float flSin(float x);
float flCos(float x);
float flTan(float x);
float flArcTan(float x);
float flPow(float x, float y);
int32_t flSinCos(float x, float* s, float* c);
// A negative x gives the bit pattern 0x7FC00000, which the console rules treat as an ordinary
// large number, so callers cannot rely on a NaN test.
float flSqrt(float x);
float flSinDirect(float x);
// Angles here are integers with 0x10000 to the turn, unlike the radians of flSin.
int32_t aaSin(int32_t angle);
int32_t aaCos(int32_t angle);
// A negative n returns 0.
uint32_t VorqPow(uint32_t a, int32_t n);
float flRoundOff(float x);

}  // extern "C"
