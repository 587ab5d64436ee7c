#include "platform/wayland/WaylandConnection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/wayland/OutputFrame.h"

namespace {

constexpr int kAnswerTimeoutMs = 2000;
constexpr std::uint32_t kOutputVersion = 1;
constexpr std::uint32_t kPointerManagerVersion = 2;

using Connection = WaylandConnection;

extern const wl_output_listener kOutputListener;
extern const zwlr_foreign_toplevel_manager_v1_listener kManagerListener;

// The registry's listener: binds the globals the desktop uses, the first output only, and
// listens to them at once, before their first events come.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto& c = *static_cast<Connection*>(data);
    const auto bind = [&](const wl_interface* type, std::uint32_t ours) {
        return wl_registry_bind(registry, name, type, std::min(version, ours));
    };
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !c.shm)
        c.shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c.seat)
        c.seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0 && !c.output) {
        c.output = static_cast<wl_output*>(bind(&wl_output_interface, kOutputVersion));
        wl_output_add_listener(c.output, &kOutputListener, &c);
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 && !c.screencopy)
        c.screencopy = static_cast<zwlr_screencopy_manager_v1*>(bind(&zwlr_screencopy_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !c.pointerManager) {
        c.pointerManagerVersion = std::min(version, kPointerManagerVersion);
        c.pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            bind(&zwlr_virtual_pointer_manager_v1_interface, kPointerManagerVersion));
    } else if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 && !c.toplevelManager) {
        c.toplevelManager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            bind(&zwlr_foreign_toplevel_manager_v1_interface, 1));
        zwlr_foreign_toplevel_manager_v1_add_listener(c.toplevelManager, &kManagerListener, &c);
    }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnOutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      const char*, const char*, std::int32_t)
{
}

void OnOutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    auto& c = *static_cast<Connection*>(data);
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        c.outputWidth = width;
        c.outputHeight = height;
    }
}

// Version 1 of wl_output sends only these two; later versions' members vary with the
// library's version and stay empty.
wl_output_listener OutputListener()
{
    wl_output_listener listener{};
    listener.geometry = OnOutputGeometry;
    listener.mode = OnOutputMode;
    return listener;
}

const wl_output_listener kOutputListener = OutputListener();

void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
{
    static_cast<WaylandToplevel*>(data)->pendingTitle = title ? title : "";
}

void OnAppId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void OnOutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void OnOutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
{
    auto& toplevel = *static_cast<WaylandToplevel*>(data);
    toplevel.pendingMinimised = toplevel.pendingActivated = false;
    const std::size_t count = states->size / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t state = 0;
        std::memcpy(&state, static_cast<const char*>(states->data) + i * sizeof state, sizeof state);
        toplevel.pendingMinimised |= state == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED;
        toplevel.pendingActivated |= state == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    }
}

void OnDone(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto& toplevel = *static_cast<WaylandToplevel*>(data);
    toplevel.title = toplevel.pendingTitle;
    toplevel.minimised = toplevel.pendingMinimised;
    toplevel.activated = toplevel.pendingActivated;
}

void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto& toplevel = *static_cast<WaylandToplevel*>(data);
    toplevel.owner->Forget(toplevel);
}

const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {OnTitle,  OnAppId, OnOutputEnter, OnOutputLeave,
                                                                     OnState, OnDone,  OnClosed};

void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
{
    auto& c = *static_cast<Connection*>(data);
    auto toplevel = std::make_unique<WaylandToplevel>();
    toplevel->owner = &c;
    toplevel->handle = handle;
    toplevel->id = c.nextId++;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, toplevel.get());
    c.toplevels.push_back(std::move(toplevel));
}

void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
{
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    static_cast<Connection*>(data)->toplevelManager = nullptr;
}

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {OnToplevel, OnFinished};

// Copy state of one frame.
struct FrameState
{
    bool described = false;
    bool ready = false;
    bool failed = false;
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool yInverted = false;
};

void OnFrameBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
                   std::uint32_t height, std::uint32_t stride)
{
    auto& frame = *static_cast<FrameState*>(data);
    frame.format = format;
    frame.width = static_cast<int>(width);
    frame.height = static_cast<int>(height);
    frame.stride = static_cast<int>(stride);
    frame.described = true;
}

void OnFrameFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags)
{
    static_cast<FrameState*>(data)->yInverted = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

void OnFrameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t)
{
    static_cast<FrameState*>(data)->ready = true;
}

void OnFrameFailed(void* data, zwlr_screencopy_frame_v1*)
{
    static_cast<FrameState*>(data)->failed = true;
}

const zwlr_screencopy_frame_v1_listener kFrameListener = {OnFrameBuffer, OnFrameFlags, OnFrameReady, OnFrameFailed};

void OnSyncDone(void* data, wl_callback*, std::uint32_t)
{
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener kSyncListener = {OnSyncDone};

std::unique_ptr<ShmBuffer> CreateShmBuffer(wl_shm* shm, const FrameState& frame)
{
    auto buffer = std::make_unique<ShmBuffer>();
    buffer->size = static_cast<std::size_t>(frame.stride) * static_cast<std::size_t>(frame.height);
    // A pool's size is a 32-bit int.
    if (buffer->size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    buffer->fd = memfd_create("tavrin-output-frame", MFD_CLOEXEC);
    if (buffer->fd < 0 || ftruncate(buffer->fd, static_cast<off_t>(buffer->size)) != 0)
        return nullptr;
    void* mapped = mmap(nullptr, buffer->size, PROT_READ | PROT_WRITE, MAP_SHARED, buffer->fd, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    buffer->data = static_cast<std::uint8_t*>(mapped);
    buffer->pool = wl_shm_create_pool(shm, buffer->fd, static_cast<std::int32_t>(buffer->size));
    buffer->buffer = wl_shm_pool_create_buffer(buffer->pool, 0, frame.width, frame.height, frame.stride, frame.format);
    buffer->format = frame.format;
    buffer->width = frame.width;
    buffer->height = frame.height;
    buffer->stride = frame.stride;
    return buffer;
}

std::string MissingProtocols(const Connection& c)
{
    std::vector<std::string> missing;
    if (!c.screencopy)
        missing.emplace_back("wlr-screencopy");
    if (!c.pointerManager)
        missing.emplace_back("wlr-virtual-pointer");
    if (!c.toplevelManager)
        missing.emplace_back("wlr-foreign-toplevel-management");
    if (!c.shm)
        missing.emplace_back("wl_shm");
    if (!c.output)
        missing.emplace_back("an output");
    std::string text;
    for (std::size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return text;
}

}  // namespace

ShmBuffer::~ShmBuffer()
{
    if (buffer)
        wl_buffer_destroy(buffer);
    if (pool)
        wl_shm_pool_destroy(pool);
    if (data)
        munmap(data, size);
    if (fd >= 0)
        close(fd);
}

WaylandConnection::~WaylandConnection()
{
    frameBuffer.reset();
    for (const auto& toplevel : toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    if (pointer)
        zwlr_virtual_pointer_v1_destroy(pointer);
    if (pointerManager)
        zwlr_virtual_pointer_manager_v1_destroy(pointerManager);
    if (toplevelManager) {
        zwlr_foreign_toplevel_manager_v1_stop(toplevelManager);
        zwlr_foreign_toplevel_manager_v1_destroy(toplevelManager);
    }
    if (screencopy)
        zwlr_screencopy_manager_v1_destroy(screencopy);
    if (output)
        wl_output_destroy(output);
    if (seat)
        wl_seat_destroy(seat);
    if (shm)
        wl_shm_destroy(shm);
    if (registry)
        wl_registry_destroy(registry);
    if (display) {
        wl_display_flush(display);
        wl_display_disconnect(display);
    }
}

std::unique_ptr<WaylandConnection> WaylandConnection::Open(const std::string& name, std::string& error)
{
    auto c = std::make_unique<WaylandConnection>();
    c->display = wl_display_connect(name.empty() ? nullptr : name.c_str());
    if (!c->display) {
        error = "cannot connect to the Wayland display " + (name.empty() ? std::string("$WAYLAND_DISPLAY") : name);
        return nullptr;
    }
    c->registry = wl_display_get_registry(c->display);
    wl_registry_add_listener(c->registry, &kRegistryListener, c.get());
    // The globals, then the output's mode and the windows the managers announce, then their
    // titles and states.
    if (!c->Roundtrip() || !c->Roundtrip()) {
        error = "the Wayland compositor does not answer";
        return nullptr;
    }
    if (const std::string missing = MissingProtocols(*c); !missing.empty()) {
        error = "the compositor does not offer " + missing;
        return nullptr;
    }
    c->pointer = c->pointerManagerVersion >= 2
        ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(c->pointerManager, c->seat, c->output)
        : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(c->pointerManager, c->seat);
    if (!c->Roundtrip() || !c->Roundtrip()) {
        error = "the Wayland compositor does not answer";
        return nullptr;
    }
    if (c->outputWidth <= 0 || c->outputHeight <= 0) {
        error = "the compositor's output has no size";
        return nullptr;
    }
    return c;
}

bool WaylandConnection::Broken() const
{
    return wl_display_get_error(display) != 0;
}

bool WaylandConnection::DispatchUntil(const std::function<bool()>& done, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Broken())
            return false;
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        if (done()) {
            wl_display_cancel_read(display);
            break;
        }
        // A full socket is flushed on a later pass; any other failure breaks the connection.
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd ready{wl_display_get_fd(display), POLLIN, 0};
        const int polled = left > 0 ? poll(&ready, 1, static_cast<int>(left)) : 0;
        if (polled <= 0) {
            wl_display_cancel_read(display);
            if (polled < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return !Broken();
}

bool WaylandConnection::Roundtrip()
{
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &kSyncListener, &done);
    const bool answered = DispatchUntil([&] { return done; }, kAnswerTimeoutMs);
    wl_callback_destroy(callback);
    return answered;
}

WaylandToplevel* WaylandConnection::Find(WindowHandle id)
{
    for (const auto& toplevel : toplevels)
        if (toplevel->id == id)
            return toplevel.get();
    return nullptr;
}

void WaylandConnection::Forget(WaylandToplevel& toplevel)
{
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    std::erase_if(toplevels, [&](const auto& kept) { return kept.get() == &toplevel; });
}

bool WaylandConnection::CopyOutput(bool& yInverted)
{
    FrameState state;
    zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output(screencopy, 0, output);
    zwlr_screencopy_frame_v1_add_listener(frame, &kFrameListener, &state);
    bool copied = DispatchUntil([&] { return state.described || state.failed; }, kAnswerTimeoutMs) && !state.failed
        && IsReadableFrameFormat(state.format) && state.width > 0 && state.height > 0
        && state.stride >= 4 * state.width;
    if (copied && (!frameBuffer || frameBuffer->format != state.format || frameBuffer->width != state.width
                   || frameBuffer->height != state.height || frameBuffer->stride != state.stride)) {
        frameBuffer.reset();
        frameBuffer = CreateShmBuffer(shm, state);
        copied = frameBuffer != nullptr;
    }
    if (copied) {
        zwlr_screencopy_frame_v1_copy(frame, frameBuffer->buffer);
        copied = DispatchUntil([&] { return state.ready || state.failed; }, kAnswerTimeoutMs) && state.ready;
    }
    zwlr_screencopy_frame_v1_destroy(frame);
    if (!copied) {
        frameBuffer.reset();
        return false;
    }
    outputWidth = state.width;
    outputHeight = state.height;
    yInverted = state.yInverted;
    return true;
}
