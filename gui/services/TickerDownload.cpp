/*
 * Downloads the ticker URL with a network manager created on the running thread and parses the
 * body into ticker items. Run starts the GET, OnFinished checks and parses the reply, and Finish
 * hands the result to the delivery callback. Finish then ends the current thread's event loop, so
 * Run must run on a thread with a loop of its own.
 */
#include "gui/services/TickerDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

CTickerDownload::CTickerDownload(QUrl url, int timeoutMs, Delivery deliver)
    : m_url(std::move(url)), m_nTimeoutMs(timeoutMs), m_deliver(std::move(deliver))
{
}

void CTickerDownload::Run()
{
    // Only the web: an address from the settings must not read local files.
    const QString scheme = m_url.scheme().toLower();
    if (!m_url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        Finish({}, kTickerDownloadFailed);
        return;
    }
    // Parented to this object, so it is deleted along with it.
    m_pManager = new QNetworkAccessManager(this);
    QNetworkRequest request(m_url);
    // A fresh copy every time, never one from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(m_nTimeoutMs);
    m_pReply = m_pManager->get(request);
    // Aborting makes the reply finish with an error, so a body over kMaxBytes (1,048,576 bytes)
    // ends as kTickerDownloadFailed.
    connect(m_pReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxBytes)
            m_pReply->abort();
    });
    connect(m_pReply, &QNetworkReply::finished, this, &CTickerDownload::OnFinished);
}

void CTickerDownload::OnFinished()
{
    const QByteArray body = m_pReply->readAll();
    const bool ok = m_pReply->error() == QNetworkReply::NoError && body.size() <= kMaxBytes;
    m_pReply->deleteLater();
    m_pReply = nullptr;
    if (!ok) {
        Finish({}, kTickerDownloadFailed);
        return;
    }
    std::vector<TickerItem> items;
    ParseTickerFile(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), items);
    if (items.empty()) {
        Finish({}, kTickerFileEmpty);
        return;
    }
    Finish(std::move(items), {});
}

void CTickerDownload::Finish(std::vector<TickerItem> items, std::string error)
{
    if (m_deliver)
        m_deliver(std::move(items), std::move(error));
    // Cleared so that a second Finish delivers nothing.
    m_deliver = nullptr;
    QThread::currentThread()->quit();
}
