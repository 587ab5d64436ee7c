// The web table without its transport: the token guards every address, the page and the
// picture show the table as the window does, pointer input plays it, and whatever the protocol
// or the moment does not allow is refused with a reason and leaves the game as it was.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/TableHost.h"
#include "programs/qwerty-table/web/WebTable.h"
#include "screen/BmpFile.h"
#include "table/TableLayout.h"
#include "tests/table/TableFixture.h"

namespace {

namespace tl = table_layout;

// 32 lowercase hex digits, the same shape NewAccessToken produces.
const std::string kToken = "0123456789abcdef0123456789abcdef";

struct WebTableFixture : ::testing::Test
{
    // Members initialise in declaration order: the host wraps the table and the web table wraps
    // the host, so this order must stay. The title carries every HTML special character so the
    // page's escaping can be checked.
    std::unique_ptr<CQwertyTable> table = TableOnUsersTurn(TableWords(), 4);
    CTableHost host{*table, 0};
    CWebTable web{host, "Table 5 in QWERTY <&\"'>", kToken};

    // Requests go straight to Handle with the token as the first path segment; Send always posts
    // to input.
    WebReply Get(const std::string& page) { return web.Handle({"GET", "/" + kToken + "/" + page, ""}); }
    WebReply Send(const std::string& body) { return web.Handle({"POST", "/" + kToken + "/input", body}); }
    static std::string At(ImagePoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }
};

TEST_F(WebTableFixture, EveryAddressNeedsTheToken)
{
    ASSERT_TRUE(table);
    struct Case { std::string method, path; int status; };
    // Any change to the token segment, even a shifted digit or one trailing character, gives 403.
    // The bare token without its slash redirects, query strings are ignored, and a known address
    // asked with the wrong method gives 405.
    const std::vector<Case> cases = {
        {"GET", "/", 403},
        {"GET", "/table.bmp", 403},
        {"POST", "/input", 403},
        {"GET", "/" + kToken.substr(1) + "0/", 403},
        {"GET", "/" + kToken + "x/", 403},
        {"GET", "/../" + kToken + "/", 403},
        {"GET", "/" + kToken, 301},
        {"GET", "/" + kToken + "/", 200},
        {"GET", "/" + kToken + "/?x=1", 200},
        {"GET", "/" + kToken + "/table.bmp?v=3", 200},
        {"GET", "/" + kToken + "/version", 200},
        {"GET", "/" + kToken + "/nothing", 404},
        {"GET", "/" + kToken + "/input", 405},
        {"POST", "/" + kToken + "/", 405},
        {"DELETE", "/" + kToken + "/version", 405},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web.Handle({c.method, c.path, ""}).status, c.status) << c.method << ' ' << c.path;
    EXPECT_EQ(web.Handle({"GET", "/" + kToken, ""}).location, "/" + kToken + "/");
}

TEST_F(WebTableFixture, ThePageAndThePictureShowTheTable)
{
    ASSERT_TRUE(table);
    const WebReply page = Get("");
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<title>Table 5 in QWERTY &lt;&amp;&quot;&#39;&gt;</title>"), std::string::npos);
    // The page declares the picture's size. Inputs at x 760 or y 540 are refused below, so
    // coordinates run from 0 to 759 and from 0 to 539.
    EXPECT_NE(page.body.find("width=\"760\" height=\"540\""), std::string::npos);

    const WebReply picture = Get("table.bmp");
    ASSERT_EQ(picture.contentType, "image/bmp");
    CxImage shown, drawn;
    std::string error;
    // The served BMP is decoded and compared pixel by pixel with a fresh Draw of the same table.
    ASSERT_TRUE(ReadBmp(reinterpret_cast<const std::uint8_t*>(picture.body.data()), picture.body.size(), shown, error))
        << error;
    table->Draw(drawn);
    ASSERT_EQ(shown.Width(), drawn.Width());
    ASSERT_EQ(shown.Height(), drawn.Height());
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x)
            ASSERT_TRUE(PixelAt(shown, x, y) == PixelAt(drawn, x, y)) << x << ", " << y;
}

TEST_F(WebTableFixture, ADragLaysARackTileAndARightClickTakesItBack)
{
    ASSERT_TRUE(table);
    const std::string version = Get("version").body;
    const ImagePoint cell = tl::Client(tl::CellTarget(7, 7));
    EXPECT_EQ(Send("press " + At(tl::Client(tl::RackGrabPoint(0)))).status, 200);
    EXPECT_EQ(Send("move " + At(cell)).status, 200);
    // One trailing newline is accepted, while two are refused in the next test.
    EXPECT_EQ(Send("release " + At(cell) + "\n").status, 200);
    ASSERT_EQ(table->State().pending.size(), 1u);
    // Cells count row by row on a board 15 wide: row 7, column 7 is 7 × 15 + 7 = 112.
    EXPECT_EQ(table->State().pending.front().cell, 7 * 15 + 7);
    // The version text must change once the table changes.
    EXPECT_NE(Get("version").body, version);
    EXPECT_EQ(Send("right " + At(cell)).status, 200);
    EXPECT_TRUE(table->State().pending.empty());
}

TEST_F(WebTableFixture, ABadOrIllegalInputIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(table);
    const std::string grab = At(tl::Client(tl::RackGrabPoint(0)));
    struct Case { std::vector<std::string> before; std::string body; int status; };
    // A 20-digit number overflows and gets 400, while a 100-digit one is refused for its size with
    // 413. The embedded-zero case is built with an explicit length of 12, so the zero byte stays
    // in the body.
    const std::vector<Case> cases = {
        {{}, "", 400},
        {{}, "press", 400},
        {{}, "press 10", 400},
        {{}, "hover 10 10", 400},
        {{}, "PRESS 10 10", 400},
        {{}, "press 10 10 10", 400},
        {{}, "press 10.5 10", 400},
        {{}, "press 0x10 10", 400},
        {{}, "press 10 99999999999999999999", 400},
        {{}, "press -1 10", 400},
        {{}, "press 760 10", 400},
        {{}, "press 10 540", 400},
        {{}, "press 10 10\n\n", 400},
        {{}, std::string("press 10\0 10", 12), 400},
        {{}, "press " + std::string(100, '1') + " 1", 413},
        {{}, "release " + grab, 409},
        {{}, "move " + grab, 409},
        {{"press " + grab}, "press " + grab, 409},
        {{"press " + grab}, "right " + grab, 409},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh host and web table over the same game, so a press left by an
        // earlier case cannot carry over.
        CTableHost freshHost(*table, 0);
        CWebTable fresh(freshHost, "t", kToken);
        for (const std::string& body : c.before)
            ASSERT_EQ(fresh.Handle({"POST", "/" + kToken + "/input", body}).status, 200);
        // State and version are taken after the setup presses, so only the refused input is
        // measured.
        const std::string state = table->StateJson();
        const std::string version = fresh.Handle({"GET", "/" + kToken + "/version", ""}).body;
        const WebReply reply = fresh.Handle({"POST", "/" + kToken + "/input", c.body});
        EXPECT_EQ(reply.status, c.status) << c.body;
        EXPECT_FALSE(reply.body.empty()) << "a refusal says why: " << c.body;
        EXPECT_EQ(table->StateJson(), state) << c.body;
        // A refused input must leave the version unchanged too.
        EXPECT_EQ(fresh.Handle({"GET", "/" + kToken + "/version", ""}).body, version) << c.body;
        // Sends a release to close the drag that the setup press began.
        if (!c.before.empty())
            fresh.Handle({"POST", "/" + kToken + "/input", "release " + grab});
    }
}

TEST(WebTableToken, IsLongRandomAndHex)
{
    std::set<std::string> seen;
    // Twenty tokens, each 32 hex digits long, and all of them distinct.
    for (int i = 0; i < 20; ++i) {
        const std::string token = NewAccessToken();
        EXPECT_EQ(token.size(), 32u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
