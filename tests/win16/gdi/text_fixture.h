// A text test bench: a session on a small fake screen with one device context
// covering it, started with the font source a test asks for. Tests that hold
// pictures of the bitmap fonts fail under CI when those fonts are missing, and
// are skipped elsewhere with a word on how to install them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/picture.h"
#include "support/fake_host.h"
#include "win16/gdi/fixture.h"
#include "support/temporary_folder.h"
#include "win16/gdi/text_services.h"
#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::testing {

using test_support::FakeHost;

using test_support::TemporaryFolder;
using test_support::SavedEnvironment;
using test_support::writeBytes;

enum class FontSetting {
    Installed,       // whatever the machine has, which is the bitmap fonts when xfonts-100dpi is installed
    NoBitmaps,       // the bitmap folder is an empty folder
    DamagedBitmaps,  // the bitmap folder holds files of the right names that are no fonts
    LinkedBitmaps,   // the bitmap folder holds links to Debian's 100-dpi files
    NoFontsAtAll,    // an empty bitmap folder and a fontconfig configuration without fonts
    WideStandIn      // an empty bitmap folder and DejaVu Sans alone, far wider than Helvetica
};

// Where Debian installs fonts-dejavu-core.
inline const char* dejaVuFolder() { return "/usr/share/fonts/truetype/dejavu"; }

// Where Debian installs xfonts-100dpi.
inline const char* debianBitmapFolder() { return "/usr/share/fonts/X11/100dpi"; }

// Puts the font environment in place before the session starts, and back
// after: the bitmap folder that the session's settings name, and fontconfig's
// configuration.
class FontEnvironment {
public:
    explicit FontEnvironment(FontSetting setting) : saved_({"FONTCONFIG_FILE"})
    {
        if (setting == FontSetting::Installed) return;
        settings_.fontFolder = folder_.path();
        for (const char* stem : {"helvR08", "helvB08", "helvB12"}) {
            const std::string name = std::string(stem) + "-ISO8859-1.pcf.gz";
            if (setting == FontSetting::DamagedBitmaps) writeBytes(folder_.file(name), "not a font at all");
            if (setting == FontSetting::LinkedBitmaps) {
                std::error_code ignored;
                std::filesystem::create_symlink(std::filesystem::path(debianBitmapFolder()) / name,
                                                folder_.path() / name, ignored);
            }
        }
        if (setting == FontSetting::NoFontsAtAll) {
            writeBytes(folder_.file("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
            setenv("FONTCONFIG_FILE", folder_.file("fonts.conf").c_str(), 1);
        }
        if (setting == FontSetting::WideStandIn) {
            writeBytes(folder_.file("fonts.conf"), std::string("<?xml version=\"1.0\"?>\n<fontconfig><dir>") +
                                                       dejaVuFolder() + "</dir><cachedir>" +
                                                       folder_.file("cache") + "</cachedir></fontconfig>\n");
            setenv("FONTCONFIG_FILE", folder_.file("fonts.conf").c_str(), 1);
        }
    }
    const TemporaryFolder& folder() const { return folder_; }
    // The settings of a session on these fonts.
    const SessionSettings& settings() const { return settings_; }

private:
    SavedEnvironment saved_;
    TemporaryFolder folder_;
    SessionSettings settings_;
};

inline bool drawsWithBitmapFonts() { return detail::fontSourceKind() == gdi::text::FontSourceKind::Bitmap; }

// For a test's SetUp: the pictures and figures of these tests are those of the
// bitmap fonts.
inline void requireBitmapFonts()
{
    if (drawsWithBitmapFonts()) return;
    if (std::getenv("CI") != nullptr) {
        FAIL() << "the 100-dpi bitmap fonts are missing (xfonts-100dpi, see scripts/install-deps)";
    }
    GTEST_SKIP() << "the 100-dpi bitmap fonts are missing; install xfonts-100dpi (scripts/install-deps)";
}

class TextBench {
public:
    TextBench(FontSetting setting, int width, int height)
        : environment_(std::make_unique<FontEnvironment>(setting)), host(width, height), session(host, environment_->settings())
    {
        const RECT all{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
        dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    }
    ~TextBench() { detail::destroyWindowDC(dc); }

    std::vector<std::string> picture() const { return testing::picture(session.frame()); }
    std::uint8_t pixel(int x, int y) const { return test_support::pixelAt(session.frame(), x, y); }
    void clear(COLORREF colour = RGB(0, 0, 0))
    {
        const HBRUSH brush = CreateSolidBrush(colour);
        const RECT all{0, 0, static_cast<std::int16_t>(host.screenWidth()),
                       static_cast<std::int16_t>(host.screenHeight())};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }

    // A font by face, height and weight, deleted with the bench.
    HFONT font(const char* face, std::int16_t height, std::int16_t weight = FW_NORMAL, BYTE underline = 0,
               BYTE strikeOut = 0)
    {
        const HFONT font = CreateFont(height, 0, 0, 0, weight, 0, underline, strikeOut, ANSI_CHARSET, 0, 0, 0,
                                      VARIABLE_PITCH | FF_SWISS, face);
        fonts_.push_back(font);
        return font;
    }
    void deleteFonts()
    {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (HFONT font : fonts_) DeleteObject(font);
        fonts_.clear();
    }

private:
    // First, so the environment is in place before the session starts and put
    // back only after it has ended.
    std::unique_ptr<FontEnvironment> environment_;

public:
    FakeHost host;
    Session session;
    HDC dc = 0;

private:
    std::vector<HFONT> fonts_;
};

// The bench as a GoogleTest fixture on the installed fonts, white text on
// black in transparent mode unless a test says otherwise.
template <int Width, int Height>
class BitmapTextTest : public ::testing::Test, public TextBench {
protected:
    BitmapTextTest() : TextBench(FontSetting::Installed, Width, Height) {}
    void SetUp() override
    {
        requireBitmapFonts();
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
    }
    void TearDown() override { deleteFonts(); }
};

}  // namespace win16::testing
