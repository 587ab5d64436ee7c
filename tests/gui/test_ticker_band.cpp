/*
 * Runs the status-bar ticker against local HTTP servers and checks the band it puts over the
 * status label. A loopback server answers every request with one fixed 200 or 404 response, or
 * never answers. Helpers build the ticker file as CRLF lines from real clock times. The fixture
 * lays out a window with a status label, and Start calls Init before Start on the ticker. The
 * tests then wait on IsRunning, Band, Counter and m_strError: a due message scrolls in the band,
 * an expired one never shows, each failure leaves its error text and no band, and closing the
 * dialog ends the download thread.
 */
#include <ctime>
#include <map>

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ServiceRecorder.h"
#include "gui/main/GridlarkDlg.h"
#include "common/ProgramFolder.h"
#include "gui/widgets/StatusBarTicker.h"
#include "gui/services/TickerDownload.h"

namespace {

// Every wait is bounded by this, so a hung ticker fails the test rather than blocking it.
constexpr int kWaitMs = 8000;

// A one-file web server on 127.0.0.1, answering every request with the same status and body,
// or never answering at all.
class LoopbackServer final : public QObject
{
public:
    enum class Mode { kServe, kNotFound, kSilent };

    explicit LoopbackServer(Mode mode, QByteArray body = {}) : m_mode(mode), m_body(std::move(body))
    {
        // Port 0 lets the system pick a free port; Url reads the chosen port back.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                // The socket is the connection's context object, so the handler stops being called
                // once the socket is destroyed.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
            }
        });
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/tickertext/ticker.txt"; }

    // Counts accepted connections, letting tests check how many downloads reached the server.
    int connections = 0;

private:
    void Answer(QTcpSocket* socket)
    {
        // Request bytes can arrive over several readyRead signals, so they are collected per
        // socket.
        m_request[socket] += socket->readAll();
        // Answers only after the blank line that ends the request headers; in silent mode the
        // connection is read from but never answered, so the client can only time out.
        if (m_mode == Mode::kSilent || !m_request[socket].contains("\r\n\r\n"))
            return;
        const bool found = m_mode == Mode::kServe;
        const QByteArray body = found ? m_body : QByteArray("not here");
        // Content-Length and Connection: close let the client know where the body ends; for
        // example, an 8-byte body sends "Content-Length: 8".
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Type: text/plain\r\nConnection: close\r\nContent-Length: ")
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Mode m_mode;
    QByteArray m_body;
    std::map<QTcpSocket*, QByteArray> m_request;
};

// Formats a time as local "month/day/year hours:minutes".
QByteArray Moment(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M", &local);
    return text;
}

// One ticker entry is five CRLF-terminated lines: start time, end time, a number, a keyword and
// the text.
QByteArray Message(std::time_t start, std::time_t end, int seconds, const char* keyword, const char* text)
{
    return Moment(start) + "\r\n" + Moment(end) + "\r\n" + QByteArray::number(seconds) + "\r\n" + keyword + "\r\n"
         + text + "\r\n";
}

class TickerBandTest : public ::testing::Test
{
protected:
    QWidget window;
    // The label is created with new; adding it to the window's layout reparents it, so the window
    // deletes it.
    QLabel* status = new QLabel(QStringLiteral(" Ready"));
    // Declared after the window and label, so the ticker is destroyed before the window it draws
    // over.
    StatusBarTicker ticker;
    std::time_t now = std::time(nullptr);

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addSpacing(40);
        layout->addWidget(status);
        window.resize(300, 80);
        window.show();
        // Processes pending events so the label has its final geometry before the ticker reads it.
        QCoreApplication::processEvents();
    }

    void Start(const std::string& url, int timeoutMs = kWaitMs)
    {
        // Only the keywords in this list select messages.
        ticker.Init(&window, status, url, {"ALL", "TAVRIN", "WORD", "POGO"}, QColor(255, 255, 255), QColor(255, 0, 0));
        ticker.Start(timeoutMs);
    }

    // True once the ticker has stopped, false if it still runs after kWaitMs.
    bool WaitUntilDone() { return QTest::qWaitFor([this] { return !ticker.IsRunning(); }, kWaitMs); }
};

TEST_F(TickerBandTest, ShowsTheDueMessagesScrollingAndRemovesTheBandWhenNoneIsDue)
{
    const QByteArray text = "A long piece of news that cannot fit into a band only three hundred pixels wide";
    LoopbackServer server(LoopbackServer::Mode::kServe,
                          Message(now - 3600, now + 3600, 1, "ALL", text.constData())
                              + Message(now - 3600, now + 3600, 60, "all", "lower case matches nothing"));
    Start(server.Url());
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticker.Band() && ticker.Band()->isVisible(); }, kWaitMs))
        << ticker.m_strError;
    CTickerBand* band = ticker.Band();
    EXPECT_EQ(band->Text(), text.toStdString());
    // The band covers exactly the status label and takes the second colour as its background.
    EXPECT_EQ(band->geometry(), status->geometry());
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(ticker.m_strError.empty());

    // It scrolls: a later paint starts further into the text.
    ASSERT_TRUE(QTest::qWaitFor([band] { return band->Shown().startsWith(QLatin1String("A long")); }, kWaitMs));
    // Scrolling drops text from the front: after "A long…" a later paint shows " long…".
    EXPECT_TRUE(QTest::qWaitFor([band] { return band->Shown().startsWith(QLatin1String(" long")); }, kWaitMs));

    // Limit 1: due at counter 0, gone at the rebuild with counter 1.
    ASSERT_TRUE(WaitUntilDone());
    EXPECT_EQ(ticker.Band(), nullptr);
    // The run ends with the counter at 2 and just one connection, so the file was downloaded once.
    EXPECT_EQ(ticker.Counter(), 2);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(TickerBandTest, NothingDueNeverShowsTheBand)
{
    // The entry's window ended an hour ago, so nothing is due.
    LoopbackServer server(LoopbackServer::Mode::kServe, Message(now - 7200, now - 3600, 60, "ALL", "old news"));
    Start(server.Url());
    ASSERT_TRUE(QTest::qWaitFor([this] { return ticker.Band() != nullptr; }, kWaitMs)) << ticker.m_strError;
    bool shown = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Records whether the band was ever visible during the whole run, not only at its end.
            shown = shown || (ticker.Band() && ticker.Band()->isVisible());
            return !ticker.IsRunning();
        },
        kWaitMs));
    EXPECT_FALSE(shown);
    // With nothing due, the run ends with the counter at 1.
    EXPECT_EQ(ticker.Counter(), 1);
}

TEST_F(TickerBandTest, FailuresLeaveTheirReasonAndNoBand)
{
    LoopbackServer missing(LoopbackServer::Mode::kNotFound);
    LoopbackServer silent(LoopbackServer::Mode::kSilent);
    LoopbackServer empty(LoopbackServer::Mode::kServe, QByteArray("\x01\x02garbage-without-date\r\n\xff\r\n", 28));
    struct Case { std::string url; int timeoutMs; const char* error; };
    const Case cases[] = {
        {missing.Url(), kWaitMs, kTickerDownloadFailed},
        {silent.Url(), 300, kTickerDownloadFailed},
        {empty.Url(), kWaitMs, kTickerFileEmpty},
        {"file:///etc/hostname", kWaitMs, kTickerDownloadFailed},
        {"not an address", kWaitMs, kTickerDownloadFailed},
    };
    for (const Case& c : cases) {
        StatusBarTicker one;
        one.Init(&window, status, c.url, {"ALL"}, Qt::white, Qt::red);
        one.Start(c.timeoutMs);
        ASSERT_TRUE(QTest::qWaitFor([&one] { return !one.IsRunning(); }, kWaitMs)) << c.url;
        EXPECT_EQ(one.m_strError, c.error) << c.url;
        EXPECT_EQ(one.Band(), nullptr);
    }
    // Only the silent case connects to the silent server, and it is expected to connect exactly
    // once.
    EXPECT_EQ(silent.connections, 1);
}

TEST_F(TickerBandTest, TheWindowStartsItAndClosesMidDownload)
{
    LoopbackServer silent(LoopbackServer::Mode::kSilent);
    LoopbackServer serving(LoopbackServer::Mode::kServe, Message(now - 60, now + 3600, 60, "TAVRIN", "Hello"));
    for (LoopbackServer* server : {&silent, &serving}) {
        ServiceRecorder recorder;
        // The dialog is expected to take the ticker's address from the stored "TickerSource"
        // value.
        recorder.store->m_bKeyExists = true;
        recorder.store->m_values = {{"TickerSource", server->Url()}};
        ProgramServices services = recorder.Services();
        services.startTicker = true;
        CGridlarkDlg dialog(DialogPrompts{}, ProgramFolder() + "/dictionary.dat", services);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([server] { return server->connections > 0; }, kWaitMs));
        if (server == &serving) {
            ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.Ticker().Band() != nullptr; }, kWaitMs));
            // Started by the dialog, the band is a child of the dialog itself.
            EXPECT_EQ(dialog.Ticker().Band()->parentWidget(), &dialog);
            EXPECT_EQ(dialog.Ticker().Band()->Text(), "Hello");
        }
        // Closing joins the thread, whether it is still waiting for an answer or not.
        dialog.close();
        // Checked right after close, so close must have stopped the ticker and removed the band
        // before returning, even with the silent server still not answering.
        EXPECT_FALSE(dialog.Ticker().IsRunning());
        EXPECT_EQ(dialog.Ticker().Band(), nullptr);
    }
}

}  // namespace
