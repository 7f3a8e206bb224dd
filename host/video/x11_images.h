// The software path's frames on X11 through two shared-memory images of our own: a frame is
// scaled into one while the X server still copies the other out of the last, where SDL's window
// surface waits for the server after every push.
#pragma once
#include <SDL.h>
#include <stddef.h>
#include <stdint.h>

struct host_x11_images;

// For a window on an X server that shares memory with us, whose visual is 24 bits of whole-byte
// channels (TrueColor or DirectColor, as SDL's window surface takes) kept in 32-bit
// little-endian pixels: the images' own connection to that server. Null otherwise,
// with nothing kept.
host_x11_images* host_x11_images_open(SDL_Window* window);
// The pixels' channel order, as host_scale_order_for_masks gives it.
const uint8_t* host_x11_images_order(const host_x11_images* x);
// The image the next frame goes into, width x height pixels, once the server has read it: its
// first pixel and its pitch. False when an image of that size cannot be made.
bool host_x11_images_next(host_x11_images* x, int width, int height, uint8_t** pixels, ptrdiff_t* pitch);
// Sends the image last given by host_x11_images_next to the window at picture's corner, without
// waiting; with bars set, the rest of the window_width x window_height window is cleared black.
void host_x11_images_show(host_x11_images* x, const SDL_Rect& picture, int window_width, int window_height,
                          bool bars);
// Returns once the server has read every image sent.
void host_x11_images_settle(host_x11_images* x);
// Settles, then frees the images and closes the connection.
void host_x11_images_close(host_x11_images* x);
