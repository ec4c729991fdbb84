// Our windows' names, owner process and icon, as ICCCM and EWMH have them.
#include "host/x11/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace host {
namespace {

// ANSI's 0x91 and 0x92, the single quotation marks, in Unicode.
constexpr char32_t leftQuote = 0x2018;
constexpr char32_t rightQuote = 0x2019;

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The position of the lowest set bit of a visual's colour mask, and its width.
void maskShape(unsigned long mask, int& shift, int& bits)
{
    shift = 0;
    bits = 0;
    if (mask == 0) return;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    while ((mask & 1) != 0) {
        mask >>= 1;
        ++bits;
    }
}

unsigned long channel(std::uint32_t value, unsigned long mask)
{
    int shift = 0;
    int bits = 0;
    maskShape(mask, shift, bits);
    if (bits == 0) return 0;
    const unsigned long scaled = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

}  // namespace

std::string utf8FromAnsi(std::string_view ansi)
{
    std::string out;
    for (const char byte : ansi) {
        const auto code = static_cast<unsigned char>(byte);
        appendUtf8(out, code == 0x91 ? leftQuote : code == 0x92 ? rightQuote : char32_t{code});
    }
    return out;
}

std::string latin1FromAnsi(std::string_view ansi)
{
    std::string out(ansi);
    for (char& byte : out) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == 0x91 || code == 0x92) byte = '\'';
    }
    return out;
}

WindowIdentity::WindowIdentity(Display* display, Window root, Visual* visual, int depth)
    : display_(display), root_(root), visual_(visual), depth_(depth)
{
}

WindowIdentity::~WindowIdentity()
{
    if (iconPixmap_ != None) XFreePixmap(display_, iconPixmap_);
    if (iconMask_ != None) XFreePixmap(display_, iconMask_);
}

void WindowIdentity::setIcon(std::span<const std::uint32_t> argb, int size)
{
    if (iconPixmap_ != None) XFreePixmap(display_, iconPixmap_);
    if (iconMask_ != None) XFreePixmap(display_, iconMask_);
    iconPixmap_ = None;
    iconMask_ = None;
    netIcon_.clear();
    if (size <= 0 || argb.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) return;

    netIcon_.reserve(argb.size() + 2);
    netIcon_.push_back(size);
    netIcon_.push_back(size);
    for (const std::uint32_t pixel : argb) netIcon_.push_back(static_cast<long>(pixel));

    // The older WM_HINTS icon: a pixmap of the screen's depth and a bitmap
    // that masks out the transparent pixels. Only a true-colour screen gets
    // one; the others keep _NET_WM_ICON alone.
    if (visual_->c_class != TrueColor && visual_->c_class != DirectColor) return;
    XImage* image = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(size), static_cast<unsigned>(size), 32, 0);
    if (image == nullptr) return;
    std::vector<char> data(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(size));
    image->data = data.data();
    const int maskStride = (size + 7) / 8;
    std::vector<char> mask(static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y * size + x)];
            XPutPixel(image, x, y,
                      channel((pixel >> 16) & 0xFF, visual_->red_mask) | channel((pixel >> 8) & 0xFF, visual_->green_mask) |
                          channel(pixel & 0xFF, visual_->blue_mask));
            // X bitmaps hold the leftmost pixel in the lowest bit.
            if ((pixel >> 24) != 0) mask[static_cast<std::size_t>(y * maskStride + x / 8)] |= static_cast<char>(1 << (x % 8));
        }
    }
    iconPixmap_ = XCreatePixmap(display_, root_, static_cast<unsigned>(size), static_cast<unsigned>(size),
                                static_cast<unsigned>(depth_));
    GC gc = XCreateGC(display_, iconPixmap_, 0, nullptr);
    XPutImage(display_, iconPixmap_, gc, image, 0, 0, 0, 0, static_cast<unsigned>(size), static_cast<unsigned>(size));
    XFreeGC(display_, gc);
    image->data = nullptr;
    XDestroyImage(image);
    iconMask_ = XCreateBitmapFromData(display_, root_, mask.data(), static_cast<unsigned>(size),
                                      static_cast<unsigned>(size));
}

void WindowIdentity::describe(Window window)
{
    XClassHint classHint{};
    classHint.res_name = const_cast<char*>("gyrelles");
    classHint.res_class = const_cast<char*>("Gyrelles");
    XSetClassHint(display_, window, &classHint);

    // _NET_WM_PID means something only together with the machine it runs on.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        char* list[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(list, 1, &machine) != 0) {
            XSetWMClientMachine(display_, window, &machine);
            XFree(machine.value);
        }
        const long pid = static_cast<long>(getpid());
        XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }

    // Input: the window takes the keyboard when the window manager offers it.
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    if (iconPixmap_ != None) {
        hints.flags |= IconPixmapHint | IconMaskHint;
        hints.icon_pixmap = iconPixmap_;
        hints.icon_mask = iconMask_;
    }
    XSetWMHints(display_, window, &hints);
    if (!netIcon_.empty()) {
        XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(netIcon_.data()),
                        static_cast<int>(netIcon_.size()));
    }
}

void WindowIdentity::name(Window window, std::string_view ansiTitle)
{
    const std::string latin1 = latin1FromAnsi(ansiTitle);
    const std::string utf8 = utf8FromAnsi(ansiTitle);
    // WM_NAME and WM_ICON_NAME are STRING, which is ISO 8859-1.
    XChangeProperty(display_, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    XChangeProperty(display_, window, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    const Atom utf8String = XInternAtom(display_, "UTF8_STRING", False);
    for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(display_, window, XInternAtom(display_, property, False), utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    }
}

}  // namespace host
