#pragma once

#include <QString>

namespace velmora {

// The library's own preferences, in a file of their own beside the sound
// settings (whose store rewrites its file whole with its own keys).
struct LibraryPreferences {
    // Whether indexing reads the files' tags and pictures.
    bool readFileTags = true;

    // The per-user file in the platform's configuration folder.
    static QString defaultFilePath();

    // What the file holds; a missing file, key or value of another form
    // keeps the default. Blocks on the disk.
    static LibraryPreferences load(const QString& filePath);
    // Replaces the file whole; false when it could not be written.
    bool save(const QString& filePath) const;
};

} // namespace velmora
