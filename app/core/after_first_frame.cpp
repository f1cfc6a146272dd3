#include "core/after_first_frame.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <utility>

namespace velmora::after_first_frame {

namespace {

constexpr std::chrono::seconds kLongestWait{1};

// Lives with the window until its first frame; deferred work hangs on its signal.
class Gate final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    void open() {
        if (std::exchange(m_open, true)) return;
        Q_EMIT opened();
        deleteLater();
    }

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

QPointer<Gate>& currentGate() {
    static QPointer<Gate> gate;
    return gate;
}

} // namespace

void awaitFrameOf(QQuickWindow* window) {
    auto* gate = new Gate(window);
    currentGate() = gate;
    // frameSwapped comes from the render thread; the gate opens on its own (UI) thread.
    QObject::connect(window, &QQuickWindow::frameSwapped, gate, &Gate::open, Qt::QueuedConnection);
    QTimer::singleShot(kLongestWait, gate, &Gate::open);
}

void run(QObject* context, std::function<void()> work) {
    Gate* gate = currentGate();
    if (!gate || gate->isOpen()) {
        work();
        return;
    }
    QObject::connect(gate, &Gate::opened, context, std::move(work), Qt::SingleShotConnection);
}

} // namespace velmora::after_first_frame

#include "after_first_frame.moc"
