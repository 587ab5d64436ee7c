#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sd_bus;

// The desktop portal on the session bus (sd-bus): its requests, which answer later through a
// Request object's Response signal, and its plain calls. Every call names what failed.

// One entry of a request's options (a{sv}).
struct PortalOption
{
    std::string key;
    std::variant<std::uint32_t, bool, std::string> value;
};
using PortalOptions = std::vector<PortalOption>;

// One stream a started session shares: its PipeWire node and its place and size in the
// compositor's logical units.
struct PortalStream
{
    std::uint32_t node = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a Response carried, of what the program uses.
struct PortalResults
{
    std::uint32_t response = 2;  // 0 granted, 1 cancelled by the user, 2 ended otherwise
    std::string sessionHandle;
    std::string restoreToken;
    std::uint32_t devices = 0;  // of a remote desktop session: 1 keyboard, 2 pointer, 4 touch
    std::vector<PortalStream> streams;
};

// A request's method: on the portal's interface, with the session's object path first when
// one is given and the parent window's identifier (empty) before the options when asked.
struct PortalMethod
{
    const char* interface;
    const char* name;
    std::string session;
    bool parentWindow = false;
};

class PortalBus
{
public:
    // Null, with why, when the session bus cannot be reached.
    static std::unique_ptr<PortalBus> Open(std::string& error);
    ~PortalBus();
    PortalBus(const PortalBus&) = delete;
    PortalBus& operator=(const PortalBus&) = delete;

    // What a request's wait tells and hears; each may be empty.
    struct Wait
    {
        // Called once when the answer takes longer than slowAfterMs (a dialog waits for the user).
        std::function<void()> slow;
        int slowAfterMs = 400;
        // Asked while waiting: true gives the request up.
        std::function<bool()> stop;
    };

    // Calls the method and waits up to timeoutMs for its Response. False, with why, when the
    // call fails, no answer comes or the wait was stopped; a refusal is a Response, not a failure.
    [[nodiscard]] bool Request(const PortalMethod& method, PortalOptions options, int timeoutMs, const Wait& wait,
                               PortalResults& results, std::string& error);
    // The session's PipeWire remote: a file descriptor the caller owns; -1, with why, on failure.
    int OpenPipeWireRemote(const std::string& session, std::string& error);
    // Input of a started remote desktop session; false, with why, when the portal refuses it.
    [[nodiscard]] bool PointerMotionAbsolute(const std::string& session, std::uint32_t stream, double x, double y,
                                             std::string& error);
    [[nodiscard]] bool PointerButton(const std::string& session, int button, bool pressed, std::string& error);
    void CloseSession(const std::string& session);

private:
    explicit PortalBus(sd_bus* bus);

    sd_bus* m_bus;
    std::uint32_t m_nextToken = 0;
};
