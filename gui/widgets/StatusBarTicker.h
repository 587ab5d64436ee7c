#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "ticker/TickerFile.h"

// The band over the status line: the ticker's text, scrolling when it does not fit.
class CTickerBand final : public QWidget
{
    Q_OBJECT
public:
    CTickerBand(const QColor& text, const QColor& band, QWidget* parent);

    void SetText(const std::string& text) { m_strText = text; }
    const std::string& Text() const { return m_strText; }
    // The text of the last paint, as drawn (before clipping at the right edge).
    const QString& Shown() const { return m_strShown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_crText;
    std::string m_strText;
    std::size_t m_nScroll = 0;
    QString m_strShown;
};

// The news line: downloads its file once on a thread of its own, then shows the due messages
// in a band over the status line until none is due. Every failure only means no band; its
// reason is kept in m_strError. Stop (and the destructor) end the download and join the
// thread, so the window can close at any moment.
class StatusBarTicker final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kScrollMs = 150;
    static constexpr int kRebuildMs = 1000;

    StatusBarTicker();
    ~StatusBarTicker() override;
    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;

    // statusLine: the widget the band covers, a child of parent.
    void Init(QWidget* parent, QWidget* statusLine, std::string url, std::vector<std::string> keywords,
              QColor text, QColor band);
    void Start(int timeoutMs);
    void Stop();

    // Running: downloading, or a band is up.
    bool IsRunning() const;
    CTickerBand* Band() const { return m_pBand; }
    int Counter() const { return m_nCounter; }
    // The clock of the due-time checks; the system's by default.
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

    QPointer<QWidget> m_hParent;
    QPointer<QWidget> m_pStatusLine;
    std::string m_strUrl;
    std::vector<std::string> m_keywords;
    QColor m_crText;
    QColor m_crBand;
    std::string m_strError;

signals:
    // The download failed, or the band went away.
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDownloaded(std::vector<TickerItem> items, std::string error);
    void OnRebuild();
    std::string BuildText() const;
    void EndBand();

    QThread m_thread;
    std::vector<TickerItem> m_items;
    QPointer<CTickerBand> m_pBand;
    QTimer m_timerScroll;
    QTimer m_timerRebuild;
    int m_nCounter = 0;
    bool m_bDownloading = false;
    std::function<std::time_t()> m_clock;
};
