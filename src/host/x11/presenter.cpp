// Image memory for presenting: a shared-memory segment the server reads
// directly, or client memory copied through the connection. A failed trial
// attach (a remote display, a server without access to our segments) turns
// shared memory off for the rest of the run.
#include "host/x11/presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "host/x11/errors.h"

namespace host {

// Keeps one image of the last frame and draws rectangles of it. A conversion first waits for any
// shared-memory put still being read, remakes the image if the frame's size changed, rebuilds the
// pixel tables if the colours changed, and only then writes pixels. Presenting adds a put of the
// whole frame and a flush, while repainting and copying reuse the converted pixels. The
// putInFlight_ flag says that the server may still be reading the segment, so new code that writes
// pixels must call finish first.
std::optional<PixelFormat> Presenter::formatOf(Display* display, Visual* visual, int depth, std::string& why)
{
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) {
        why = "the display offers no TrueColor visual";
        return std::nullopt;
    }
    int bitsPerPixel = 0;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    for (int i = 0; i < count; ++i) {
        // Depth and storage size differ: pixels of depth 24 commonly take 32 bits. A depth the
        // server does not list leaves 0 here and is refused below.
        if (formats[i].depth == depth) bitsPerPixel = formats[i].bits_per_pixel;
    }
    if (formats != nullptr) XFree(formats);
    if (bitsPerPixel != 16 && bitsPerPixel != 32) {
        why = "the display's depth of " + std::to_string(depth) + " bits is not supported";
        return std::nullopt;
    }
    PixelFormat format;
    format.redMask = visual->red_mask;
    format.greenMask = visual->green_mask;
    format.blueMask = visual->blue_mask;
    // Masks of 0xFF0000, 0xFF00 and 0xFF leave 0xFF000000 for alpha.
    if (depth == 32) format.alphaMask = 0xFFFFFFFFul & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
    format.bitsPerPixel = bitsPerPixel;
    format.byteOrder =
        ImageByteOrder(display) == LSBFirst ? ByteOrder::LeastSignificantFirst : ByteOrder::MostSignificantFirst;
    return format;
}

Presenter::Presenter(Display* display, Drawable target, Visual* visual, int depth, const PixelFormat& format,
                     SharedMemoryUse use)
    : display_(display),
      target_(target),
      visual_(visual),
      depth_(depth),
      format_(format),
      gc_(XCreateGC(display, target, 0, nullptr)),
      path_(use == SharedMemoryUse::WhenOffered && XShmQueryExtension(display) ? PresentPath::SharedMemory
                                                                               : PresentPath::Plain)
{
}

Presenter::~Presenter()
{
    // The display must still be open here, since the image and the GC are given back through it.
    finish();
    dropImage();
    XFreeGC(display_, gc_);
}

void Presenter::present(const win16::FrameView& frame, const win16::SystemColours& colours)
{
    if (frame.width <= 0 || frame.height <= 0) return;
    convert(frame, colours);
    if (image_ == nullptr) return;
    put(target_, 0, 0, frame.width, frame.height, 0, 0);
    XFlush(display_);
}

void Presenter::convert(const win16::FrameView& frame, const win16::SystemColours& colours)
{
    if (frame.width <= 0 || frame.height <= 0) return;
    // Comes before the size check because both a new conversion and makeImage would disturb pixels
    // the server may still be reading.
    finish();
    if (image_ == nullptr || image_->width != frame.width || image_->height != frame.height) {
        makeImage(frame.width, frame.height);
        if (image_ == nullptr) return;
        // A new image can lie at the old one's address, so the converter must be told that its
        // remembered runs no longer count.
        imageHolds_ = ImageHolds::Anything;
    }
    // The flag matters for the first frame: converterColours_ starts zeroed, so an all-black
    // palette would compare equal and the converter would be left without its tables.
    if (!converterValid_ || std::memcmp(&converterColours_, &colours, sizeof colours) != 0) {
        converter_.setColours(colours, format_);
        converterColours_ = colours;
        converterValid_ = true;
    }
    // Nothing but the conversion writes the image: the server only reads a
    // shared segment, and XPutImage copies from ours.
    converter_.convert(frame, reinterpret_cast<std::uint8_t*>(image_->data),
                       static_cast<std::size_t>(image_->bytes_per_line), imageHolds_);
    imageHolds_ = ImageHolds::LastConversion;
}

void Presenter::repaint(int x, int y, int width, int height)
{
    copy(target_, x, y, width, height, 0, 0);
    XFlush(display_);
}

void Presenter::copy(Drawable target, int x, int y, int width, int height, int targetX, int targetY)
{
    if (image_ == nullptr) return;
    // The far edges are taken before x and y are clamped, or the rectangle would grow. With x =
    // -10 and width = 50, right is 40 and x becomes 0, so 40 columns are sent; with targetX = -10
    // they start at column 10 of the target.
    const int right = std::min(x + width, image_->width);
    const int bottom = std::min(y + height, image_->height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Also keeps negative sizes from put, whose casts to unsigned would make them huge.
    if (right <= x || bottom <= y) return;
    put(target, x, y, right - x, bottom - y, x - targetX, y - targetY);
}

void Presenter::finish()
{
    // XSync returns once the server has handled every request before it, the
    // shared-memory put included; the plain put copied the pixels already.
    if (putInFlight_) XSync(display_, False);
    putInFlight_ = false;
}

void Presenter::put(Drawable target, int x, int y, int width, int height, int targetX, int targetY)
{
    if (path_ == PresentPath::SharedMemory) {
        // The final False asks for no completion event, which is why finish has to use XSync.
        XShmPutImage(display_, target, gc_, image_, x, y, targetX, targetY, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), False);
        putInFlight_ = true;
    } else {
        XPutImage(display_, target, gc_, image_, x, y, targetX, targetY, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    }
}

void Presenter::makeImage(int width, int height)
{
    // The old image goes first because its successor reuses segment_ or plainPixels_.
    dropImage();
    if (path_ == PresentPath::SharedMemory && makeSharedImage(width, height)) return;
    path_ = PresentPath::Plain;
    makePlainImage(width, height);
}

bool Presenter::makeSharedImage(int width, int height)
{
    // Created without pixels, because the segment's size depends on the bytes_per_line that Xlib
    // works out here.
    image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                             static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image_ == nullptr) return false;
    const auto size = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height);
    segment_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    void* address = shmat(segment_.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        // A System V segment outlives its process unless removed, so a failure after shmget must
        // mark it.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    segment_.shmaddr = static_cast<char*>(address);
    segment_.readOnly = True;
    image_->data = segment_.shmaddr;
    bool attached = false;
    {
        // XShmAttach only queues the request; a refusal arrives later as an X error, which the
        // trap picks up. The outcome is needed before the removal below, since some systems refuse
        // new attaches to a marked segment.
        ErrorTrap trap(display_);
        attached = XShmAttach(display_, &segment_) && !trap.failed();
    }
    // Marked for removal now, the segment goes away with the last detach, even
    // when this process is killed.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        return false;
    }
    segmentAttached_ = true;
    return true;
}

void Presenter::makePlainImage(int width, int height)
{
    const int pad = format_.bitsPerPixel;
    // Padding to one pixel's size adds no gap between rows: 101 pixels of 16 bits give 202 bytes.
    const int bytesPerLine = ((width * format_.bitsPerPixel + pad - 1) / pad) * (pad / 8);
    // The extra word makes up for the division rounding down: three rows of 202 bytes are 606,
    // which gives 151 + 1 words, or 608 bytes.
    plainPixels_.assign(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height) / 4 + 1, 0);
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                          reinterpret_cast<char*>(plainPixels_.data()), static_cast<unsigned>(width),
                          static_cast<unsigned>(height), format_.bitsPerPixel, bytesPerLine);
}

void Presenter::dropImage()
{
    if (image_ == nullptr) return;
    if (segmentAttached_) {
        XShmDetach(display_, &segment_);
        // Waits until the server has handled the detach and the puts queued before it, and only
        // then unmaps our side.
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        segmentAttached_ = false;
    }
    // The pixels are ours (the segment or the vector), not Xlib's to free.
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
}

}  // namespace host
