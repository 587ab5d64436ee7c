/*
 * Shows the simulated table as a Qt top-level window at a chosen zoom and feeds the real mouse
 * back to the table host. Mouse events are mapped from window pixels to table pixels and passed to
 * the host. A 50 ms timer lets the host's opponent act. After each change, Changed repaints the
 * window, writes the state file and then, deferred, opens, swaps or closes the single prompt
 * window that the host asks for. Prompt windows are unscaled top-level widgets that report their
 * clicks straight to the host.
 */
#include "programs/qwerty-table/TableWindow.h"

#include <cmath>
#include <cstring>
#include <iostream>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/GameSite.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"
#include "programs/qwerty-table/TableOptions.h"
#include "programs/qwerty-table/TablePicture.h"

namespace {

constexpr int kOpponentTimerMs = 50;

QImage ToQImage(const CxImage& picture)
{
    // CxImage stores rows bottom first, so stored row Height-1-y becomes row y. With a height of
    // 400, row 0 of the QImage is stored row 399. Only 3 bytes per pixel are copied, so any
    // padding QImage adds to a scanline is left alone.
    QImage image(picture.Width(), picture.Height(), QImage::Format_BGR888);
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(image.scanLine(y), picture.StoredRow(picture.Height() - 1 - y),
                    3 * static_cast<std::size_t>(picture.Width()));
    return image;
}

ImagePoint ToPoint(const QMouseEvent* event)
{
    // Prompt windows are drawn unscaled, so their points go to the host without dividing by the
    // zoom.
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}

}  // namespace

// One prompt window of the table: a grey panel with a pure white button.
class CPromptWindow final : public QWidget
{
public:
    CPromptWindow(CTableHost& host, CTableWindow& owner, CTableHost::PromptWindow kind)
        : m_host(host), m_owner(owner), m_kind(kind)
    {
        // No parent is passed, so each prompt is a top-level window of its own.
        setWindowTitle(QString::fromLatin1(kind == CTableHost::PromptWindow::PlayAgain
                                               ? game_site::kPlayAgainTitle.data()
                                               : game_site::kWaitingForPlayersTitle.data()));
        setFixedSize(CTableHost::kPromptWidth, CTableHost::kPromptHeight);
    }
    CTableHost::PromptWindow Kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CxImage picture;
        CTableHost::DrawPrompt(m_kind, picture);
        QPainter(this).drawImage(0, 0, ToQImage(picture));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_host.PromptClick(m_kind, ToPoint(event));
        // The owner may close this window now; nothing of it is touched after.
        m_owner.Changed();
    }

private:
    CTableHost& m_host;
    CTableWindow& m_owner;
    CTableHost::PromptWindow m_kind;
};

CTableWindow::CTableWindow(CTableHost& host, const QString& title, double scale) : m_host(host), m_dScale(scale)
{
    setWindowTitle(title);
    // Rounded up, so the zoomed picture always fits: a 801-pixel side at 1.25 is 1001.25, which
    // becomes 1002.
    setFixedSize(static_cast<int>(std::ceil(table_layout::kClientWidth * scale)),
                 static_cast<int>(std::ceil(table_layout::kClientHeight * scale)));
    // Mouse tracking delivers moves with no button held, so the host sees the pointer hover.
    setMouseTracking(true);
    m_clock.start();
    connect(&m_opponentTimer, &QTimer::timeout, this, [this] {
        // Tick gets the milliseconds since construction, and it repaints only when the host
        // reports a change.
        if (m_host.Tick(m_clock.elapsed()))
            Changed();
    });
    m_opponentTimer.start(kOpponentTimerMs);
}

CTableWindow::~CTableWindow() = default;

void CTableWindow::Changed()
{
    update();
    // Deferred, so that a prompt window that reported the click is not deleted under it.
    QTimer::singleShot(0, this, [this] { SyncPromptWindow(); });
    // The state file is written on every change, but a failure is reported only once per window.
    if (!m_host.SaveState() && !m_bReportedSaveFailure) {
        m_bReportedSaveFailure = true;
        std::cerr << "qwerty-table: cannot write the state file\n";
    }
}

void CTableWindow::SyncPromptWindow()
{
    const CTableHost::PromptWindow wanted = m_host.ShownPrompt();
    // The same kind of prompt stays open, so repeated changes do not make it flicker.
    if (m_pPrompt && m_pPrompt->Kind() == wanted)
        return;
    // Resetting deletes the old widget, which is why this runs deferred and not from inside its
    // click.
    m_pPrompt.reset();
    if (wanted == CTableHost::PromptWindow::None)
        return;
    m_pPrompt = std::make_unique<CPromptWindow>(m_host, *this, wanted);
    // geometry() is the client area's place on screen. Only the offset is zoomed, and the prompt's
    // size is not.
    m_pPrompt->move(geometry().topLeft()
                    + QPoint(static_cast<int>(CTableHost::kPromptLeft * m_dScale), static_cast<int>(CTableHost::kPromptTop * m_dScale)));
    m_pPrompt->show();
}

void CTableWindow::paintEvent(QPaintEvent*)
{
    CxImage picture;
    DrawTablePicture(m_host.Table(), m_dScale, picture);
    // A scale factor of Qt's own (QT_SCALE_FACTOR) zooms the picture further, smoothly too.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rectangle is in logical pixels, so a device pixel ratio above 1 stretches the
    // picture smoothly.
    painter.drawImage(QRectF(0, 0, picture.Width(), picture.Height()), ToQImage(picture));
}

ImagePoint CTableWindow::ToTable(const QMouseEvent* event) const
{
    const QPointF at = event->position();
    // floor, not truncation, keeps points left of or above the window negative. At 1.5, x -1 gives
    // -1 where truncation would give 0, and x 10 gives 6.
    return {static_cast<int>(std::floor(at.x() / m_dScale)), static_cast<int>(std::floor(at.y() / m_dScale))};
}

void CTableWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_host.LeftPress(ToTable(event));
    else if (event->button() == Qt::RightButton)
        m_host.RightPress(ToTable(event));
    // Changed runs for any button, including ones the host ignores.
    Changed();
}

void CTableWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_host.MoveTo(ToTable(event));
    // Moves only repaint; they neither write the state file nor touch the prompt window.
    update();
}

void CTableWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_host.LeftRelease(ToTable(event));
    Changed();
}

int RunTableWindow(int argc, char** argv, CTableHost& host, const TableOptions& options)
{
    // The table is shown at the zoom asked for (--scale, or Qt's own QT_SCALE_FACTOR), not at
    // one the screen's resolution would choose.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING") && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The environment must be set before QApplication exists, because Qt reads it at startup.
    QApplication application(argc, argv);
    CTableWindow window(host, options.title.empty() ? QString(kDefaultTableTitle) : QString::fromUtf8(options.title),
                        options.scale);
    if (options.positionGiven)
        window.move(options.x, options.y);
    window.show();
    // The state file tells the zoom on the screen, Qt's own scale factor included.
    host.SetScale(options.scale * window.devicePixelRatioF());
    // The first Changed writes the initial state file and opens any prompt the dealt game already
    // shows.
    window.Changed();
    return application.exec();
}
