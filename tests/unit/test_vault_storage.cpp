/*
 * Exercises the vault's storage service, the device indexer and the file pickers on real files in
 * a temporary folder. Coroutines are driven to their end by resultOf(), which turns them into
 * ordinary return values or exceptions. The VaultStorage fixture wires a database, the service and
 * the indexer together and scripts the dialogs through a fake, so an import runs from picked path
 * to vault copy to stored row. Many tests build symbolic links, because the boundary is about
 * where a path really leads and not how it is spelled.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "fakes/fake_device_pickers.h"
#include "library/database/database_service.h"
#include "library/device/device_indexer.h"
#include "library/device/device_pickers.h"
#include "library/device/device_track.h"
#include "library/vault/safe_file_name.h"
#include "library/vault/vault_storage_service.h"
#include "support/qt_printing.h"
#include "support/event_loop.h"

using velmora::DatabaseService;
using velmora::Track;
using velmora::TrackSource;
using velmora::VaultBoundaryError;
using velmora::DeviceIndexer;
using velmora::VaultStorageService;
using velmora::testing::FakeDevicePickers;

namespace {

// What a finished coroutine left behind: a value or an exception, never both. A void task has no
// value to keep, and std::optional<void> is not allowed, so an unused bool takes its place.
template <typename T>
struct Outcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

// Both parameters are taken by value, so they live in the coroutine's own frame and stay valid
// after the caller has moved on. The coroutine starts running at the call, not when somebody
// awaits it.
template <typename T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value.emplace(co_await task);
    } catch (...) {
        // Kept for the waiting side, because an exception leaving here would end up in a task that
        // nobody looks at.
        outcome->error = std::current_exception();
    }
    // Set last on both paths, so whoever polls it finds the value or the error already in place.
    outcome->done = true;
}

// Runs the event loop until the task is done and hands over its result or
// throws its exception (QCoro::waitFor would wait forever after a throw).
template <typename T>
T resultOf(QCoro::Task<T> task) {
    // Shared with the coroutine: if the wait below gives up, the coroutine may still finish later
    // and needs somewhere valid to write.
    auto outcome = std::make_shared<Outcome<T>>();
    collect(std::move(task), outcome);
    if (!velmora::testing::spinUntil([&] { return outcome->done; }, std::chrono::seconds(30)))
        throw std::runtime_error("the operation never finished");
    // Comes before the value is touched, since the optional is empty after a throw.
    if (outcome->error) std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

// Refusals are compared with this text exactly.
const char* const kBoundaryMessage = "Acceso denegado: la ruta está fuera del límite seguro de Velmora Vault.";

// Creates missing parent folders and replaces earlier content, so a second call on the same path
// acts as an edit. The file is closed, and so flushed, on return. A failed ASSERT leaves only this
// helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes = QByteArrayLiteral("audio")) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so the callers compare with content that is not
// empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The target need not exist, which is how the tests make dangling links.
void makeLink(const QString& target, const QString& link) {
    QDir().mkpath(QFileInfo(link).path());
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

// Keeps the order of the tracks; callers sort when the order is not under test.
QStringList idsOf(const QList<Track>& tracks) {
    QStringList ids;
    for (const Track& track : tracks) ids.append(track.id());
    return ids;
}

// Sets or clears an environment variable for one test, then puts it back.
class EnvironmentOverride {
public:
    // Reads the old state before changing anything. The name is kept as a pointer, so it must
    // outlive the object, as a string literal does.
    EnvironmentOverride(const char* name, std::optional<QString> value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~EnvironmentOverride() {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    // qgetenv() gives an empty array both for an unset variable and for an empty one, so this flag
    // decides whether to restore or to clear.
    bool m_wasSet;
    QByteArray m_old;
};

// A vault under a fresh support folder, a real library file, scripted dialogs.
class VaultStorage : public ::testing::Test {
protected:
    // The fake goes to the service, which owns it from here on. Members are initialised in the
    // order of their declaration, so `pickers` takes the address before the pointer is moved away.
    // Afterwards pickersOwned is null, and tests reach the fake through `pickers`.
    VaultStorage()
        : pickersOwned(std::make_unique<FakeDevicePickers>()),
          pickers(pickersOwned.get()),
          service(temp.filePath("support"), std::move(pickersOwned)) {}

    // Spells out the layout the service must produce; FoldersAreCreatedOnDemand compares the two.
    QString vaultRoot() const { return temp.filePath("support/VelmoraVault"); }
    QString tracksDir() const { return vaultRoot() + "/tracks"; }
    QString outside(const QString& name) const { return temp.filePath("outside/" + name); }

    // QDir::System makes broken links show up too, so a leftover of that kind would not go
    // unnoticed.
    QStringList tracksListing() const { return QDir(tracksDir()).entryList(QDir::Files | QDir::System); }
    QList<Track> storedTracks() { return resultOf(database.getAllTracks()); }

    QString resolve(const QString& directory, const QString& name) {
        return resultOf(service.resolveSafeVaultFile(directory, name));
    }

    // The order of these members matters. The folder comes first because the database and the
    // service take paths in it, and being destroyed last it is removed after they are gone. The
    // indexer comes last because it is built from both.
    QTemporaryDir temp;
    DatabaseService database{temp.filePath("db")};
    std::unique_ptr<FakeDevicePickers> pickersOwned;
    FakeDevicePickers* pickers;
    VaultStorageService service;
    DeviceIndexer indexer{database, service};
};

// The last part of a path is split at its final dot. In the base, runs of unsuitable characters
// and underscores shrink to one underscore, and those at the ends go: "Mi Canción (En Vivo)"
// becomes "Mi_Canci_n_En_Vivo". The base is cut at 60 characters, and the extension is lowercased
// and stripped to letters and digits. For ".." both halves come out empty, so the fallback is
// followed by a bare dot: "track.".
TEST(SafeFileName, CleansBaseAndExtension) {
    const QString sixty(60, QLatin1Char('a'));
    struct Case {
        QString name;
        QString fallback;
        QString expected;
    };
    const Case cases[] = {
        {"Mi Canción (En Vivo).MP3", "track", "Mi_Canci_n_En_Vivo.mp3"},
        {"???.flac", "x", "x.flac"},
        {"sin punto", "track", "sin_punto"},
        {"___", "track", "track"},
        {"", "track", "track"},
        {"???", "../x", "../x"}, // the fallback is used as given
        {sixty + ".mp3", "track", sixty + ".mp3"},
        {sixty + "b.mp3", "track", sixty + ".mp3"},
        {"tema.M-p3 ", "track", "tema.mp3"},
        {"a..b.OGG", "track", "a_b.ogg"},
        {"_a__b_-c-.wav", "track", "a_b_-c-.wav"},
        {".oculto", "track", "oculto"}, // a leading dot starts no extension
        {"..", "track", "track."},
        {"../../etc/passwd", "track", "passwd"},
        {"C:\\Users\\ana\\canción.m4a", "track", "canci_n.m4a"},
        {"carpeta/", "track", "carpeta"},
        {"ñandú.ñ", "track", "and."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velmora::sanitizeSafeFileName(c.name, c.fallback), c.expected) << c.name.toStdString();
    }
    // Without a second argument the fallback is "track".
    EXPECT_EQ(velmora::sanitizeSafeFileName("???"), "track");
}

// The first " - " with its spaces separates artist from title, so later ones stay in the title.
// Underscores become spaces only when there is no separator: "mi_cancion" turns into "mi cancion",
// but "la_banda - el_tema" keeps both. An empty half gets its own placeholder, and the artist's
// differs from the one used when no artist was given.
TEST(DeviceTrackNames, SplitArtistAndTitle) {
    struct Case {
        QString base;
        QString artist;
        QString title;
    };
    const Case cases[] = {
        {"Los Hermanos - Noche - En Vivo", "Los Hermanos", "Noche - En Vivo"},
        {"mi_cancion", "Almacenamiento del Dispositivo", "mi cancion"},
        {"Artista - ", "Artista", "Audio sin título"},
        {" - Tema", "Artista local", "Tema"},
        {"la_banda - el_tema", "la_banda", "el_tema"},
        {"___", "Almacenamiento del Dispositivo", "Audio sin título"},
        {"Guion-sin-espacios", "Almacenamiento del Dispositivo", "Guion-sin-espacios"},
    };
    for (const Case& c : cases) {
        const velmora::TrackName name = velmora::trackNameFromFileName(c.base);
        EXPECT_EQ(name.artist, c.artist) << c.base.toStdString();
        EXPECT_EQ(name.title, c.title) << c.base.toStdString();
    }
}

// Published FNV-1a test vectors: ids of stored rows depend on these never changing.
TEST(DeviceTrackNames, PathHashIsFnv1a) {
    // No byte is mixed in for an empty text, so this is the hash's starting value.
    EXPECT_EQ(velmora::stableTextHash(""), 0x811c9dc5u);
    EXPECT_EQ(velmora::stableTextHash("a"), 0xe40c292cu);
    EXPECT_EQ(velmora::stableTextHash("foobar"), 0xbf9cf968u);
    EXPECT_EQ(velmora::stableTextHash("ñ"), 0x69dc2f9u); // over the UTF-8 bytes C3 B1
}

TEST_F(VaultStorage, FoldersAreCreatedOnDemand) {
    // Constructing the service must not touch the disk; the folders appear when first asked for.
    EXPECT_FALSE(QFileInfo::exists(vaultRoot()));
    EXPECT_EQ(resultOf(service.getVaultTracksDirectory()), tracksDir());
    EXPECT_EQ(resultOf(service.getVaultCoversDirectory()), vaultRoot() + "/covers");
    EXPECT_EQ(resultOf(service.getVaultRootDirectory()), vaultRoot());
    EXPECT_TRUE(QFileInfo(tracksDir()).isDir());
    EXPECT_TRUE(QFileInfo(vaultRoot() + "/covers").isDir());
}

TEST_F(VaultStorage, ResolvedNamesStayInsideTheirFolder) {
    const QString tracks = resultOf(service.getVaultTracksDirectory());
    // Results are expected in canonical form, because the temporary folder may itself lie behind a
    // link. The folder has to exist by now, as canonicalFilePath() is empty for a missing path.
    const QString real = QFileInfo(tracks).canonicalFilePath();
    EXPECT_EQ(resolve(tracks, "Mi Canción.MP3"), real + "/Mi_Canci_n.mp3");
    EXPECT_EQ(resolve(tracks + "/", "Mi Canción.MP3"), real + "/Mi_Canci_n.mp3");
    // Names are cleaned again even when the caller cleaned them already.
    EXPECT_EQ(resolve(tracks, "a.b.mp3"), real + "/a_b.mp3");
    // Climbing out and absolute names lose everything but their last part.
    EXPECT_EQ(resolve(tracks, "../../fuera.mp3"), real + "/fuera.mp3");
    EXPECT_EQ(resolve(tracks, "/etc/passwd"), real + "/passwd");
    // Nothing usable is left of this name, so the default fallback takes over.
    EXPECT_EQ(resolve(tracks, ".."), real + "/track.");
}

TEST_F(VaultStorage, LinksLeadingOutOfTheFolderAreRefused) {
    const QString tracks = resultOf(service.getVaultTracksDirectory());
    writeFile(outside("victima.mp3"));
    makeLink(outside("victima.mp3"), tracks + "/enlace.mp3");
    // A dangling link needs its own case: a plain existence test calls it missing, yet writing
    // through it would create the file outside.
    makeLink(outside("aun_no_existe.mp3"), tracks + "/colgante.mp3");
    for (const QString name : {"enlace.mp3", "colgante.mp3"}) {
        try {
            resolve(tracks, name);
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // and fails the test too.
            ADD_FAILURE() << "no refusal for " << name.toStdString();
        } catch (const VaultBoundaryError& error) {
            EXPECT_STREQ(error.what(), kBoundaryMessage);
        }
    }
    // A link to a file inside the folder is as good as the file.
    writeFile(tracks + "/real.mp3");
    makeLink(tracks + "/real.mp3", tracks + "/alias.mp3");
    // The answer is the target's path, not the link's.
    EXPECT_EQ(resolve(tracks, "alias.mp3"), QFileInfo(tracks + "/real.mp3").canonicalFilePath());
}

TEST_F(VaultStorage, DeletesOnlyFilesInsideTheVault) {
    const QString inside = tracksDir() + "/borrar.mp3";
    // Its folder's name begins with the vault's, so comparing paths as mere text prefixes would
    // take it for part of the vault.
    const QString sibling = temp.filePath("support/VelmoraVault2/hermano.mp3");
    const QString device = outside("dispositivo.mp3");
    const QString linkedOut = tracksDir() + "/enlace.mp3";
    const QString folder = tracksDir() + "/carpeta.mp3";
    writeFile(inside);
    writeFile(sibling);
    writeFile(device);
    makeLink(device, linkedOut);
    QDir().mkpath(folder);

    // None of these may throw or harm a file. The path with three steps up leaves tracks, the
    // vault and the support folder, and so names the device file outside. A missing path, an empty
    // one, a folder and a file that does not exist are passed over quietly.
    for (const std::optional<QString>& path :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>(sibling),
          std::optional<QString>(device), std::optional<QString>(tracksDir() + "/../../../outside/dispositivo.mp3"),
          std::optional<QString>(linkedOut), std::optional<QString>(folder),
          std::optional<QString>(tracksDir() + "/no_existe.mp3")}) {
        resultOf(service.deleteVaultFileIfInsideBoundary(path));
    }
    EXPECT_TRUE(QFileInfo::exists(sibling));
    EXPECT_TRUE(QFileInfo::exists(device));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Still there, so the next deletion is known to be what removes it.
    EXPECT_TRUE(QFileInfo::exists(inside));

    // A path with steps up is judged by where it ends, and this one comes back into the vault.
    resultOf(service.deleteVaultFileIfInsideBoundary(tracksDir() + "/../tracks/borrar.mp3"));
    EXPECT_FALSE(QFileInfo::exists(inside));
}

// For a link the boundary applies to the link's own place, so even one that points outside can be
// deleted. The target must survive in each case, above all another track in the same vault.
TEST_F(VaultStorage, DeletingALinkRemovesTheLinkNeverWhatItPointsTo) {
    const QString otherTrack = tracksDir() + "/otra_pista.mp3";
    const QString device = outside("dispositivo.mp3");
    const QString covers = vaultRoot() + "/covers";
    writeFile(otherTrack);
    writeFile(device);
    writeFile(covers + "/cover_x.jpg");
    struct Case {
        const char* link;
        QString target;
        bool linkRemoved;
    };
    const Case cases[] = {
        {"alias.mp3", otherTrack, true},
        {"enlace.mp3", device, true},
        {"colgante.mp3", outside("no_existe.mp3"), true},
        {"carpeta_enlazada", covers, false}, // folders stay, linked or not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const QString link = tracksDir() + "/" + c.link;
        makeLink(c.target, link);
        resultOf(service.deleteVaultFileIfInsideBoundary(link));
        // isSymLink() looks at the link itself, so it stays true for a dangling link, for which
        // exists() would already say false.
        EXPECT_EQ(!QFileInfo(link).isSymLink(), c.linkRemoved);
    }
    // The content is compared as well, which would reveal a file that was emptied instead of
    // deleted.
    EXPECT_EQ(readFile(otherTrack), "audio");
    EXPECT_EQ(readFile(device), "audio");
    EXPECT_TRUE(QFileInfo::exists(covers + "/cover_x.jpg"));
}

// Here the whole tracks folder is a link. What counts is whether it ends up inside the vault, not
// that it is a link: another folder in the vault is accepted, one elsewhere is refused.
TEST_F(VaultStorage, AFolderLinkedOutOfTheVaultTakesNoWrites) {
    const QString original = temp.filePath("descargas/tema.mp3");
    writeFile(original);
    pickers->filesAnswer = {original};
    const QString elsewhere = temp.filePath("otro_disco");
    const QString insideRoot = vaultRoot() + "/pistas_reales";
    struct Case {
        const char* name;
        QString tracksTarget; // where the "tracks" link points
        bool writesAllowed;
    };
    const Case cases[] = {
        {"tracks linked out of the vault", elsewhere, false},
        {"tracks linked to another vault folder", insideRoot, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link and leaves its target alone. In the first round there is nothing to
        // remove, and the result is ignored.
        QFile::remove(tracksDir()); // the previous case's link
        QDir().mkpath(c.tracksTarget);
        makeLink(c.tracksTarget, tracksDir());
        // Asking for the folder succeeds in both cases; the refusal comes when a file name is
        // resolved in it.
        const QString tracks = resultOf(service.getVaultTracksDirectory());
        const QString target = QFileInfo(c.tracksTarget).canonicalFilePath();
        if (c.writesAllowed) {
            EXPECT_EQ(resolve(tracks, "a.mp3"), target + "/a.mp3");
        } else {
            try {
                resolve(tracks, "a.mp3");
                ADD_FAILURE() << "no refusal";
            } catch (const VaultBoundaryError& error) {
                EXPECT_STREQ(error.what(), kBoundaryMessage);
            }
        }
        // The indexer does not pass the refusal on: the import ends with an empty list.
        const QList<Track> imported = resultOf(indexer.pickAndIndexDeviceFiles(true));
        EXPECT_EQ(imported.size(), c.writesAllowed ? 1 : 0);
        EXPECT_EQ(QDir(c.tracksTarget).entryList(QDir::Files).size(), c.writesAllowed ? 1 : 0);
    }
    // Checked after both rounds, and would notice a stray folder as well as a file.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// The root is resolved before paths are compared with it, so a user can keep the vault on another
// disk behind a link. Writing and deleting both have to work there.
TEST_F(VaultStorage, ALinkedVaultRootIsTheBoundaryWhereverItLeads) {
    const QString realVault = temp.filePath("disco_externo/vault");
    QDir().mkpath(realVault);
    makeLink(realVault, vaultRoot());
    const QString tracks = resultOf(service.getVaultTracksDirectory());
    EXPECT_EQ(resolve(tracks, "a.mp3"), QFileInfo(realVault).canonicalFilePath() + "/tracks/a.mp3");
    writeFile(tracks + "/b.mp3");
    resultOf(service.deleteVaultFileIfInsideBoundary(tracks + "/b.mp3"));
    EXPECT_FALSE(QFileInfo::exists(realVault + "/tracks/b.mp3"));
}

TEST_F(VaultStorage, SizeCountsFilesButNotLinks) {
    // A vault that does not exist yet counts as 0 bytes, and asking creates its root.
    EXPECT_EQ(resultOf(service.calculateVaultSizeBytes()), 0);
    EXPECT_TRUE(QFileInfo(vaultRoot()).isDir());

    writeFile(tracksDir() + "/a.mp3", QByteArray(1000, 'a'));
    writeFile(vaultRoot() + "/covers/cover_x.jpg", QByteArray(200, 'c'));
    writeFile(tracksDir() + "/sub/.oculto.ogg", QByteArray(30, 'o'));
    writeFile(outside("grande.bin"), QByteArray(5000, 'g'));
    makeLink(outside("grande.bin"), tracksDir() + "/enlace.bin");
    makeLink(temp.filePath("outside"), tracksDir() + "/carpeta_enlazada");
    // 1000 + 200 + 30: covers, subfolders and hidden files count. The 5000 bytes outside are
    // reachable through a file link and through a folder link, and neither adds anything.
    EXPECT_EQ(resultOf(service.calculateVaultSizeBytes()), 1230);
}

TEST_F(VaultStorage, ExportCopiesTracksUnderCleanNames) {
    const QString destination = temp.filePath("respaldo");
    QDir().mkpath(destination);

    // A null answer is a dismissed dialog. That, a destination that is missing and a vault without
    // tracks all export 0 files without an error.
    pickers->folderAnswer = QString();
    EXPECT_EQ(resultOf(service.exportVaultTracksToFolder()), 0);
    pickers->folderAnswer = temp.filePath("no_existe");
    EXPECT_EQ(resultOf(service.exportVaultTracksToFolder()), 0);
    pickers->folderAnswer = destination;
    EXPECT_EQ(resultOf(service.exportVaultTracksToFolder()), 0);
    EXPECT_TRUE(QDir(destination).isEmpty());
    // Guards the call to last(), which needs a list that is not empty.
    ASSERT_FALSE(pickers->openings.isEmpty());
    EXPECT_EQ(pickers->openings.last().title, "Selecciona carpeta destino para respaldar Velmora Vault");

    writeFile(tracksDir() + "/Mi Canción (En Vivo).MP3", "uno");
    writeFile(tracksDir() + "/b.flac", "dos");
    writeFile(tracksDir() + "/sub/c.mp3", "tres");
    writeFile(vaultRoot() + "/covers/cover_x.jpg", "portada");
    // An older file of the same name, which the export has to replace.
    writeFile(destination + "/b.flac", "viejo");
    // The files directly in tracks count; the one in its subfolder and the cover stay behind.
    EXPECT_EQ(resultOf(service.exportVaultTracksToFolder()), 2);
    QStringList exported = QDir(destination).entryList(QDir::Files);
    exported.sort();
    EXPECT_EQ(exported, (QStringList{"Mi_Canci_n_En_Vivo.mp3", "b.flac"}));
    EXPECT_EQ(readFile(destination + "/Mi_Canci_n_En_Vivo.mp3"), "uno");
    EXPECT_EQ(readFile(destination + "/b.flac"), "dos");
}

TEST_F(VaultStorage, ExportPassesCopyFailuresOn) {
    const QString destination = temp.filePath("respaldo");
    QDir().mkpath(destination + "/b.flac"); // a folder where the copy must go
    writeFile(tracksDir() + "/b.flac");
    pickers->folderAnswer = destination;
    // A failed copy must surface as an exception and not as a smaller count. Its exact type is
    // left open.
    EXPECT_THROW(resultOf(service.exportVaultTracksToFolder()), std::exception);
}

// The files hold filler bytes and no audio, so format and bitrate can come from the extension
// alone: 1411 for FLAC and 256 for MP3. The duration stays 0.
TEST_F(VaultStorage, FileRecordFollowsTheFile) {
    const QString path = temp.filePath("Mis Discos/mi_cancion.flac");
    writeFile(path, QByteArray(4321, 'f'));
    // The second argument tells whether to copy the file into the vault; false leaves it where it
    // is.
    const std::optional<Track> track = resultOf(indexer._createTrackFromFile(path, false));
    ASSERT_TRUE(track);
    // The hash is written in hexadecimal without padding, so ids vary in length: 0x069dc2f9 would
    // give "69dc2f9".
    EXPECT_EQ(track->id(), "device_" + QString::number(velmora::stableTextHash(path), 16));
    EXPECT_EQ(track->title(), "mi cancion");
    EXPECT_EQ(track->artist(), "Almacenamiento del Dispositivo");
    EXPECT_EQ(track->album(), "Mis Discos");
    EXPECT_EQ(track->durationSeconds(), 0);
    EXPECT_EQ(track->source(), TrackSource::Device);
    EXPECT_EQ(track->localFilePath(), path);
    EXPECT_FALSE(track->localCoverPath() || track->youtubeVideoId() || track->thumbnailUrl());
    EXPECT_EQ(track->audioFormat(), "FLAC");
    EXPECT_EQ(track->bitrateKbps(), 1411);
    EXPECT_EQ(track->fileSizeBytes(), 4321);
    EXPECT_FALSE(track->isFavorite());
    // Allows five seconds either way between making the record and this line.
    EXPECT_LE(qAbs(track->addedAt().secsTo(QDateTime::currentDateTime())), 5);

    writeFile(temp.filePath("x/otro.MP3"));
    const std::optional<Track> mp3 = resultOf(indexer._createTrackFromFile(temp.filePath("x/otro.MP3"), false));
    ASSERT_TRUE(mp3);
    EXPECT_EQ(mp3->audioFormat(), "MP3");
    EXPECT_EQ(mp3->bitrateKbps(), 256);

    writeFile(temp.filePath("x/notas.txt"));
    // An unsupported extension and a missing file are turned down in both modes, and the copying
    // mode must not leave anything in the vault, as the last line checks.
    for (const QString& rejected : {temp.filePath("x/notas.txt"), temp.filePath("x/no_existe.mp3")}) {
        EXPECT_FALSE(resultOf(indexer._createTrackFromFile(rejected, false))) << rejected.toStdString();
        EXPECT_FALSE(resultOf(indexer._createTrackFromFile(rejected, true))) << rejected.toStdString();
    }
    EXPECT_TRUE(tracksListing().isEmpty());
}

// The id is made from the path of the copy. The same file name leads to the same path, so a second
// import overwrites the file and replaces its row instead of adding one.
TEST_F(VaultStorage, CopyIntoTheVaultTwiceKeepsOneCopyAndOneRow) {
    const QString original = temp.filePath("descargas/Los Hermanos - Noche.mp3");
    writeFile(original, "primera");
    pickers->filesAnswer = {original};
    const QList<Track> first = resultOf(indexer.pickAndIndexDeviceFiles(true));
    writeFile(original, "segunda version");
    const QList<Track> second = resultOf(indexer.pickAndIndexDeviceFiles(true));

    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    const Track& track = second.first();
    EXPECT_EQ(track.id(), first.first().id());
    EXPECT_TRUE(track.id().startsWith("vault_local_"));
    EXPECT_EQ(track.source(), TrackSource::Vault);
    EXPECT_EQ(track.artist(), "Los Hermanos");
    // Artist and title come from the original name; the copy's name has underscores around the
    // hyphen and could no longer be split.
    EXPECT_EQ(track.title(), "Noche");
    EXPECT_EQ(track.album(), "descargas");
    const QString copy = QFileInfo(tracksDir()).canonicalFilePath() + "/Los_Hermanos_-_Noche.mp3";
    EXPECT_EQ(track.localFilePath(), copy);
    EXPECT_EQ(track.id(), "vault_local_" + QString::number(velmora::stableTextHash(copy), 16));
    // "segunda version" is 15 bytes long, so the size belongs to the new content.
    EXPECT_EQ(track.fileSizeBytes(), 15);
    EXPECT_EQ(readFile(copy), "segunda version");
    EXPECT_EQ(tracksListing(), QStringList{"Los_Hermanos_-_Noche.mp3"});
    EXPECT_EQ(idsOf(storedTracks()), QStringList{track.id()});
}

// Cleaning "¿¡!?" leaves nothing, so the copy is named after the moment of import. The title still
// shows the original characters.
TEST_F(VaultStorage, UnusableNameFallsBackToImportTime) {
    const QString original = temp.filePath("¿¡!?.mp3");
    writeFile(original);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const std::optional<Track> track = resultOf(indexer._createTrackFromFile(original, true));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(track);
    const QStringList files = tracksListing();
    ASSERT_EQ(files.size(), 1);
    const QRegularExpressionMatch match = QRegularExpression("^imported_(\\d+)_mp3\\.mp3$").match(files.first());
    ASSERT_TRUE(match.hasMatch()) << files.first().toStdString();
    // The captured digits are milliseconds and must lie between the two readings, which proves
    // they are the import time.
    EXPECT_GE(match.captured(1).toLongLong(), before);
    EXPECT_LE(match.captured(1).toLongLong(), after);
    EXPECT_EQ(track->title(), "¿¡!?");
}

TEST_F(VaultStorage, PickedFilesAreFilteredAndIndexedInPlace) {
    const QString song = temp.filePath("disco/uno.ogg");
    const QString video = temp.filePath("disco/dos.mkv");
    writeFile(song);
    writeFile(video);
    // The missing file, the null path and the folder are dropped. The .mkv stays although the
    // dialog does not offer that extension, so the indexer accepts more than the filter lists.
    pickers->filesAnswer = {temp.filePath("disco/perdido.mp3"), song, QString(), video, temp.filePath("disco")};
    const QList<Track> tracks = resultOf(indexer.pickAndIndexDeviceFiles(false));

    ASSERT_EQ(pickers->openings.size(), 1);
    EXPECT_EQ(pickers->openings.first().title, "Select File");
    EXPECT_EQ(pickers->openings.first().extensions,
              (QStringList{"mp3", "m4a", "flac", "wav", "opus", "ogg", "aac", "webm"}));
    ASSERT_EQ(tracks.size(), 2);
    // The order of the selection is kept.
    EXPECT_EQ(tracks[0].localFilePath(), song);
    EXPECT_EQ(tracks[1].localFilePath(), video);
    EXPECT_EQ(tracks[0].source(), TrackSource::Device);
    EXPECT_EQ(storedTracks().size(), 2);
    // Indexing in place copies nothing into the vault.
    EXPECT_TRUE(tracksListing().isEmpty());

    pickers->filesAnswer.clear();
    EXPECT_TRUE(resultOf(indexer.pickAndIndexDeviceFiles(false)).isEmpty());
}

TEST_F(VaultStorage, ScanFindsMediaOnceAndKeepsRowsOnRescan) {
    const QString music = temp.filePath("musica");
    writeFile(music + "/a.mp3");
    writeFile(music + "/Rock/Banda - Tema.FLAC");
    writeFile(music + "/Rock/Vivo/concierto.Mp4", QByteArray(77, 'v'));
    // Hidden folders are searched too.
    writeFile(music + "/.oculta/b.opus");
    writeFile(music + "/notas.txt");
    writeFile(music + "/portada.jpg");
    writeFile(music + "/sin_extension");
    // A folder is not a track, whatever its name ends in.
    QDir().mkpath(music + "/carpeta.mp3");
    // Points back at the folder being scanned, so following it would go round in circles. The file
    // link below would list a.mp3 a second time.
    makeLink(music, music + "/Rock/bucle");
    makeLink(music + "/a.mp3", music + "/enlace.mp3");

    const QList<Track> first = resultOf(indexer.scanDirectoryForTracks(music));
    QStringList paths;
    // Drops the common start of the path. The sort then compares character codes, which puts "."
    // before "R" and "R" before "a".
    for (const Track& track : first) paths.append(track.localFilePathText().mid(music.size()));
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"/.oculta/b.opus", "/Rock/Banda - Tema.FLAC", "/Rock/Vivo/concierto.Mp4", "/a.mp3"}));
    for (const Track& track : first) {
        EXPECT_EQ(track.source(), TrackSource::Device);
        if (track.localFilePathText().endsWith("concierto.Mp4")) {
            EXPECT_EQ(track.album(), "Vivo");
            EXPECT_EQ(track.audioFormat(), "MP4");
            EXPECT_EQ(track.fileSizeBytes(), 77);
        }
    }

    // A rescan passes over the unchanged files, and their rows keep what the user set on them.
    const QString favourite = first.first().id();
    resultOf(database.toggleFavorite(favourite, true));
    // The slash at the end must not make this a different folder, or its files would count as new.
    EXPECT_TRUE(resultOf(indexer.scanDirectoryForTracks(music + "/")).isEmpty());
    QStringList firstIds = idsOf(first);
    firstIds.sort();
    const QList<Track> stored = storedTracks();
    QStringList storedIds = idsOf(stored);
    storedIds.sort();
    EXPECT_EQ(storedIds, firstIds);
    for (const Track& track : stored) EXPECT_EQ(track.isFavorite(), track.id() == favourite);

    // A missing folder and a path that names a file both give an empty list and no error.
    EXPECT_TRUE(resultOf(indexer.scanDirectoryForTracks(temp.filePath("no_existe"))).isEmpty());
    EXPECT_TRUE(resultOf(indexer.scanDirectoryForTracks(music + "/a.mp3")).isEmpty());
}

// A scan brings the stored rows in line with one folder, and only with that one. Rows from
// elsewhere have to survive it, and a changed file is read again under its old row.
TEST_F(VaultStorage, RescanReadsChangedFilesAndForgetsVanishedOnes) {
    const QString music = temp.filePath("musica");
    const QString sibling = temp.filePath("musica2");
    for (const QString& path : {music + "/a.mp3", music + "/b.mp3", music + "/sub/c.mp3", sibling + "/s.mp3"})
        writeFile(path);
    resultOf(indexer.scanDirectoryForTracks(music));
    resultOf(indexer.scanDirectoryForTracks(sibling));
    pickers->filesAnswer = {outside("suelta.mp3")};
    writeFile(outside("suelta.mp3"));
    resultOf(indexer.pickAndIndexDeviceFiles(true));
    // Three from the first folder, one from its sibling and one copied into the vault.
    ASSERT_EQ(storedTracks().size(), 5);

    // Grows the file from 5 to 18 bytes, so the change shows even where two writes get the same
    // timestamp.
    writeFile(music + "/a.mp3", QByteArray("a longer recording"));
    QFile::remove(music + "/b.mp3");
    writeFile(music + "/d.mp3");
    const QList<Track> rescanned = resultOf(indexer.scanDirectoryForTracks(music));
    QStringList read;
    for (const Track& track : rescanned) read.append(QFileInfo(track.localFilePathText()).fileName());
    read.sort();
    EXPECT_EQ(read, (QStringList{"a.mp3", "d.mp3"})) << "only new and changed files are read";

    QStringList left;
    for (const Track& track : storedTracks()) left.append(QFileInfo(track.localFilePathText()).fileName());
    left.sort();
    // The sibling whose name starts like the folder's, and the vault's copy, are no part of it.
    EXPECT_EQ(left, (QStringList{"a.mp3", "c.mp3", "d.mp3", "s.mp3", "suelta.mp3"}));

    // A folder that is not there (a drive not mounted) forgets nothing.
    ASSERT_TRUE(QDir().rename(music, temp.filePath("fuera")));
    EXPECT_TRUE(resultOf(indexer.scanDirectoryForTracks(music)).isEmpty());
    EXPECT_EQ(storedTracks().size(), 5);
}

TEST_F(VaultStorage, OverlappingScansOfOneFolderWalkItOnceAtATime) {
    const QString music = temp.filePath("musica");
    // Dividing by 50 spreads the files over six folders, 0 to 5. That gives the first walk enough
    // work for the second call to arrive while it runs.
    for (int i = 0; i < 300; ++i) writeFile(music + QStringLiteral("/%1/tema %2.mp3").arg(i / 50).arg(i));
    auto first = std::make_shared<Outcome<QList<Track>>>();
    auto second = std::make_shared<Outcome<QList<Track>>>();
    // Both scans are started before the event loop turns, so they really overlap. The returned
    // tasks are dropped, but the coroutines run on and report through their outcomes.
    collect(indexer.scanDirectoryForTracks(music), first);
    collect(indexer.scanDirectoryForTracks(music + "/"), second);
    ASSERT_TRUE(velmora::testing::spinUntil([&] { return first->done && second->done; }, std::chrono::seconds(30)));
    // Without an error the values are set, so they can be dereferenced below.
    ASSERT_FALSE(first->error);
    ASSERT_FALSE(second->error);
    EXPECT_EQ(first->value->size(), 300);
    EXPECT_TRUE(second->value->isEmpty()) << "the second walk starts once the first has stored every file";
    EXPECT_EQ(storedTracks().size(), 300);
}

TEST_F(VaultStorage, PickedFolderIsWatchedAndScanned) {
    const QString folder = temp.filePath("elegida");
    writeFile(folder + "/uno.wav");

    // A dismissed dialog must leave no watched folder behind.
    pickers->folderAnswer = QString();
    EXPECT_TRUE(resultOf(indexer.pickAndScanDeviceFolder()).isEmpty());
    EXPECT_TRUE(resultOf(database.getWatchedFolders()).isEmpty());

    pickers->folderAnswer = folder;
    const QList<Track> tracks = resultOf(indexer.pickAndScanDeviceFolder());
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_EQ(tracks.first().bitrateKbps(), 1411);
    // The folder is remembered as picked, which lets later rescans find it.
    EXPECT_EQ(resultOf(database.getWatchedFolders()), QStringList{folder});
    EXPECT_EQ(pickers->openings.last().title, "Selecciona una carpeta de música del dispositivo");
}

// Watched folders are scanned newest first, followed by the Music folder under USERPROFILE. The
// sandboxed HOME and USERPROFILE keep the machine's own music out of the results.
TEST_F(VaultStorage, RescanCoversWatchedFoldersAndTheUsersMusicFolder) {
    const QString home = temp.filePath("home");
    const QString profile = temp.filePath("perfil");
    const QString older = temp.filePath("vieja");
    const QString newer = temp.filePath("nueva");
    QDir().mkpath(home);
    QDir().mkpath(profile);
    EnvironmentOverride homeOverride("HOME", home);

    // Each round starts from an empty library, so that every file found is stored again.
    auto rescannedPaths = [&] {
        resultOf(database.deleteTracks(idsOf(storedTracks())));
        QStringList paths;
        // The order is kept on purpose, since it shows in which order the folders were scanned.
        for (const Track& track : resultOf(indexer.scanAllWatchedFolders())) paths.append(track.localFilePathText());
        return paths;
    };

    {
        // The override lasts for this block only, so each block chooses its own profile.
        EnvironmentOverride unset("USERPROFILE", std::nullopt);
        EXPECT_TRUE(rescannedPaths().isEmpty());
    }

    writeFile(older + "/v.mp3");
    writeFile(newer + "/n.mp3");
    resultOf(database.addWatchedFolder(older));
    QTest::qWait(5); // the stored dates must differ for "newest first" to mean anything
    resultOf(database.addWatchedFolder(newer));
    const QStringList watched{newer + "/n.mp3", older + "/v.mp3"};
    {
        EnvironmentOverride unset("USERPROFILE", std::nullopt);
        EXPECT_EQ(rescannedPaths(), watched);
    }
    {
        EnvironmentOverride set("USERPROFILE", profile);
        EXPECT_EQ(rescannedPaths(), watched); // no Music folder there
    }
    writeFile(profile + "/Music/m.mp3");
    {
        EnvironmentOverride set("USERPROFILE", profile);
        // Not being watched yet, the Music folder comes last.
        EXPECT_EQ(rescannedPaths(), watched + QStringList{profile + "/Music/m.mp3"});
        // Watching the music folder itself does not scan it twice.
        QTest::qWait(5);
        resultOf(database.addWatchedFolder(profile + "/Music"));
        // Now it is the newest watched folder, so it moves to the front, and its file still
        // appears once.
        EXPECT_EQ(rescannedPaths(), QStringList{profile + "/Music/m.mp3"} + watched);
    }
}

// The dialog the real pickers put up in `view`, once it is showing.
QObject* shownDialog(QQuickView& view) {
    // Stays null if no dialog shows before the wait ends, which the callers turn into a failed
    // assertion.
    QObject* shown = nullptr;
    velmora::testing::spinUntil([&] {
        for (QObject* child : view.findChildren<QObject*>()) {
            // The class is matched by name, so its header is not needed. Visibility is checked
            // because a closed dialog may still be a child of the view.
            if (child->inherits("QQuickDialog") && child->property("visible").toBool()) shown = child;
        }
        return shown != nullptr;
    });
    return shown;
}

TEST(QuickDevicePickers, AnswerWithWhatTheDialogOverTheWindowReturns) {
    QTemporaryDir temp;
    const QString song = temp.filePath("uno.ogg");
    writeFile(song);
    // Declared before the view, so it is destroyed after it; the view uses it to the end.
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.resize(800, 600);
    view.show();
    velmora::QuickDevicePickers pickers;

    // The call opens the dialog and suspends. The task is kept unawaited so that the test can play
    // the user before collecting the answer.
    QCoro::Task<QStringList> files = pickers.pickFiles("Select File", "Audio", {"mp3", "ogg"});
    QObject* dialog = shownDialog(view);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Select File");
    // The extensions are joined into one filter: {"mp3", "ogg"} becomes "*.mp3 *.ogg" behind the
    // label.
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{"Audio (*.mp3 *.ogg)"});
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(song));
    QMetaObject::invokeMethod(dialog, "accept");
    EXPECT_EQ(resultOf(std::move(files)), QStringList{song});

    QCoro::Task<QString> folder = pickers.pickFolder("Elige una carpeta");
    dialog = shownDialog(view);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Elige una carpeta");
    // Dismissing the dialog yields an empty path, the same answer the fake gives for a cancelled
    // choice.
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_EQ(resultOf(std::move(folder)), QString());
}

// Rather than wait forever for a dialog nobody can see.
TEST(QuickDevicePickers, FailWithoutAWindowToShowIn) {
    velmora::QuickDevicePickers pickers;
    // The exception is thrown inside the coroutine and reaches the test through resultOf().
    EXPECT_THROW(resultOf(pickers.pickFolder("Elige una carpeta")), std::runtime_error);
}

} // namespace
