#include "core/ini_text.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>

namespace velmora {

namespace {

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int octalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

struct Line {
    QByteArrayView text;
    qsizetype equals = -1; // of the first "=" outside quotes, within `text`
};

// The next line from `pos`, which moves past it. A line ends at a line break
// or ";" outside quotes; a backslash takes the character after it, so a
// break after one continues the line; a ";" that starts a line starts a
// comment running to the break.
std::optional<Line> nextLine(QByteArrayView data, qsizetype& pos) {
    qsizetype start = pos;
    while (start < data.size() && isLineSpace(data[start])) ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    for (; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '=') {
            if (!inQuotes && equals == -1) equals = i;
        } else if (c == '\n' || c == '\r') {
            if (!inQuotes) break;
        } else if (c == '\\') {
            if (i + 1 < data.size()) {
                const char next = data[++i];
                // "\r\n" and "\n\r" are one break.
                if (i + 1 < data.size() &&
                    ((next == '\n' && data[i + 1] == '\r') || (next == '\r' && data[i + 1] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start) {
                while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < data.size() && isLineSpace(data[i])) ++i;
                start = i--;
            } else if (!inQuotes) {
                break;
            }
        }
    }
    pos = i;
    if (i == start) return std::nullopt;
    return Line{data.sliced(start, i - start), equals == -1 ? -1 : equals - start};
}

void chopTrailingBlanks(QString& text, qsizetype limit) {
    while (text.size() > limit && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t'))) text.chop(1);
}

// The texts of a value: quotes removed, escapes decoded, and split at the
// commas outside quotes when there are any (then it is a list).
struct ValueTexts {
    QStringList parts;
    bool isList = false;
};

// Characters written as a backslash and a letter.
constexpr std::pair<char, char> kNamedEscapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'},
                                                   {'t', '\t'}, {'v', '\v'}, {'"', '"'},  {'\\', '\\'}};

// The character a backslash and `letter` stand for, when `letter` names one.
std::optional<char> namedEscape(char letter) {
    // Read, though never written.
    if (letter == '?' || letter == '\'') return letter;
    for (const auto& [name, character] : kNamedEscapes) {
        if (letter == name) return character;
    }
    return std::nullopt;
}

std::optional<char> escapeLetter(char16_t c) {
    for (const auto& [name, character] : kNamedEscapes) {
        if (c == char16_t(character)) return name;
    }
    return std::nullopt;
}

ValueTexts unescapeValue(QByteArrayView raw) {
    ValueTexts result;
    QString current;
    // One decoder for the whole value: a character may straddle an escape,
    // and a byte order mark is dropped only where the value's bytes begin.
    QStringDecoder toText(QStringDecoder::Utf8);
    bool inQuotes = false;
    bool currentQuoted = false;
    // Blanks before this position were written escaped or quoted and stay.
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    // A numeric escape takes every digit that follows; the value wraps at 16 bits.
    const auto appendNumericEscape = [&](char16_t value, int base, int (*digit)(char)) {
        for (int d; i < raw.size() && (d = digit(raw[i])) != -1; ++i) value = char16_t(value * base + d);
        current += QChar(value);
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == raw.size()) {
                chopLimit = current.size(); // a backslash at the end keeps the blanks before it
                break;
            }
            const char escaped = raw[i++];
            if (const std::optional<char> character = namedEscape(escaped)) {
                current += QLatin1Char(*character);
            } else if (escaped == 'x') {
                if (i < raw.size() && hexValue(raw[i]) != -1) appendNumericEscape(0, 16, hexValue);
            } else if (octalValue(escaped) != -1) {
                appendNumericEscape(char16_t(octalValue(escaped)), 8, octalValue);
            } else if ((escaped == '\n' || escaped == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') &&
                       raw[i] != escaped) {
                ++i; // a continued line's two-character break
            }        // any other escaped character is dropped
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!currentQuoted) chopTrailingBlanks(current, chopLimit);
            result.isList = true;
            result.parts.append(std::exchange(current, QString()));
            currentQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype end = i + 1;
            while (end < raw.size() && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',') ++end;
            current += QString(toText(raw.sliced(i, end - i)));
            i = end;
        }
    }
    if (!currentQuoted) chopTrailingBlanks(current, chopLimit);
    result.parts.append(current);
    return result;
}

// A single "@" starts a serialized form; "@@" stands for a text starting with "@".
IniValue storedText(const ValueTexts& value) {
    if (value.isList) return std::nullopt;
    const QString& text = value.parts.front();
    if (!text.startsWith(QLatin1Char('@'))) return text;
    if (text.startsWith(QLatin1String("@@"))) return text.mid(1);
    if (text.startsWith(QLatin1String("@String(")) && text.endsWith(QLatin1Char(')')))
        return text.mid(8, text.size() - 9);
    return std::nullopt;
}

bool isGeneralSection(const Line& line) {
    QByteArrayView name = line.text.sliced(1);
    if (const qsizetype close = name.indexOf(']'); close != -1) name = name.first(close);
    return name.trimmed().compare("general", Qt::CaseInsensitive) == 0;
}

bool isHexDigit(char16_t c) { return c < 0x80 && hexValue(char(c)) != -1; }

void appendHexEscape(QByteArray& out, char16_t c) { out += "\\x" + QByteArray::number(c, 16); }

QByteArray escapedText(const QString& given) {
    QString text = given;
    if (text.contains(QChar::Null))
        text = QLatin1String("@String(") + text + QLatin1Char(')');
    else if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));

    QByteArray out;
    bool needsQuotes = false;
    // A numeric escape would swallow the hex digits written after it.
    bool escapeHexDigits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        if (escapeHexDigits && isHexDigit(c)) {
            appendHexEscape(out, c);
            continue;
        }
        escapeHexDigits = false;
        if (c == 0) {
            out += "\\0";
            escapeHexDigits = true;
        } else if (const std::optional<char> letter = escapeLetter(c)) {
            out += '\\';
            out += *letter;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QStringView(text).sliced(i++, 2).toUtf8();
        } else if (c <= 0x1F || QChar::isSurrogate(c) || c == 0xFEFF) {
            // A surrogate without its pair has no UTF-8 form, and a byte
            // order mark may be dropped as the value is decoded.
            appendHexEscape(out, c);
            escapeHexDigits = true;
        } else {
            out += QStringView(text).sliced(i, 1).toUtf8();
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
    return out;
}

} // namespace

QHash<QString, IniValue> readIniGeneralSection(const QByteArray& fileText) {
    QByteArrayView data(fileText);
    if (data.startsWith("\xef\xbb\xbf")) data = data.sliced(3);
    QHash<QString, IniValue> values;
    bool inGeneral = true;
    qsizetype pos = 0;
    while (const std::optional<Line> line = nextLine(data, pos)) {
        if (line->text.startsWith('[')) {
            inGeneral = isGeneralSection(*line);
        } else if (inGeneral && line->equals != -1) {
            const QString key = QString::fromUtf8(line->text.first(line->equals).trimmed());
            values.insert(key, storedText(unescapeValue(line->text.sliced(line->equals + 1))));
        }
    }
    return values;
}

QByteArray writeIniGeneralSection(const std::vector<std::pair<QString, QString>>& values) {
    QByteArray text = "[General]\n";
    for (const auto& [key, value] : values) text += key.toUtf8() + '=' + escapedText(value) + '\n';
    return text;
}

} // namespace velmora
