/*
 * Turns HTTP requests into actions on the table host, with no knowledge of the transport. Handle
 * checks that the path lies under "/<token>/", then, under the one mutex, sends "input" to Input,
 * "table.bmp" to Picture, "version" to a text reply, and the bare page to TablePageHtml. Input
 * parses "KIND X Y", checks it against the left-button state kept in m_bLeftDown, and forwards it
 * to the host. Tick, called from the server's timer thread, takes the same mutex, so opponent
 * moves never run in the middle of a request. Both paths end in Changed, which moves m_nVersion on
 * and rewrites the state file; the page polls that version to know when to fetch a new picture.
 */
#include "programs/qwerty-table/web/WebTable.h"

#include <array>
#include <charconv>
#include <iostream>
#include <random>
#include <string_view>

#include "programs/qwerty-table/web/WebPage.h"
#include "screen/BmpFile.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"

namespace {

// Every refusal is plain text ending in a newline, with no Location header.
WebReply Refuse(int status, std::string reason)
{
    return {status, "text/plain; charset=utf-8", std::move(reason) + "\n", {}};
}

enum class InputKind
{
    Press,
    Move,
    Release,
    Right,
};

struct PointerInput
{
    InputKind kind;
    ImagePoint at;
};

// The whole text must be a base-10 integer: "12" parses, but "12a", " 12", "+12" and a value that
// overflows int all fail, because from_chars stops early or reports an error.
bool ParseCoordinate(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// "KIND X Y", one line; false with the reason for anything else.
bool ParseInput(std::string_view body, PointerInput& input, std::string& reason)
{
    // Only one trailing '\n' is dropped; a body ending in "\r\n" keeps its '\r', and the y
    // coordinate then fails to parse.
    if (body.ends_with('\n'))
        body.remove_suffix(1);
    const std::size_t first = body.find(' ');
    // The body is split at its first two spaces. For "press 10 20", first = 5 and second = 8,
    // giving kind "press", x text "10" and y text "20". A doubled space, as in "press  10 20",
    // leaves the x text empty, so the body is refused.
    const std::size_t second = first == std::string_view::npos ? first : body.find(' ', first + 1);
    if (second == std::string_view::npos)
        return reason = "an input is \"press|move|release|right X Y\"", false;
    constexpr std::array<std::pair<std::string_view, InputKind>, 4> kKinds{{
        {"press", InputKind::Press},
        {"move", InputKind::Move},
        {"release", InputKind::Release},
        {"right", InputKind::Right},
    }};
    const std::string_view kind = body.substr(0, first);
    bool known = false;
    // The loop does not stop at a match; since the four names are distinct, at most one of them
    // can match.
    for (const auto& [name, value] : kKinds)
        if (kind == name) {
            input.kind = value;
            known = true;
        }
    if (!known)
        return reason = "unknown input kind; one of press, move, release, right", false;
    if (!ParseCoordinate(body.substr(first + 1, second - first - 1), input.at.x)
        || !ParseCoordinate(body.substr(second + 1), input.at.y))
        return reason = "the coordinates are not whole numbers", false;
    // The bounds are half-open: the largest valid point is (kClientWidth - 1, kClientHeight - 1),
    // the same clamp the page's script applies.
    if (input.at.x < 0 || input.at.y < 0 || input.at.x >= table_layout::kClientWidth
        || input.at.y >= table_layout::kClientHeight)
        return reason = "the point lies outside the table", false;
    return true;
}

}  // namespace

CWebTable::CWebTable(CTableHost& host, std::string title, std::string token)
    : m_host(host), m_strTitle(std::move(title)), m_strToken(std::move(token))
{
}

WebReply CWebTable::Handle(const WebRequest& request)
{
    std::string_view path = request.path;
    // The query is cut off, so "table.bmp?v=7" is treated as "table.bmp"; the page adds the
    // version there only so that each picture has an address of its own.
    path = path.substr(0, path.find('?'));
    const std::string prefix = PagePath();
    // The token is compared whole, and a wrong one says no more than a missing one.
    if (!path.starts_with(prefix) && path != prefix.substr(0, prefix.size() - 1))
        return Refuse(403, "this table's address holds its access token; ask who started it for the address");
    // page is whatever follows "/<token>/"; it is empty both for "/<token>/" itself and for the
    // bare "/<token>".
    const std::string_view page = path.size() < prefix.size() ? std::string_view() : path.substr(prefix.size());
    // HEAD is accepted wherever GET is.
    const bool get = request.method == "GET" || request.method == "HEAD";
    // The lock covers all dispatch, so an input, a picture and a tick never interleave; the token
    // check above reads only the request and the token, which never changes.
    const std::lock_guard lock(m_mutex);
    if (page == "input") {
        if (request.method != "POST")
            return Refuse(405, "input is sent with POST");
        return Input(request.body);
    }
    if (page.empty() || page == "table.bmp" || page == "version") {
        if (!get)
            return Refuse(405, "this address is read with GET");
        if (page == "table.bmp")
            return Picture();
        if (page == "version")
            return {200, "text/plain; charset=utf-8", std::to_string(m_nVersion) + "\n", {}};
        // "/<token>" is redirected to "/<token>/" because the page's relative fetches would
        // otherwise resolve against the server root, outside the token.
        if (path.size() < prefix.size())
            return {301, "text/plain; charset=utf-8", prefix + "\n", prefix};
        return {200, "text/html; charset=utf-8", TablePageHtml(m_strTitle), {}};
    }
    return Refuse(404, "no such page at this table");
}

WebReply CWebTable::Input(const std::string& body)
{
    // The server already refuses larger payloads before they arrive; this check keeps the limit
    // for any other caller of Handle.
    if (body.size() > kMaxBodyBytes)
        return Refuse(413, "an input is at most " + std::to_string(kMaxBodyBytes) + " bytes");
    PointerInput input{};
    std::string reason;
    if (!ParseInput(body, input, reason))
        return Refuse(400, reason);
    // Each input is checked against the left button: press only while it is up, move and release
    // only while it is down, right only while it is up. A refused input returns before Changed, so
    // the version and the state file are left as they were.
    switch (input.kind) {
    case InputKind::Press:
        if (m_bLeftDown)
            return Refuse(409, "the left button is already down");
        m_bLeftDown = true;
        m_host.LeftPress(input.at);
        break;
    case InputKind::Move:
        if (!m_bLeftDown)
            return Refuse(409, "a move is sent only while the left button is down");
        m_host.MoveTo(input.at);
        break;
    case InputKind::Release:
        if (!m_bLeftDown)
            return Refuse(409, "the left button is not down");
        m_bLeftDown = false;
        m_host.LeftRelease(input.at);
        break;
    case InputKind::Right:
        if (m_bLeftDown)
            return Refuse(409, "the left button is down");
        m_host.RightPress(input.at);
        break;
    }
    // Every accepted input moves the version on, even one that changed nothing visible on the
    // table; the page simply fetches the picture once more.
    Changed();
    // The reply carries the new version, so the page can fetch the picture at once without waiting
    // for its next poll.
    return {200, "text/plain; charset=utf-8", std::to_string(m_nVersion) + "\n", {}};
}

WebReply CWebTable::Picture() const
{
    CxImage picture;
    // Called only from Handle, which already holds the mutex, so the table is not changed by a
    // tick while it is being drawn.
    m_host.Table().Draw(picture);
    const std::vector<std::uint8_t> bytes = BmpFileBytes(picture);
    return {200, "image/bmp", std::string(bytes.begin(), bytes.end()), {}};
}

void CWebTable::Tick(std::int64_t nowMs)
{
    const std::lock_guard lock(m_mutex);
    // The host reports whether the tick changed anything; only then does the version move and the
    // state file get written.
    if (m_host.Tick(nowMs))
        Changed();
}

void CWebTable::Changed()
{
    ++m_nVersion;
    // A failing save is reported only once per web table, so a state file that stays unwritable
    // does not print a line on every change; the game carries on either way.
    if (!m_host.SaveState() && !m_bReportedSaveFailure) {
        m_bReportedSaveFailure = true;
        std::cerr << "qwerty-table: cannot write the state file\n";
    }
}

// Four 32-bit draws, each written as 8 hex digits starting from its lowest nibble, give 32 digits.
// For example, a draw of 0x1A would begin its group with "a1".
std::string NewAccessToken()
{
    std::random_device source;
    std::string token;
    constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t bits = source();
        for (int shift = 0; shift < 32; shift += 4)
            token += kDigits[(bits >> shift) & 0xf];
    }
    return token;
}
