#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// The preference file's text in the INI dialect QSettings writes, so that the
// files earlier versions wrote through QSettings read the same. QSettings is
// not used for the file itself: it decodes every value of a file as it reads
// it, serialized objects ("@Variant(…)") included, and the lengths inside such
// a value, which a hand edit can set to anything, decide how much memory the
// decoding reserves. Here a value is only ever text and nothing is decoded.

// One value as stored: its text, or nothing when it is not one text (a list,
// or a serialized form: a value starting with a single "@", except
// "@String(…)", which holds plain text).
using IniValue = std::optional<QString>;

// The values of the general section (lines before any section and under
// "[General]") by key; other sections are skipped. A key that appears twice
// keeps its last value. Keys are taken as written, without unescaping.
QHash<QString, IniValue> readIniGeneralSection(const QByteArray& fileText);

// A general section holding these keys and texts in this order, written as
// QSettings writes them, so that QSettings and readIniGeneralSection read each
// text back as it was.
QByteArray writeIniGeneralSection(const std::vector<std::pair<QString, QString>>& values);

} // namespace velmora
