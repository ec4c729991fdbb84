// Puts 8-bit frames on X drawables: converts them through the pixel table
// into an image in the server's format and sends it, or parts of it, through
// shared memory when the server can read ours, else with plain XPutImage. It
// does not decide when to present; the host rate-limits.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/x11/pixels.h"
#include "win16/host.h"

namespace host {

enum class SharedMemoryUse { WhenOffered, Never };
enum class PresentPath { SharedMemory, Plain };

class Presenter {
public:
    // The pixel format of a visual, or an explanation of why we cannot draw with
    // it (only TrueColor and DirectColor visuals of 16 or 32 bits per pixel).
    static std::optional<PixelFormat> formatOf(Display* display, Visual* visual, int depth, std::string& why);

    Presenter(Display* display, Drawable target, Visual* visual, int depth, const PixelFormat& format,
              SharedMemoryUse use);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Converts the frame and sends it; returns once the request is on its way.
    void present(const win16::FrameView& frame, const win16::SystemColours& colours);

    // Sends part of the last frame again, as it was converted, after an Expose.
    void repaint(int x, int y, int width, int height);

    // The two halves of a present, for a host that shows parts of the frame
    // in windows of their own: convert the whole frame, then copy the frame's
    // rectangle at (x, y) into a drawable of the same screen and depth, whose
    // origin lies at (targetX, targetY) of the frame. Parts outside the frame
    // are left alone; the caller flushes.
    void convert(const win16::FrameView& frame, const win16::SystemColours& colours);
    void copy(Drawable target, int x, int y, int width, int height, int targetX, int targetY);

    // The drawable that present and repaint put the frame in from now on, one
    // of the same screen and depth, such as a window made in place of a lost one.
    void setTarget(Drawable target) { target_ = target; }

    // Waits until the server has read the image, so it may be written again.
    void finish();

    PresentPath path() const { return path_; }

private:
    void makeImage(int width, int height);
    bool makeSharedImage(int width, int height);
    void makePlainImage(int width, int height);
    void dropImage();
    void put(Drawable target, int x, int y, int width, int height, int targetX, int targetY);

    Display* display_;
    Drawable target_;
    Visual* visual_;
    int depth_;
    PixelFormat format_;
    GC gc_;
    PresentPath path_;

    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool segmentAttached_ = false;
    std::vector<std::uint32_t> plainPixels_;
    bool putInFlight_ = false;

    PixelConverter converter_;
    ImageHolds imageHolds_ = ImageHolds::Anything;
    win16::SystemColours converterColours_{};
    bool converterValid_ = false;
};

}  // namespace host
