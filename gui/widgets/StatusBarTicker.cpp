#include "gui/widgets/StatusBarTicker.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "gui/services/TickerDownload.h"
#include "ticker/TickerText.h"

CTickerBand::CTickerBand(const QColor& text, const QColor& band, QWidget* parent)
    : QWidget(parent), m_crText(text)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, band);
    setPalette(palette);
    setAutoFillBackground(true);
}

void CTickerBand::paintEvent(QPaintEvent*)
{
    const QString text = QString::fromLatin1(m_strText.data(), static_cast<qsizetype>(m_strText.size()));
    const QFontMetrics metrics = fontMetrics();
    // How many characters fit: a running sum of widths, stopping at the edge, so a long text
    // costs no more than the band's width.
    std::size_t fitting = 0;
    int width = 0;
    while (fitting < static_cast<std::size_t>(text.size())) {
        width += metrics.horizontalAdvance(text.at(static_cast<qsizetype>(fitting)));
        if (width > this->width())
            break;
        ++fitting;
    }
    const std::string shown = ScrollTickerText(m_strText, fitting, m_nScroll);
    // Only what can show is drawn; the rest is cut at the right edge anyway.
    m_strShown = QString::fromLatin1(shown.data(),
                                     static_cast<qsizetype>(std::min(shown.size(), fitting + 1 + 5)));
    QPainter painter(this);
    painter.setPen(m_crText);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_strShown);
}

StatusBarTicker::StatusBarTicker() : m_clock([] { return std::time(nullptr); })
{
    m_thread.setObjectName(QStringLiteral("ticker"));
    m_timerScroll.setInterval(kScrollMs);
    m_timerRebuild.setInterval(kRebuildMs);
    connect(&m_timerScroll, &QTimer::timeout, this, [this] {
        if (m_pBand)
            m_pBand->update();
    });
    connect(&m_timerRebuild, &QTimer::timeout, this, &StatusBarTicker::OnRebuild);
}

StatusBarTicker::~StatusBarTicker()
{
    Stop();
}

void StatusBarTicker::Init(QWidget* parent, QWidget* statusLine, std::string url, std::vector<std::string> keywords,
                           QColor text, QColor band)
{
    m_hParent = parent;
    m_pStatusLine = statusLine;
    m_strUrl = std::move(url);
    m_keywords = std::move(keywords);
    m_crText = text;
    m_crBand = band;
    m_strError.clear();
}

void StatusBarTicker::Start(int timeoutMs)
{
    if (IsRunning() || m_thread.isRunning())
        return;
    m_bDownloading = true;
    auto* download = new CTickerDownload(
        QUrl(QString::fromStdString(m_strUrl)), timeoutMs,
        [this](std::vector<TickerItem> items, std::string error) {
            // Posted to this object's thread; dropped if this object is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, items = std::move(items), error = std::move(error)]() mutable {
                    OnDownloaded(std::move(items), std::move(error));
                },
                Qt::QueuedConnection);
        });
    download->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, download, &CTickerDownload::Run);
    // Deleted on the worker thread as it ends, with the network objects it owns.
    connect(&m_thread, &QThread::finished, download, &QObject::deleteLater);
    m_thread.start();
}

void StatusBarTicker::Stop()
{
    m_thread.quit();
    m_thread.wait();
    m_bDownloading = false;
    EndBand();
}

bool StatusBarTicker::IsRunning() const
{
    return m_bDownloading || m_pBand;
}

std::string StatusBarTicker::BuildText() const
{
    std::string text;
    BuildTickerText(m_items, m_keywords, m_nCounter, m_clock(), text);
    return text;
}

void StatusBarTicker::OnDownloaded(std::vector<TickerItem> items, std::string error)
{
    // Stopped meanwhile: the window is closing.
    if (!m_bDownloading)
        return;
    // The thread has delivered and is ending; joined here so it never outlives its work.
    m_thread.wait();
    m_bDownloading = false;
    if (error.empty() && (!m_hParent || !m_pStatusLine))
        error = kTickerNoStatusLine;
    if (!error.empty()) {
        m_strError = std::move(error);
        emit Finished();
        return;
    }
    m_items = std::move(items);
    m_nCounter = 0;
    m_pBand = new CTickerBand(m_crText, m_crBand, m_hParent);
    m_pBand->setGeometry(m_pStatusLine->geometry());
    m_pStatusLine->installEventFilter(this);
    m_pBand->SetText(BuildText());
    // A band with nothing to say at the start stays hidden until it is removed.
    if (!m_pBand->Text().empty()) {
        m_pBand->raise();
        m_pBand->show();
    }
    m_timerScroll.start();
    m_timerRebuild.start();
}

void StatusBarTicker::OnRebuild()
{
    if (!m_pBand)
        return;
    m_pBand->SetText(BuildText());
    if (m_pBand->Text().empty()) {
        EndBand();
        emit Finished();
    }
    ++m_nCounter;
}

void StatusBarTicker::EndBand()
{
    m_timerScroll.stop();
    m_timerRebuild.stop();
    if (m_pStatusLine)
        m_pStatusLine->removeEventFilter(this);
    delete m_pBand.data();
    m_pBand = nullptr;
}

bool StatusBarTicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pStatusLine && m_pBand && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        m_pBand->setGeometry(m_pStatusLine->geometry());
    return QObject::eventFilter(watched, event);
}
