#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QUrl>

#include "ticker/TickerFile.h"

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the news file into memory and parses it. Lives on the ticker's worker thread; the
// result goes to `deliver` once, from that thread: the messages, or an error text.
class CTickerDownload final : public QObject
{
    Q_OBJECT
public:
    // A news file is a few lines; anything larger is refused.
    static constexpr qint64 kMaxBytes = 1 << 20;

    using Delivery = std::function<void(std::vector<TickerItem> items, std::string error)>;

    CTickerDownload(QUrl url, int timeoutMs, Delivery deliver);

    // Starts the request; runs on the worker thread.
    void Run();

private:
    void OnFinished();
    void Finish(std::vector<TickerItem> items, std::string error);

    QUrl m_url;
    int m_nTimeoutMs;
    Delivery m_deliver;
    QNetworkAccessManager* m_pManager = nullptr;
    QNetworkReply* m_pReply = nullptr;
};

// Failure texts of the ticker.
inline constexpr const char* kTickerDownloadFailed = "Failed to download ticker file";
inline constexpr const char* kTickerFileEmpty = "Ticker file is empty";
inline constexpr const char* kTickerNoStatusLine = "Wrong resource ID or window handle";
