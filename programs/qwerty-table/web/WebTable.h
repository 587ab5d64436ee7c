#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/sim/TableHost.h"

// One request as the server received it; the path may carry a query, which is ignored.
struct WebRequest
{
    std::string method;
    std::string path;
    std::string body;
};

struct WebReply
{
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string location;  // where a redirection points
};

// The table as a web page, free of any transport: the page is a thin view, the table's state
// and rules stay here. Every address lies under a random token, so that only who was given the
// address can see or play the table. The page sends pointer events in the table's own pixels;
// whatever the protocol or the moment does not allow is refused with a 4xx and a reason, and
// the game is left as it was. Safe to call from the server's threads.
class CWebTable
{
public:
    // The longest body an input may have; the server refuses longer ones before they arrive.
    static constexpr std::size_t kMaxBodyBytes = 64;

    // host must outlive the web table; token: letters and digits only.
    CWebTable(CTableHost& host, std::string title, std::string token);

    // "/<token>/": where the page is, below the server's root.
    std::string PagePath() const { return "/" + m_strToken + "/"; }

    WebReply Handle(const WebRequest& request);
    // Lets the opponents play whose time has come.
    void Tick(std::int64_t nowMs);

private:
    WebReply Input(const std::string& body);
    WebReply Picture() const;
    // After every change: a new version for the page to fetch, and the state file.
    void Changed();

    std::mutex m_mutex;
    CTableHost& m_host;
    std::string m_strTitle;
    std::string m_strToken;
    std::uint64_t m_nVersion = 1;
    bool m_bLeftDown = false;
    bool m_bReportedSaveFailure = false;
};

// 128 random bits as 32 hex digits, from the system's random source.
std::string NewAccessToken();
