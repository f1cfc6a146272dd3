/*
 * Paints a picture cropped into a rounded square, or a gradient in its place, and gets that
 * picture without blocking the UI thread. A new source, or the end of the item's construction,
 * starts a load, which drops the old picture, takes a new generation number and leaves the rest to
 * a coroutine. That coroutine fetches or reads the picture, has it decoded, and hands it over only
 * while its number is still the current one. The status it sets decides which of the two looks is
 * painted.
 */
#include "artwork/artwork_image.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QQuickWindow>

#include "artwork/picture_decoding.h"
#include "artwork/thumbnail_cache.h"
#include "core/detached_task.h"
#include "core/off_ui_thread.h"

namespace velmora {

namespace {

// The fallback's gradient starts at violet at 80 % and ends at the tint at 70 %.
const QColor kViolet = QColor::fromRgba(0xCC7C4DFF);
constexpr qreal kTintOpacity = 0.70;
// What decoding is given when the item has no size yet.
constexpr int kDefaultSide = 64;

// The match is case-sensitive and needs the full scheme; any other text is taken as a file path.
bool isWebAddress(const QString& source) {
    return source.startsWith(QLatin1String("https://")) || source.startsWith(QLatin1String("http://"));
}

} // namespace

ArtworkImage::ArtworkImage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ArtworkImage::setSource(const QString& source) {
    if (source == m_source) return;
    m_source = source;
    Q_EMIT sourceChanged();
    // While QML is still setting properties the size may be missing, so the first load waits for
    // componentComplete.
    if (isComponentComplete()) load();
}

void ArtworkImage::setRadius(qreal radius) {
    if (qFuzzyCompare(radius, m_radius)) return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void ArtworkImage::setFallbackTint(const QColor& tint) {
    if (tint == m_fallbackTint) return;
    m_fallbackTint = tint;
    Q_EMIT fallbackTintChanged();
    update();
}

// False for a folder as well as for a missing file. The file system is asked on the calling
// thread.
bool ArtworkImage::fileExists(const QString& path) const { return QFileInfo(path).isFile(); }

void ArtworkImage::componentComplete() {
    QQuickPaintedItem::componentComplete();
    load();
}

void ArtworkImage::load() {
    // Raised before the check for an empty source, so clearing the source also voids a decoding
    // still under way.
    const int generation = ++m_generation;
    m_picture = QImage();
    update();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    setStatus(Loading);
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // One side of zero is enough to take the default. The result is then turned into device
    // pixels: 48x48 at a scale of 1.5 asks for 72x72.
    const QSize side = size().toSize().isEmpty() ? QSize(kDefaultSide, kDefaultSide) : size().toSize();
    detach(decode(m_source, side * scale, generation), "artwork decoding");
}

QCoro::Task<> ArtworkImage::decode(QString source, QSize target, int generation) {
    // The item may be destroyed during a wait, so no member is touched between here and the check
    // after the try block.
    QPointer<ArtworkImage> self(this);
    QImage picture;
    try {
        // Every awaited task is named first: GCC 12 frees temporaries of a co_await expression twice.
        if (isWebAddress(source)) {
            const QUrl address(source);
            auto fetching = ThumbnailCache::instance().fetch(address);
            const QByteArray bytes = co_await std::move(fetching);
            auto decoding = runOffUiThread([bytes, target] { return decodePictureBytes(bytes, target); });
            picture = co_await std::move(decoding);
        } else {
            auto decoding = runOffUiThread([source, target] { return decodePictureFile(source, target); });
            picture = co_await std::move(decoding);
        }
    } catch (const std::exception&) {
        // Shown as the fallback, like a picture that is not one.
    }
    if (!self || generation != self->m_generation) co_return;
    // Stored before the status changes, so whoever reacts to Ready already finds the picture in
    // place.
    self->m_picture = picture;
    self->setStatus(picture.isNull() ? Error : Ready);
    self->update();
}

void ArtworkImage::setStatus(Status status) {
    if (status == m_status) return;
    m_status = status;
    Q_EMIT statusChanged();
}

void ArtworkImage::paint(QPainter* painter) {
    const QRectF square = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(square, m_radius, m_radius);
    painter->setClipPath(rounded);
    if (m_status == Ready) {
        // Covers the square; the picture's excess is cut off evenly.
        const QSizeF shown = QSizeF(m_picture.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        // A 1280x720 picture in a 100x100 square is drawn about 177.8x100, and centring it leaves
        // some 38.9 outside the clip on either side.
        QRectF target(QPointF(0, 0), shown);
        target.moveCenter(square.center());
        painter->drawImage(target, m_picture);
        return;
    }
    QLinearGradient gradient(square.topLeft(), square.bottomRight());
    QColor tint = m_fallbackTint;
    // Replaces whatever alpha the tint came with.
    tint.setAlphaF(kTintOpacity);
    gradient.setColorAt(0, kViolet);
    gradient.setColorAt(1, tint);
    painter->fillRect(square, gradient);
}

} // namespace velmora
