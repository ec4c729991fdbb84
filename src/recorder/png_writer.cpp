// The 8-bit indexed PNG writer over libpng.
#include "recorder/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// Turns a frame and its palette into PNG data on an output's stream and completes the output only
// once the encoding has succeeded. The frame is checked against its pixel count first, since the
// encoder reads rows by offset alone. A libpng error travels as text in this struct, out through a
// jump, and becomes the returned message, with the output discarded.
struct PngFailure {
    char message[200];
};

// libpng requires that its error handler not return, so this ends in a jump to the setjmp in
// encode.
void reportPngError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    // The text is copied before the jump, which abandons the stack frames below encode; anything
    // past 199 characters is cut.
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// Only plain data lives in this function, because libpng leaves it by longjmp
// on an error and no destructor would run.
bool encode(std::FILE* stream, const win16::FrameView& frame, const win16::SystemColours& colours,
            PngSignature signature, PngFailure& failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, reportPngError, ignorePngWarning);
    if (png == nullptr) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    if (signature == PngSignature::Written) png_set_sig_bytes(png, 8);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (std::size_t index = 0; index < colours.size(); ++index) {
        palette[index] = png_color{colours[index].red, colours[index].green, colours[index].blue};
    }
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int row = 0; row < frame.height; ++row) {
        png_write_row(png, frame.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool frameMatchesItsPixels(const win16::FrameView& frame)
{
    // The signs are tested first, as a negative size would turn huge in the casts. A 320 x 200
    // frame needs exactly 64000 pixels.
    return frame.width > 0 && frame.height > 0 &&
           frame.pixels.size() == static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
}

std::string mismatchedFrame(const std::filesystem::path& path)
{
    return "cannot write " + path.string() + ": the frame's size does not match its pixels";
}

}  // namespace

std::string writePngSignature(base::OutputFile& file)
{
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (std::fwrite(signature, 1, sizeof signature, file.stream()) != sizeof signature ||
        std::fflush(file.stream()) != 0) {
        const int error = errno != 0 ? errno : EIO;
        file.discard();
        return "cannot write " + file.path().string() + ": " + std::strerror(error);
    }
    return {};
}

std::string writePng(base::OutputFile& file, const win16::FrameView& frame, const win16::SystemColours& colours,
                     PngSignature signature)
{
    PngFailure failure{};
    if (!frameMatchesItsPixels(frame)) {
        file.discard();
        return mismatchedFrame(file.path());
    }
    errno = 0;
    if (!encode(file.stream(), frame, colours, signature, failure)) {
        // libpng says only "Write Error"; the system says why.
        const int error = errno;
        file.discard();
        return "cannot write " + file.path().string() + ": " + (error != 0 ? std::strerror(error) : failure.message);
    }
    if (!file.commit()) return file.error();
    return {};
}

std::string writePng(const std::filesystem::path& path, const win16::FrameView& frame,
                     const win16::SystemColours& colours)
{
    // Checked before opening, so a mismatched frame never opens the output.
    if (!frameMatchesItsPixels(frame)) return mismatchedFrame(path);
    base::OutputFile file(path);
    if (!file.open()) return file.error();
    return writePng(file, frame, colours);
}
