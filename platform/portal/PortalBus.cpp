/*
 * Talks to the desktop portal over the user's session bus through sd-bus. Request turns a portal
 * method into a call plus a wait: it builds the Request object path from the bus's unique name and
 * a counter token, and subscribes to that path's Response signal before calling. It then pumps the
 * bus until OnResponse has filled a PendingResponse that lives on Request's stack. Options go out
 * through AppendOptions, and the answer's results come back through ReadResults, ReadDictionary
 * and the stream readers, each passing negative sd-bus results up. The other methods are plain
 * synchronous calls on a session's object path.
 */
#include "platform/portal/PortalBus.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
// How often a wait that can be stopped asks whether it is.
constexpr int kStopLookMs = 100;

// An sd_bus_error freed on every way out.
struct BusError
{
    // Starts empty, so it holds a message only when a failing call filled it; the destructor frees
    // whatever the call left there.
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ~BusError() { sd_bus_error_free(&error); }
    std::string Text(const char* call, int result) const
    {
        // Prefers the bus error's message, which is set when the other side replied with an error.
        // Otherwise the negated sd-bus result is an errno, so -ETIMEDOUT is told as
        // strerror(ETIMEDOUT).
        const char* reason = error.message ? error.message : std::strerror(-result);
        return std::string(call) + " failed: " + reason;
    }
};

// Holds one message reference and drops it when the scope ends, on success and failure alike.
struct MessageRef
{
    sd_bus_message* message = nullptr;
    ~MessageRef() { sd_bus_message_unref(message); }
};

// Writes options as an a{sv} dictionary, each value wrapped in a variant whose type follows the
// alternative held: uint32 as u, bool as b, string as s. r carries the first negative result. Once
// one appears no further entry is opened and it is returned, so Request stops before calling.
int AppendOptions(sd_bus_message* m, const PortalOptions& options)
{
    int r = sd_bus_message_open_container(m, 'a', "{sv}");
    for (const PortalOption& option : options) {
        if (r >= 0)
            r = sd_bus_message_open_container(m, 'e', "sv");
        if (r >= 0)
            r = sd_bus_message_append_basic(m, 's', option.key.c_str());
        if (r < 0)
            return r;
        // The bool branch widens the flag to int first, because sd-bus takes a b argument as an
        // int through varargs.
        if (const auto* number = std::get_if<std::uint32_t>(&option.value))
            r = sd_bus_message_append(m, "v", "u", *number);
        else if (const auto* flag = std::get_if<bool>(&option.value))
            r = sd_bus_message_append(m, "v", "b", static_cast<int>(*flag));
        else
            r = sd_bus_message_append(m, "v", "s", std::get<std::string>(option.value).c_str());
        if (r >= 0)
            r = sd_bus_message_close_container(m);
    }
    // An empty options list still writes an empty a{sv}.
    return r < 0 ? r : sd_bus_message_close_container(m);
}

// Reads an a{sv} dictionary: readValue reads the value of each key it knows (a variant) and
// answers 0 for a key it does not, whose value is skipped. A negative sd-bus result on failure.
template <class ReadValue>
int ReadDictionary(sd_bus_message* m, ReadValue readValue)
{
    int r = sd_bus_message_enter_container(m, 'a', "{sv}");
    // Entering an entry returns 0 at the end of the array, which ends the loop with r at 0 so the
    // array itself is then exited.
    while (r >= 0 && (r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
        const char* key = nullptr;
        r = sd_bus_message_read(m, "s", &key);
        // readValue answering 0 means an unknown key, so its variant is skipped to keep the read
        // position on the next entry.
        if (r >= 0 && (r = readValue(key)) == 0)
            r = sd_bus_message_skip(m, "v");
        if (r >= 0)
            r = sd_bus_message_exit_container(m);
    }
    return r < 0 ? r : sd_bus_message_exit_container(m);
}

// One stream: its node, and of its properties the position and size (ii).
int ReadStream(sd_bus_message* m, PortalStream& stream)
{
    // A stream is a struct of its node followed by a property dictionary.
    int r = sd_bus_message_enter_container(m, 'r', "ua{sv}");
    if (r >= 0)
        r = sd_bus_message_read(m, "u", &stream.node);
    if (r >= 0)
        r = ReadDictionary(m, [&](const char* key) {
            // Both keys carry an (ii) pair, so one read serves either: position fills x and y, and
            // size fills width and height. Any other key returns 0 and is skipped.
            const bool position = std::strcmp(key, "position") == 0;
            if (!position && std::strcmp(key, "size") != 0)
                return 0;
            return sd_bus_message_read(m, "v", "(ii)", position ? &stream.x : &stream.width,
                                       position ? &stream.y : &stream.height);
        });
    return r < 0 ? r : sd_bus_message_exit_container(m);
}

int ReadStreams(sd_bus_message* m, std::vector<PortalStream>& streams)
{
    // The streams arrive as a variant holding an array, so two containers are entered here and
    // exited in reverse order below.
    int r = sd_bus_message_enter_container(m, 'v', "a(ua{sv})");
    if (r >= 0)
        r = sd_bus_message_enter_container(m, 'a', "(ua{sv})");
    // at_end returns 0 while elements remain; a failing ReadStream ends the loop through r.
    while (r >= 0 && sd_bus_message_at_end(m, 0) == 0) {
        PortalStream stream;
        r = ReadStream(m, stream);
        streams.push_back(stream);
    }
    if (r >= 0)
        r = sd_bus_message_exit_container(m);
    if (r >= 0)
        r = sd_bus_message_exit_container(m);
    // Read: not 0, which would tell an unknown key.
    return r < 0 ? r : 1;
}

// The Response's results: the session's handle, the restore token, the devices and the streams.
int ReadResults(sd_bus_message* m, PortalResults& results)
{
    // The Response signal carries its response code before the results dictionary.
    const int r = sd_bus_message_read(m, "u", &results.response);
    return r < 0 ? r : ReadDictionary(m, [&](const char* key) {
            const bool session = std::strcmp(key, "session_handle") == 0;
            // session_handle and restore_token are both strings, so one branch reads either into
            // the field the key names.
            if (session || std::strcmp(key, "restore_token") == 0) {
                const char* text = nullptr;
                const int read = sd_bus_message_read(m, "v", "s", &text);
                if (read >= 0)
                    (session ? results.sessionHandle : results.restoreToken) = text;
                return read;
            }
            if (std::strcmp(key, "devices") == 0)
                return sd_bus_message_read(m, "v", "u", &results.devices);
            return std::strcmp(key, "streams") == 0 ? ReadStreams(m, results.streams) : 0;
        });
}

// Shared between Request, which owns it on its stack, and OnResponse, which receives its address
// as the match's userdata.
struct PendingResponse
{
    bool answered = false;
    // Result of ReadResults, kept so that Request can report an unreadable answer after its loop.
    int readResult = 0;
    PortalResults* results = nullptr;
};

// Marks the answer as come even when reading it fails, so Request's loop ends and then checks
// readResult.
int OnResponse(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    auto* pending = static_cast<PendingResponse*>(userdata);
    pending->answered = true;
    pending->readResult = ReadResults(m, *pending->results);
    return 0;
}

}  // namespace

// The connection is owned by the returned PortalBus and closed by its destructor.
std::unique_ptr<PortalBus> PortalBus::Open(std::string& error)
{
    sd_bus* bus = nullptr;
    // The session bus of DBUS_SESSION_BUS_ADDRESS, or of the user's runtime folder.
    const int r = sd_bus_open_user(&bus);
    if (r < 0) {
        error = std::string("no session bus for the desktop portal (") + std::strerror(-r) + ")";
        return nullptr;
    }
    return std::unique_ptr<PortalBus>(new PortalBus(bus));
}

PortalBus::PortalBus(sd_bus* bus) : m_bus(bus)
{
}

PortalBus::~PortalBus()
{
    // Flushes queued outgoing messages before closing the connection and dropping the reference.
    sd_bus_flush_close_unref(m_bus);
}

bool PortalBus::Request(const PortalMethod& method, PortalOptions options, int timeoutMs, const Wait& wait,
                        PortalResults& results, std::string& error)
{
    const std::function<void()>& slow = wait.slow;
    const std::string call = std::string(method.interface) + "." + method.name;
    const char* unique = nullptr;
    // The unique name is needed to build the Request path that the portal will use.
    if (const int r = sd_bus_get_unique_name(m_bus, &unique); r < 0) {
        error = call + " failed: no name on the session bus (" + std::strerror(-r) + ")";
        return false;
    }
    // The Request's path is known before the call, so its Response cannot be missed.
    const std::string token = "tavrin" + std::to_string(++m_nextToken);
    // Drops the leading colon and turns dots into underscores, as the portal's Request path naming
    // does. The name ':1.42' becomes '1_42', so the seventh request waits on
    // .../request/1_42/tavrin7.
    std::string sender = unique + 1;
    std::replace(sender.begin(), sender.end(), '.', '_');
    const std::string path = std::string(kPortalPath) + "/request/" + sender + "/" + token;
    // Not answered yet, no read result, and the caller's results to fill.
    PendingResponse pending{false, 0, &results};
    sd_bus_slot* slot = nullptr;
    if (const int r = sd_bus_match_signal(m_bus, &slot, kPortalName, path.c_str(), "org.freedesktop.portal.Request",
                                          "Response", &OnResponse, &pending);
        r < 0) {
        error = call + " failed: cannot wait for its answer (" + std::strerror(-r) + ")";
        return false;
    }
    // Declared after pending, so it is destroyed first and the match is removed before pending
    // leaves scope; OnResponse can then no longer reach it.
    struct SlotGuard
    {
        sd_bus_slot* slot;
        ~SlotGuard() { sd_bus_slot_unref(slot); }
    } slotGuard{slot};

    // options is a copy, so the caller's list gets no handle_token.
    options.push_back({"handle_token", token});
    MessageRef message, reply;
    BusError busError;
    int r = sd_bus_message_new_method_call(m_bus, &message.message, kPortalName, kPortalPath, method.interface,
                                           method.name);
    // Argument order follows PortalMethod: the session path, then the parent window, then the
    // options.
    if (r >= 0 && !method.session.empty())
        r = sd_bus_message_append(message.message, "o", method.session.c_str());
    if (r >= 0 && method.parentWindow)
        r = sd_bus_message_append(message.message, "s", "");
    if (r >= 0)
        r = AppendOptions(message.message, options);
    // A zero timeout uses sd-bus's default for the call's own reply. The portal's real answer
    // comes later as the Response signal awaited below.
    if (r >= 0)
        r = sd_bus_call(m_bus, message.message, 0, &busError.error, &reply.message);
    if (r < 0) {
        error = busError.Text(call.c_str(), r);
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool toldSlow = false;
    while (!pending.answered) {
        // A positive result means a message was handled, so the bus is processed again at once.
        // Only at 0, with nothing left queued, does the loop check stop, the timeout and slow,
        // then sleep.
        r = sd_bus_process(m_bus, nullptr);
        if (r < 0) {
            error = call + " failed: the session bus went away (" + std::strerror(-r) + ")";
            return false;
        }
        if (r > 0)
            continue;
        if (wait.stop && wait.stop()) {
            error = call + " was given up: the program is closing";
            return false;
        }
        const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (waitedMs >= timeoutMs) {
            // Told in whole seconds: 30000 ms reads as 30 s.
            error = call + " got no answer within " + std::to_string(timeoutMs / 1000) + " s";
            return false;
        }
        // slow runs at most once, and only when one was given.
        if (!toldSlow && waitedMs >= wait.slowAfterMs && slow) {
            toldSlow = true;
            slow();
        }
        const long long untilTimeoutMs = timeoutMs - waitedMs;
        // Sleeps until the next thing to act on: the slow mark, the timeout or the next stop
        // check. Example: with timeoutMs 30000, slowAfterMs 400 and slow set, 150 ms waited gives
        // min(250, 29850) = 250, or 100 when stop is set. The floor of 1 ms keeps the wait from
        // being zero, and sd_bus_wait takes microseconds.
        long long nextMs =
            toldSlow || !slow ? untilTimeoutMs : std::min<long long>(wait.slowAfterMs - waitedMs, untilTimeoutMs);
        if (wait.stop)
            nextMs = std::min<long long>(nextMs, kStopLookMs);
        (void)sd_bus_wait(m_bus, static_cast<std::uint64_t>(std::max<long long>(nextMs, 1)) * 1000);
    }
    // A Response arrived but its results could not be parsed.
    if (pending.readResult < 0) {
        error = call + " failed: its answer cannot be read (" + std::strerror(-pending.readResult) + ")";
        return false;
    }
    return true;
}

// Calls with the session path and an empty options dictionary, and reads the descriptor from the
// reply as h. Since the reply owns that descriptor, it is duplicated at 3 or above with
// close-on-exec, giving the caller one that outlives the reply.
int PortalBus::OpenPipeWireRemote(const std::string& session, std::string& error)
{
    MessageRef reply;
    BusError busError;
    int r = sd_bus_call_method(m_bus, kPortalName, kPortalPath, "org.freedesktop.portal.ScreenCast",
                               "OpenPipeWireRemote", &busError.error, &reply.message, "oa{sv}", session.c_str(), 0);
    int fd = -1;
    if (r >= 0)
        r = sd_bus_message_read(reply.message, "h", &fd);
    if (r < 0) {
        error = busError.Text("OpenPipeWireRemote", r);
        return -1;
    }
    // The reply owns its descriptor.
    fd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (fd < 0)
        error = std::string("OpenPipeWireRemote failed: ") + std::strerror(errno);
    return fd;
}

bool PortalBus::PointerMotionAbsolute(const std::string& session, std::uint32_t stream, double x, double y,
                                      std::string& error)
{
    BusError busError;
    // Empty options (a count of 0), then the stream's node and the position within that stream.
    const int r = sd_bus_call_method(m_bus, kPortalName, kPortalPath, kRemoteDesktop, "NotifyPointerMotionAbsolute",
                                     &busError.error, nullptr, "oa{sv}udd", session.c_str(), 0, stream, x, y);
    if (r < 0)
        error = busError.Text("NotifyPointerMotionAbsolute", r);
    return r >= 0;
}

bool PortalBus::PointerButton(const std::string& session, int button, bool pressed, std::string& error)
{
    BusError busError;
    // The button goes as the caller's code and the state as 1 pressed, 0 released.
    const int r = sd_bus_call_method(m_bus, kPortalName, kPortalPath, kRemoteDesktop, "NotifyPointerButton",
                                     &busError.error, nullptr, "oa{sv}iu", session.c_str(), 0, button,
                                     static_cast<std::uint32_t>(pressed ? 1 : 0));
    if (r < 0)
        error = busError.Text("NotifyPointerButton", r);
    return r >= 0;
}

void PortalBus::CloseSession(const std::string& session)
{
    // An empty path means no session was created. Otherwise Close is called on the session object,
    // ignoring its result and reply.
    if (!session.empty())
        (void)sd_bus_call_method(m_bus, kPortalName, session.c_str(), "org.freedesktop.portal.Session", "Close",
                                 nullptr, nullptr, "");
}
