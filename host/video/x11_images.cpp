// The software path's two shared-memory images (see x11_images.h). They live on a connection of
// our own to SDL's X server, so their completion events never meet SDL's event pump, and a frame
// waits only for the image it reuses: the one sent two frames before.
#include "host/video/x11_images.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <stdio.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "host/video/frame_scale.h"

namespace {

struct host_x11_image {
  XImage* image;
  XShmSegmentInfo shm;
  bool busy;  // sent, and its completion not seen yet
};

// A lost completion (a server that never answers) tears a frame rather than stopping the game.
constexpr int completion_wait_ms = 250;

bool attach_failed;
int host_x11_attach_error(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}

}  // namespace

struct host_x11_images {
  Display* display;
  Window window;
  GC gc;
  Visual* visual;
  int completion;  // the completion event's type
  uint8_t order[4];
  host_x11_image image[2];
  int width, height;  // of both images
  int next;           // the image the next frame goes into
};

namespace {

void host_x11_image_free(host_x11_images* x, host_x11_image& m) {
  if (!m.image) return;
  XShmDetach(x->display, &m.shm);
  shmdt(m.shm.shmaddr);
  m.image->data = nullptr;  // not Xlib's to free
  XDestroyImage(m.image);
  m = {};
}

bool host_x11_image_make(host_x11_images* x, host_x11_image& m, int width, int height) {
  m = {};
  m.image = XShmCreateImage(x->display, x->visual, 24, ZPixmap, nullptr, &m.shm, width, height);
  if (!m.image) return false;
  m.shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m.image->bytes_per_line) * height, IPC_CREAT | 0600);
  void* at = m.shm.shmid >= 0 ? shmat(m.shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (at == reinterpret_cast<void*>(-1)) {
    if (m.shm.shmid >= 0) shmctl(m.shm.shmid, IPC_RMID, nullptr);
    XDestroyImage(m.image);
    m = {};
    return false;
  }
  m.shm.shmaddr = m.image->data = static_cast<char*>(at);
  m.shm.readOnly = False;
  // A server on another machine says it shares memory and then fails the attach.
  attach_failed = false;
  XErrorHandler previous = XSetErrorHandler(host_x11_attach_error);
  Status attached = XShmAttach(x->display, &m.shm);
  XSync(x->display, False);
  XSetErrorHandler(previous);
  shmctl(m.shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach, however the run ends
  if (!attached || attach_failed) {
    shmdt(at);
    m.image->data = nullptr;
    XDestroyImage(m.image);
    m = {};
    return false;
  }
  return true;
}

// Reads completion events until image m is free again.
void host_x11_image_wait(host_x11_images* x, const host_x11_image& m) {
  while (m.busy) {
    while (XPending(x->display) > 0) {
      XEvent event;
      XNextEvent(x->display, &event);
      if (event.type != x->completion) continue;
      ShmSeg seg = reinterpret_cast<XShmCompletionEvent*>(&event)->shmseg;
      for (host_x11_image& i : x->image)
        if (i.image && i.shm.shmseg == seg) i.busy = false;
    }
    if (!m.busy) return;
    pollfd p = {ConnectionNumber(x->display), POLLIN, 0};
    if (poll(&p, 1, completion_wait_ms) <= 0) {
      for (host_x11_image& i : x->image) i.busy = false;
      return;
    }
  }
}

}  // namespace

host_x11_images* host_x11_images_open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!display) return nullptr;
  host_x11_images* x = new host_x11_images{};
  x->display = display;
  x->window = info.info.x11.window;
  XWindowAttributes a;
  bool ok = XShmQueryExtension(display) && XGetWindowAttributes(display, x->window, &a) && a.depth == 24 &&
            (a.visual->c_class == TrueColor || a.visual->c_class == DirectColor) &&
            host_scale_order_for_masks(static_cast<uint32_t>(a.visual->red_mask),
                                       static_cast<uint32_t>(a.visual->green_mask),
                                       static_cast<uint32_t>(a.visual->blue_mask), x->order);
  if (ok) {
    x->visual = a.visual;
    XShmSegmentInfo probe = {};
    XImage* image = XShmCreateImage(display, a.visual, 24, ZPixmap, nullptr, &probe, 1, 1);
    ok = image && image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    if (image) XDestroyImage(image);
  }
  if (!ok) {
    XCloseDisplay(display);
    delete x;
    return nullptr;
  }
  x->completion = XShmGetEventBase(display) + ShmCompletion;
  x->gc = XCreateGC(display, x->window, 0, nullptr);
  return x;
}

const uint8_t* host_x11_images_order(const host_x11_images* x) { return x->order; }

bool host_x11_images_next(host_x11_images* x, int width, int height, uint8_t** pixels, ptrdiff_t* pitch) {
  if (width != x->width || height != x->height || !x->image[0].image) {
    host_x11_images_settle(x);
    for (host_x11_image& m : x->image) host_x11_image_free(x, m);
    x->width = x->height = 0;
    if (!host_x11_image_make(x, x->image[0], width, height) || !host_x11_image_make(x, x->image[1], width, height)) {
      host_x11_image_free(x, x->image[0]);
      return false;
    }
    x->width = width;
    x->height = height;
    x->next = 0;
  }
  host_x11_image& m = x->image[x->next];
  host_x11_image_wait(x, m);
  *pixels = reinterpret_cast<uint8_t*>(m.image->data);
  *pitch = m.image->bytes_per_line;
  return true;
}

void host_x11_images_show(host_x11_images* x, const SDL_Rect& picture, int window_width, int window_height,
                          bool bars) {
  if (bars) {
    // Black is 0, as SDL maps it for the window surface.
    XSetForeground(x->display, x->gc, 0);
    const int right = picture.x + picture.w, bottom = picture.y + picture.h;
    XRectangle r[4];
    int n = 0;
    auto bar = [&](int left, int top, int w, int h) {
      if (w > 0 && h > 0)
        r[n++] = {static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(w),
                  static_cast<unsigned short>(h)};
    };
    bar(0, 0, picture.x, window_height);
    bar(right, 0, window_width - right, window_height);
    bar(picture.x, 0, picture.w, picture.y);
    bar(picture.x, bottom, picture.w, window_height - bottom);
    if (n) XFillRectangles(x->display, x->window, x->gc, r, n);
  }
  host_x11_image& m = x->image[x->next];
  XShmPutImage(x->display, x->window, x->gc, m.image, 0, 0, picture.x, picture.y, picture.w, picture.h, True);
  m.busy = true;
  x->next ^= 1;
  XFlush(x->display);
}

void host_x11_images_settle(host_x11_images* x) {
  for (const host_x11_image& m : x->image) host_x11_image_wait(x, m);
}

void host_x11_images_close(host_x11_images* x) {
  host_x11_images_settle(x);
  for (host_x11_image& m : x->image) host_x11_image_free(x, m);
  XFreeGC(x->display, x->gc);
  XCloseDisplay(x->display);
  delete x;
}
