/*
 * Reads the user's app theme from the registry and passes the matching dark or light flag to an
 * attribute writer, which is DwmSetWindowAttribute unless the caller supplies another.
 */
#include "title_bar_theme.h"

#include <dwmapi.h>

namespace velmora::host::win32 {
namespace {

constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";

} // namespace

void applyTitleBarTheme(HWND window, WindowAttributeWriter writeAttribute) {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    // The type filter makes a value that is not a DWORD fail like a missing one.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                                        &lightTheme, &size);
    if (status != ERROR_SUCCESS) return;
    // Only 0 means dark. The flag is a BOOL because the attribute is passed by address and size.
    const BOOL dark = lightTheme == 0;
    writeAttribute(window, kDarkTitleBarAttribute, &dark, sizeof(dark));
}

void applyTitleBarTheme(HWND window) { applyTitleBarTheme(window, DwmSetWindowAttribute); }

} // namespace velmora::host::win32
