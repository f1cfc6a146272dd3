/*
 * Checks that a thumbnail address is asked for once however many rows want it, and that pictures
 * are decoded no larger than their square needs. The fixture serves generated PNGs over loopback
 * HTTP and counts the requests, so a test can compare what the shared cache returns with how often
 * the server was reached. The decoding tests use no server: they encode a picture of known size
 * and check the size that comes out.
 */
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "artwork/picture_decoding.h"
#include "artwork/thumbnail_cache.h"
#include "fakes/loopback_server.h"
#include "support/event_loop.h"
#include "support/wait_for_outcome.h"

namespace velmora {
namespace {

using testing::LoopbackServer;
using testing::waitForOutcome;

// The fill is the same for every size, so pictures of equal size give equal bytes and tests can
// compare whole byte arrays.
QByteArray pngOfSize(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Thumbnails on a loopback server that counts what it is asked for.
class ThumbnailCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server().Get("/picture.png", [this](const httplib::Request&, httplib::Response& response) {
            ++pictureRequests;
            response.set_content(picture.toStdString(), "image/png");
        });
        server.server().Get("/missing.png", [this](const httplib::Request&, httplib::Response& response) {
            ++missingRequests;
            response.status = 404;
        });
        // Held until all of a batch have asked, so that their answers arrive together.
        server.server().Get(R"(/numbered/(\d+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            // The width in the address becomes the width of the picture, so an answer handed to
            // the wrong row shows up as different bytes.
            const int width = std::stoi(request.matches[1]);
            std::unique_lock lock(batchMutex);
            ++batchArrived;
            batchComplete.notify_all();
            // The limit of five seconds keeps the handler from hanging when fewer than kBatch
            // requests arrive together.
            batchComplete.wait_for(lock, std::chrono::seconds(5), [this] { return batchArrived >= kBatch; });
            response.set_content(pngOfSize(width, 1).toStdString(), "image/png");
        });
        server.start();
    }

    static constexpr int kBatch = 4;

    QUrl address(const QString& path) const { return QUrl(server.baseUrl() + path); }

    const QByteArray picture = pngOfSize(4, 3);
    LoopbackServer server;
    // Atomic because the server's handlers raise the counts while the test reads them from its own
    // thread.
    std::atomic<int> pictureRequests = 0;
    std::atomic<int> missingRequests = 0;
    std::mutex batchMutex;
    std::condition_variable batchComplete;
    int batchArrived = 0;
};

TEST_F(ThumbnailCacheTest, AnAddressIsFetchedOnceForAllItsRequests) {
    // Unique per run: the cache lives for the whole process.
    const QUrl shared = address("/picture.png?run=shared");
    ThumbnailCache& cache = ThumbnailCache::instance();
    // Two rows ask at once, then a row scrolled back into view asks again.
    auto first = cache.fetch(shared);
    // Starts while the first fetch is still pending and has to share its request; the third fetch
    // below comes after both have ended.
    auto second = cache.fetch(shared);
    EXPECT_EQ(waitForOutcome(std::move(first)), picture);
    EXPECT_EQ(waitForOutcome(std::move(second)), picture);
    EXPECT_EQ(waitForOutcome(cache.fetch(shared)), picture);
    EXPECT_EQ(pictureRequests, 1);
}

TEST_F(ThumbnailCacheTest, FetchesEndingTogetherEachAnswerTheirOwnRows) {
    // A page of results asks for its thumbnails at once, and they arrive in one go.
    ThumbnailCache& cache = ThumbnailCache::instance();
    std::vector<QCoro::Task<QByteArray>> fetches;
    for (int width = 1; width <= kBatch; ++width)
        fetches.push_back(cache.fetch(address(QStringLiteral("/numbered/%1.png").arg(width))));
    for (int width = 1; width <= kBatch; ++width)
        EXPECT_EQ(waitForOutcome(std::move(fetches[width - 1])), pngOfSize(width, 1));
}

TEST_F(ThumbnailCacheTest, AFailedFetchIsNotKept) {
    const QUrl missing = address("/missing.png?run=failed");
    ThumbnailCache& cache = ThumbnailCache::instance();
    EXPECT_ANY_THROW(waitForOutcome(cache.fetch(missing)));
    // Asking again must reach the server a second time; a remembered failure would leave the count
    // at 1.
    EXPECT_ANY_THROW(waitForOutcome(cache.fetch(missing)));
    EXPECT_EQ(missingRequests, 2);
}

TEST(PictureDecoding, DecodesNoLargerThanNeededToCoverTheSquare) {
    const QByteArray large = pngOfSize(1000, 800);
    const QImage covering = decodePictureBytes(large, QSize(100, 100));
    // The shorter side decides: 800 shrinks to 100, a factor of 8, and 1000 becomes 125.
    EXPECT_EQ(covering.size(), QSize(125, 100));
    // A picture already smaller than the square keeps its size.
    EXPECT_EQ(decodePictureBytes(pngOfSize(40, 30), QSize(100, 100)).size(), QSize(40, 30));

    QTemporaryDir folder;
    const QString path = folder.filePath("portada.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(large);
    // Closing flushes the bytes to disk before the decoder opens the same path.
    file.close();
    // Here 800 shrinks to 40, a factor of 20, so 1000 becomes 50.
    EXPECT_EQ(decodePictureFile(path, QSize(40, 40)).size(), QSize(50, 40));
}

TEST(PictureDecoding, WhatIsNotAPictureDecodesToNothing) {
    EXPECT_TRUE(decodePictureBytes("<html>not found</html>", QSize(54, 54)).isNull());
    EXPECT_TRUE(decodePictureFile(QStringLiteral("/no/such/cover.jpg"), QSize(54, 54)).isNull());
}

} // namespace
} // namespace velmora
