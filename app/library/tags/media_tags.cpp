#include "library/tags/media_tags.h"

#include "library/tags/block_read_stream.h"

#include <QStringList>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <exception>

namespace velmora {

namespace {

// Longer texts are hand edits or garbage, not names; they are cut here.
constexpr qsizetype kMaxTextLength = 500;
// Ten days: longer than any recording, shorter than the years a broken header claims.
constexpr int kMaxDurationSeconds = 10 * 24 * 3600;
// Above every real stream (eight channels of 32-bit audio at 384 kHz).
constexpr int kMaxBitrateKbps = 100'000;
constexpr int kMaxTrackNumber = 9999;
constexpr int kMaxYear = 9999;

// A tag's text as one clean line: NULs (which separate several values in
// some tags) and other control characters become spaces.
QString cleanText(const TagLib::String& value) {
    QString text = QString::fromStdWString(value.toWString());
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    }
    return text.simplified();
}

int within(int value, int low, int high) { return value >= low && value <= high ? value : 0; }

QByteArray pictureBytes(const TagLib::ByteVector& data) {
    if (data.isEmpty() || qsizetype(data.size()) > kMaxEmbeddedPictureBytes) return {};
    return QByteArray(data.data(), qsizetype(data.size()));
}

QByteArray id3v2Picture(TagLib::ID3v2::Tag* tag) {
    if (!tag) return {};
    const TagLib::ID3v2::FrameList frames = tag->frameListMap()["APIC"];
    const TagLib::ID3v2::AttachedPictureFrame* chosen = nullptr;
    for (TagLib::ID3v2::Frame* frame : frames) {
        const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (!picture) continue;
        if (!chosen || picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) chosen = picture;
        if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) break;
    }
    return chosen ? pictureBytes(chosen->picture()) : QByteArray();
}

QByteArray flacPicture(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
    const TagLib::FLAC::Picture* chosen = nullptr;
    for (const TagLib::FLAC::Picture* picture : pictures) {
        if (!chosen || picture->type() == TagLib::FLAC::Picture::FrontCover) chosen = picture;
        if (picture->type() == TagLib::FLAC::Picture::FrontCover) break;
    }
    return chosen ? pictureBytes(chosen->data()) : QByteArray();
}

QByteArray mp4Picture(TagLib::MP4::Tag* tag) {
    if (!tag || !tag->contains("covr")) return {};
    const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    return covers.isEmpty() ? QByteArray() : pictureBytes(covers.front().data());
}

// Each container keeps its pictures its own way.
QByteArray embeddedPicture(TagLib::File* file) {
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) return id3v2Picture(mpeg->ID3v2Tag());
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        const QByteArray own = flacPicture(flac->pictureList());
        return own.isEmpty() ? id3v2Picture(flac->ID3v2Tag()) : own;
    }
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) return mp4Picture(mp4->tag());
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) return id3v2Picture(wav->ID3v2Tag());
    // Ogg Vorbis, Opus and FLAC in Ogg keep them in their comment block.
    if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) return flacPicture(xiph->pictureList());
    return {};
}

// A property's values as one text: several values (artists, say) joined.
QString propertyText(const TagLib::PropertyMap& properties, const char* key) {
    const auto found = properties.find(key);
    if (found == properties.end()) return {};
    QStringList values;
    for (const TagLib::String& value : found->second) {
        const QString text = cleanText(value);
        if (!text.isEmpty()) values.append(text);
    }
    // Cut where it may, a text must not end in the space it was cut at.
    return values.join(QStringLiteral(", ")).left(kMaxTextLength).trimmed();
}

// The number a text starts with ("4/12" is track 4, "2019-05-01" the year 2019).
int leadingNumber(const QString& text, int high) {
    qsizetype digits = 0;
    while (digits < text.size() && digits < 6 && text.at(digits).isDigit()) ++digits;
    return within(text.left(digits).toInt(), 1, high);
}

MediaTags tagsOf(TagLib::File* file) {
    MediaTags tags;
    // The file's own map, not its tag's: for files holding several tags
    // (WAV, FLAC) only the file knows which of them says what.
    const TagLib::PropertyMap properties = file->properties();
    tags.title = propertyText(properties, "TITLE");
    tags.artist = propertyText(properties, "ARTIST");
    tags.album = propertyText(properties, "ALBUM");
    tags.albumArtist = propertyText(properties, "ALBUMARTIST");
    tags.genre = propertyText(properties, "GENRE");
    tags.trackNumber = leadingNumber(propertyText(properties, "TRACKNUMBER"), kMaxTrackNumber);
    tags.year = leadingNumber(propertyText(properties, "DATE"), kMaxYear);
    if (const TagLib::AudioProperties* audio = file->audioProperties()) {
        tags.durationSeconds = within(audio->lengthInSeconds(), 1, kMaxDurationSeconds);
        tags.bitrateKbps = within(audio->bitrate(), 1, kMaxBitrateKbps);
    }
    tags.picture = embeddedPicture(file);
    return tags;
}

} // namespace

std::optional<MediaTags> readMediaTags(const QString& path) {
    try {
        BlockReadStream stream(path);
        if (!stream.isOpen()) return std::nullopt;
        TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
        if (ref.isNull() || !ref.file()->isValid()) return std::nullopt;
        return tagsOf(ref.file());
    } catch (const std::exception&) {
        // The tag library reports a file it cannot read by its result; anything
        // thrown from inside it (out of memory on a huge tag) counts the same.
        return std::nullopt;
    }
}

} // namespace velmora
