// qwerty-table --serve as a process, spoken to over real HTTP: it listens on 127.0.0.1 only,
// every address needs its token, bad and illegal requests get a 4xx with a reason and leave the
// game as it was, a body past the limit is cut off, and SIGTERM ends it cleanly.

#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/AtomicFile.h"
#include "table/TableLayout.h"

namespace {

namespace tl = table_layout;

// Empty when the file cannot be read, so the wait loop in SetUp treats a missing state file as not
// ready yet.
std::string FileText(const std::string& path)
{
    std::string text;
    return ReadWholeFile(path, text) ? text : std::string();
}

// The server running for one test: started with a state file, its address read from its first
// line of output, stopped with SIGTERM.
class TableServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name depends only on the process id, so tests of one run reuse it one after
        // another; TearDown removes it each time.
        m_folder = std::filesystem::temp_directory_path() / ("tp-serve-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        state = (m_folder / "state.json").string();
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        // The child's standard output becomes the pipe's write end, so the parent reads the first
        // line the server prints.
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string program = std::string(TP_BIN_DIR) + "/qwerty-table";
            execl(program.c_str(), program.c_str(), "--serve", "--seed", "7", "--moves", "6", "--opponent-delay",
                  "0", "--state-out", state.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves the child without running the test
            // framework's exit handlers, and 127 marks a program that could not be started.
            _exit(127);
        }
        // The parent closes its copy of the write end, so the read loop sees end of file, instead
        // of blocking, if the server dies before printing a line.
        close(out[1]);
        std::string line;
        char ch = 0;
        // Reads one byte at a time, so nothing past the first newline is consumed.
        while (read(out[0], &ch, 1) == 1 && ch != '\n')
            line += ch;
        close(out[0]);
        const std::string prefix = "Open http://127.0.0.1:";
        // rfind from position 0 is a starts-with test.
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const std::size_t slash = line.find('/', prefix.size());
        port = std::stoi(line.substr(prefix.size(), slash - prefix.size()));
        page = line.substr(slash);
        ASSERT_EQ(page.size(), 34u) << "a 32-digit token between slashes: " << page;
        // The opponent plays at once: then the table waits for the user.
        for (int i = 0; i < 200 && FileText(state).find("\"turn\": \"player\"") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    void TearDown() override
    {
        // m_pid is -1 once Stop has reaped the process, so it is not signalled twice.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        std::filesystem::remove_all(m_folder);
    }

    // SIGTERM, then the exit status; -1 when it did not end within two seconds.
    int Stop()
    {
        // Polls without blocking, 200 rounds of 10 ms. Adding 128 to the signal number follows the
        // shell's convention, so 0 means the server caught SIGTERM and exited normally.
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    httplib::Client Client(const std::string& host = "127.0.0.1") { return httplib::Client(host, port); }
    static std::string At(ImagePoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

    std::string state;
    int port = 0;
    std::string page;  // "/<token>/"

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
};

TEST_F(TableServer, ServesThePageAndPlaysADrag)
{
    httplib::Client client = Client();
    const auto shown = client.Get(page.c_str());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    EXPECT_NE(shown->body.find("<title>Table 1 in QWERTY</title>"), std::string::npos);
    const auto picture = client.Get((page + "table.bmp").c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/bmp");
    EXPECT_EQ(picture->body.substr(0, 2), "BM");

    const std::string before = FileText(state);
    // The board cell is turned into a client point, the same kind of coordinate as the rack grab
    // point.
    const ImagePoint cell = tl::Client(tl::CellTarget(0, 0));
    for (const std::string& body :
         {"press " + At(tl::Client(tl::RackGrabPoint(0))), "move " + At(cell), "release " + At(cell)}) {
        const auto reply = client.Post((page + "input").c_str(), body, "text/plain");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << body << ": " << reply->body;
    }
    // A tile laid on the board must show in the state file the server writes.
    EXPECT_NE(FileText(state), before) << "the drag laid a tile";
    EXPECT_EQ(Stop(), 0);
}

TEST_F(TableServer, RefusesWhatItMustNotTakeAndChangesNothing)
{
    httplib::Client client = Client();
    const std::string before = FileText(state);
    ASSERT_FALSE(before.empty());
    const std::string grab = At(tl::Client(tl::RackGrabPoint(0)));
    struct Case { std::string method, path, body; int status; };
    // A wrong or missing token gives 403 and a known token with an unknown or ".." path gives 404.
    // Malformed bodies and numbers out of range give 400, a move or release without a press gives
    // 409, oversized bodies give 413, and an unsupported method gives 405.
    const std::vector<Case> cases = {
        {"GET", "/", "", 403},
        {"GET", "/00000000000000000000000000000000/", "", 403},
        {"POST", "/00000000000000000000000000000000/input", "press " + grab, 403},
        {"POST", "/input", "press " + grab, 403},
        {"GET", page + "../" + page.substr(1), "", 404},
        {"GET", page + "secrets", "", 404},
        {"POST", page + "input", "", 400},
        {"POST", page + "input", "press", 400},
        {"POST", page + "input", "drop " + grab, 400},
        {"POST", page + "input", "press 99999 1", 400},
        {"POST", page + "input", "press -5 10", 400},
        {"POST", page + "input", "press 1e3 10", 400},
        {"POST", page + "input", "release " + grab, 409},
        {"POST", page + "input", "move " + grab, 409},
        {"POST", page + "input", "press " + std::string(5000, '7'), 413},
        {"POST", page + "input", std::string(1 << 20, 'x'), 413},
        {"PUT", page + "input", "press " + grab, 405},
        {"DELETE", page, "", 405},
    };
    for (const Case& c : cases) {
        // The request is built by hand so that any method and any raw path, including "..", reach
        // the server unchanged.
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        request.body = c.body;
        request.set_header("Content-Type", "text/plain");
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        // A reply must arrive even for the 1 MiB body, so a body past the limit is answered rather
        // than the connection being dropped.
        ASSERT_TRUE(client.send(request, response, error)) << c.method << ' ' << c.path << ": " << httplib::to_string(error);
        EXPECT_EQ(response.status, c.status) << c.method << ' ' << c.path << ' ' << c.body.substr(0, 40);
        EXPECT_FALSE(response.body.empty()) << "a refusal says why: " << c.path;
    }
    // After every refusal the state file is exactly as before.
    EXPECT_EQ(FileText(state), before);
    const auto alive = client.Get((page + "version").c_str());
    ASSERT_TRUE(alive) << "the server lives on";
    EXPECT_EQ(alive->status, 200);
}

// The whole loopback network is this machine's, but a server bound to 127.0.0.1 answers there
// only: nothing else on the machine's other addresses reaches it.
TEST_F(TableServer, ListensOnTheLoopbackAddressOnly)
{
    httplib::Client other = Client("127.0.0.2");
    // A one-second connect timeout keeps the expected failure short.
    other.set_connection_timeout(1, 0);
    EXPECT_FALSE(other.Get(page.c_str()));
    EXPECT_TRUE(Client().Get(page.c_str()));
}

}  // namespace
