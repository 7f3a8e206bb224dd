#version 410 core
// hal_vs: frame pixels to clip space, everything else passed on; the per-primitive data goes
// flat. Frame row 0 is GL's row 0 of the render target, so GL's window coordinates are frame
// pixels and its tie rule keeps the top and left edges, as the console does.
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 uvq;
layout(location = 2) in vec4 col;
layout(location = 3) in vec4 fog;
layout(location = 4) in vec4 sx;
layout(location = 5) in vec4 sy;
layout(location = 6) in vec4 ta;
layout(location = 7) in vec4 tb;
layout(location = 8) in vec4 tq;
layout(location = 9) in vec4 c0;
layout(location = 10) in vec4 c1;
layout(location = 11) in vec4 c2;
layout(location = 12) in vec4 zz;
layout(std140) uniform VU { float inv_w; float inv_h; float p0; float p1; };
out vec3 f_uvq;
out vec4 f_col;
out float f_fog;
out float f_z;
flat out vec4 f_sx, f_sy, f_ta, f_tb, f_tq, f_c0, f_c1, f_c2, f_zz;
void main() {
  precise float x = pos.x * 2.0 * inv_w - 1.0;
  precise float y = pos.y * 2.0 * inv_h - 1.0;
  gl_Position = vec4(x, y, pos.z, 1.0);
  f_uvq = uvq;
  f_col = col;
  f_fog = fog.x;
  f_z = pos.z;
  f_sx = sx; f_sy = sy; f_ta = ta; f_tb = tb; f_tq = tq;
  f_c0 = c0; f_c1 = c1; f_c2 = c2; f_zz = zz;
}
