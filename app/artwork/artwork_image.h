#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

#include <qcoro/qcorotask.h>

namespace velmora {

// A picture in a square with rounded corners: a cover file or a thumbnail
// address, decoded off the UI thread at the size it is drawn. Until the
// picture is there, or when it cannot be had, the square shows the fallback:
// a diagonal gradient from violet to `fallbackTint`.
class ArtworkImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A file path, an address, or empty for the fallback alone.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor fallbackTint READ fallbackTint WRITE setFallbackTint NOTIFY fallbackTintChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit ArtworkImage(QQuickItem* parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString& source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor fallbackTint() const { return m_fallbackTint; }
    void setFallbackTint(const QColor& tint);
    Status status() const { return m_status; }

    // Whether a file is there; the rows decide with it, while they are built,
    // between a cover and the fallback.
    Q_INVOKABLE bool fileExists(const QString& path) const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void fallbackTintChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void load();
    QCoro::Task<> decode(QString source, QSize target, int generation);
    void setStatus(Status status);

    QString m_source;
    qreal m_radius = 0;
    QColor m_fallbackTint;
    Status m_status = Null;
    QImage m_picture;
    // A newer source makes the answers for older ones void.
    int m_generation = 0;
};

} // namespace velmora
