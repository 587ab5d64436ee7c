#pragma once

#include <string>

class CTableHost;

struct TableServerOptions
{
    std::string address = "127.0.0.1";  // another only when asked for
    int port = 0;                        // 0: any free port
    std::string title;
};

// Serves the table as a web page until SIGINT or SIGTERM; prints the address to open on
// standard output first. The process's exit code.
int RunTableServer(CTableHost& host, const TableServerOptions& options);
