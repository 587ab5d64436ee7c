#include "programs/qwerty-table/web/TableServer.h"

#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "programs/qwerty-table/web/WebTable.h"

namespace {

constexpr int kTickMs = 50;
constexpr int kSocketTimeoutSeconds = 5;

std::string PageAddress(const TableServerOptions& options, int port, const std::string& path)
{
    const bool v6 = options.address.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options.address + "]" : options.address) + ":" + std::to_string(port) + path;
}

}  // namespace

int RunTableServer(CTableHost& host, const TableServerOptions& options)
{
    // The signals that end the server are taken by one thread of ours, not by whichever thread
    // the kernel picks: blocked here, before any other thread starts, and inherited by all.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    sigaddset(&endings, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    CWebTable web(host, options.title, NewAccessToken());
    httplib::Server server;
    server.set_payload_max_length(CWebTable::kMaxBodyBytes);
    server.set_read_timeout(kSocketTimeoutSeconds, 0);
    server.set_write_timeout(kSocketTimeoutSeconds, 0);
    server.set_keep_alive_max_count(1000);
    const auto serve = [&web](const httplib::Request& request, httplib::Response& response) {
        const WebReply reply = web.Handle({request.method, request.path, request.body});
        response.status = reply.status;
        response.set_header("Cache-Control", "no-store");
        if (!reply.location.empty())
            response.set_header("Location", reply.location);
        response.set_content(reply.body, reply.contentType);
    };
    // What the library refuses by itself (a body past the limit, a request it cannot parse)
    // gets a reason too.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        response.set_header("Cache-Control", "no-store");
        response.set_content(response.status == 413 ? "the request is larger than this table takes\n"
                                                     : "the request was refused: " + std::to_string(response.status) + "\n",
                             "text/plain; charset=utf-8");
    });
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Delete(".*", serve);
    server.Patch(".*", serve);

    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(options.address);
    else if (!server.bind_to_port(options.address, port))
        port = -1;
    if (port <= 0) {
        std::cerr << "qwerty-table: cannot listen on " << options.address << " port " << options.port << '\n';
        return 2;
    }
    std::cout << "Open " << PageAddress(options, port, web.PagePath()) << std::endl;

    std::atomic<bool> done = false;
    std::thread ticker([&web, &done] {
        const auto start = std::chrono::steady_clock::now();
        while (!done) {
            const auto now = std::chrono::steady_clock::now();
            web.Tick(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
        }
    });
    std::thread ending([&server, &endings] {
        int signal = 0;
        sigwait(&endings, &signal);
        server.stop();
    });
    const bool served = server.listen_after_bind();
    done = true;
    // A listen that failed leaves the waiting thread to be woken by a signal of our own.
    if (!served)
        kill(getpid(), SIGTERM);
    ending.join();
    ticker.join();
    return served ? 0 : 2;
}
