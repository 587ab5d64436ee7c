#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wayland-client.h>

#include "platform/Desktop.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

struct WaylandConnection;

// One window as the compositor last described it (its "done").
struct WaylandToplevel
{
    WaylandConnection* owner = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    WindowHandle id = kNoWindow;
    std::string title;
    bool minimised = false;
    bool activated = false;
    // What arrives before the next "done".
    std::string pendingTitle;
    bool pendingMinimised = false;
    bool pendingActivated = false;
};

// A shared-memory buffer that the compositor copies the output into, kept while frames keep
// its shape.
struct ShmBuffer
{
    int fd = -1;
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    wl_shm_pool* pool = nullptr;
    wl_buffer* buffer = nullptr;
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;

    ShmBuffer() = default;
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;
    ~ShmBuffer();
};

// The connection to the compositor and the globals the desktop uses, with the windows it has
// told of. Every wait for the compositor ends after a timeout.
struct WaylandConnection
{
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    zwlr_screencopy_manager_v1* screencopy = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
    std::uint32_t pointerManagerVersion = 0;
    zwlr_foreign_toplevel_manager_v1* toplevelManager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    // The output's current mode, then the size of the frames copied from it.
    int outputWidth = 0;
    int outputHeight = 0;
    std::vector<std::unique_ptr<WaylandToplevel>> toplevels;
    WindowHandle nextId = 1;
    std::unique_ptr<ShmBuffer> frameBuffer;

    WaylandConnection() = default;
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;
    ~WaylandConnection();

    // Null, with error set, when the compositor cannot be reached or lacks a protocol.
    static std::unique_ptr<WaylandConnection> Open(const std::string& name, std::string& error);

    // Serves the compositor's events until done says so; false after timeoutMs, or once the
    // connection has broken.
    bool DispatchUntil(const std::function<bool()>& done, int timeoutMs);
    // Every request sent so far has been handled and its events served.
    bool Roundtrip();
    bool Broken() const;

    WaylandToplevel* Find(WindowHandle id);
    // The compositor closed the window: its record goes.
    void Forget(WaylandToplevel& toplevel);
    // The output's pixels into the frame buffer; false (with nothing kept) on failure.
    bool CopyOutput(bool& yInverted);
};
