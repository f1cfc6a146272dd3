/*
 * Checks which window attribute applyTitleBarTheme writes for different registry values of the
 * user's theme. A recording function takes the place of the system call, so no real window is
 * needed. ThemeSetting puts a value in the registry, and appliedWrites then runs the code and
 * returns what was recorded.
 */
#include <optional>
#include <windows.h>

#include "test_runner.h"
#include "title_bar_theme.h"

namespace {

using velmora::host::win32::applyTitleBarTheme;
using velmora::host::win32::kDarkTitleBarAttribute;

// Key and value name must match those read in title_bar_theme.cpp, or the cases would set
// something the code never looks at.
constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";

struct AttributeWrite {
    DWORD attribute;
    BOOL value;
    bool operator==(const AttributeWrite&) const = default;
};
std::ostream& operator<<(std::ostream& out, const AttributeWrite& write) {
    return out << "attribute " << write.attribute << " = " << write.value;
}

std::vector<AttributeWrite> writes;

HRESULT WINAPI recordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    // The size is checked before the pointer is read as a BOOL; a write of another size goes
    // unrecorded and so shows up as missing.
    if (size == sizeof(BOOL)) writes.push_back({attribute, *static_cast<const BOOL*>(value)});
    return S_OK;
}

// Sets the user's light-theme value for one case and removes it afterwards.
class ThemeSetting {
public:
    ThemeSetting(DWORD type, const void* data, DWORD size) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, type, data, size);
    }
    ~ThemeSetting() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue); }
};

std::vector<AttributeWrite> appliedWrites() {
    // Cleared first, so the result holds the writes of this call alone.
    writes.clear();
    applyTitleBarTheme(nullptr, recordAttribute);
    return writes;
}

} // namespace

TEST_CASE("the title bar is dark exactly when apps use the dark theme") {
    struct Case {
        DWORD lightTheme;
        BOOL dark;
    };
    // The value 2 shows that every nonzero number counts as light, not just 1.
    for (const Case testCase : {Case{0, TRUE}, Case{1, FALSE}, Case{2, FALSE}}) {
        // Lives for one pass of the loop, so the value is deleted before the next one is set.
        const ThemeSetting setting(REG_DWORD, &testCase.lightTheme, sizeof(DWORD));
        const std::vector expected{AttributeWrite{kDarkTitleBarAttribute, testCase.dark}};
        EXPECT_EQ(appliedWrites(), expected);
    }
}

TEST_CASE("an unreadable theme setting leaves the title bar alone") {
    // The first half covers a missing value.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue);
    EXPECT_EQ(appliedWrites(), std::vector<AttributeWrite>{});

    // The second half stores the text "0", which must be rejected for its type and not be taken as
    // the number that means dark.
    const wchar_t text[] = L"0";
    const ThemeSetting textSetting(REG_SZ, text, sizeof(text));
    EXPECT_EQ(appliedWrites(), std::vector<AttributeWrite>{});
}
