// Encoding one GIF image with giflib into memory. giflib writes a file from its
// start, so the frame is written as a file of its own and the bytes before
// its image descriptor (the header and the screen descriptor) and after its
// data (the trailer) are left out. giflib keeps no state outside its handle,
// so threads may encode frames at the same time, each with its own handle.
#include "recorder/gif_image.h"

#include <gif_lib.h>

namespace {

int appendBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// A giflib handle writing into bytes, closed (its trailer written) on every way out.
class MemoryGif {
public:
    explicit MemoryGif(std::vector<std::uint8_t>& bytes) : gif_(EGifOpen(&bytes, appendBytes, &error_)) {}
    ~MemoryGif()
    {
        int ignored = 0;
        if (gif_ != nullptr) EGifCloseFile(gif_, &ignored);
    }
    MemoryGif(const MemoryGif&) = delete;
    MemoryGif& operator=(const MemoryGif&) = delete;

    GifFileType* handle() const { return gif_; }
    // Closes the handle now, writing the trailer; false when that failed.
    bool close()
    {
        int error = 0;
        const bool closed = EGifCloseFile(gif_, &error) != GIF_ERROR;
        gif_ = nullptr;
        return closed;
    }
    int openError() const { return error_; }

private:
    int error_ = 0;
    GifFileType* gif_;
};

}  // namespace

int encodeGifImage(std::span<const std::uint8_t> pixels, int width, int height, const win16::SystemColours& colours,
                   std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    MemoryGif memory(bytes);
    GifFileType* gif = memory.handle();
    if (gif == nullptr) return memory.openError();
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_ERROR) return gif->Error;
    const std::size_t imageStart = bytes.size();

    // Each frame carries the system palette of its own moment: the palette
    // animation changes colours without touching a pixel.
    GifColorType map[256];
    for (std::size_t index = 0; index < 256; ++index) {
        map[index] = GifColorType{colours[index].red, colours[index].green, colours[index].blue};
    }
    ColorMapObject* colourMap = GifMakeMapObject(256, map);
    if (colourMap == nullptr) return D_GIF_ERR_NOT_ENOUGH_MEM;
    const int described = EGifPutImageDesc(gif, 0, 0, width, height, false, colourMap);
    GifFreeMapObject(colourMap);
    if (described == GIF_ERROR) return gif->Error;
    // giflib takes a line as writable, though it only reads it.
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        row.assign(source, source + width);
        if (EGifPutLine(gif, row.data(), width) == GIF_ERROR) return gif->Error;
    }
    // The last line has flushed the compressed data and its block terminator;
    // what the handle writes when it closes is the file's trailer.
    const std::size_t imageEnd = bytes.size();
    if (!memory.close()) return E_GIF_ERR_CLOSE_FAILED;
    bytes.resize(imageEnd);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(imageStart));
    return 0;
}
