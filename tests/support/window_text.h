// What a window or a dialog's control shows of itself, as a string, however
// long, for checks.
#pragma once

#include <cstdint>
#include <string>

#include "win16/windows.h"

namespace test_support {

inline std::string windowText(win16::HWND window)
{
    std::string text(static_cast<std::size_t>(win16::GetWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        win16::GetWindowText(window, text.data(), static_cast<std::int16_t>(text.size()))));
    return text;
}

inline std::string itemText(win16::HWND dialog, std::int16_t id)
{
    std::string text(static_cast<std::size_t>(win16::GetWindowTextLength(win16::GetDlgItem(dialog, id))) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        win16::GetDlgItemText(dialog, id, text.data(), static_cast<std::int16_t>(text.size()))));
    return text;
}

}  // namespace test_support
