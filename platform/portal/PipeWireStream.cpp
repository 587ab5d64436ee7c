/*
 * Receives a screen's video through a PipeWire stream driven by its own thread loop and keeps a
 * copy of the newest frame for callers on other threads. Open creates loop, context, core and
 * stream, hooks the Listener's callbacks and connects asking for four 32-bit raw formats. The
 * callbacks run on the loop thread and forward to OnFormat, OnFrame and OnError, which change
 * shared state under m_mutex and wake m_frameCame. FrameSize and CopyLastFrame wait on that
 * condition variable through WaitForFrame and read only the kept copy, never a PipeWire buffer.
 * The m_format fields describe the agreed format; m_width, m_height, m_stride and m_pixelFormat
 * describe the copy in m_pixels.
 */
#include "platform/portal/PipeWireStream.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/FramePixels.h"

namespace {

// The 32-bit formats the frame copy reads, as PipeWire names them; 0 for any other.
std::uint32_t FrameFormatOf(std::uint32_t spaFormat)
{
    // Each of the four formats Open offers maps to one frame-copy format; any other returns 0,
    // which OnFormat turns into an error.
    switch (spaFormat) {
    case SPA_VIDEO_FORMAT_BGRx: return shm_format::kXrgb8888;
    case SPA_VIDEO_FORMAT_BGRA: return shm_format::kArgb8888;
    case SPA_VIDEO_FORMAT_RGBx: return shm_format::kXbgr8888;
    case SPA_VIDEO_FORMAT_RGBA: return shm_format::kAbgr8888;
    default: return 0;
    }
}

}  // namespace

// Heap-allocated and owned by the stream so that the hook and event table PipeWire keeps pointers
// to stay at one address; owner lets the C callbacks reach the stream.
struct PipeWireStream::Listener
{
    spa_hook hook{};
    pw_stream_events events{};
    PipeWireStream* owner = nullptr;
    pw_stream* stream = nullptr;
};

namespace {

void OnParamChanged(void* data, std::uint32_t id, const spa_pod* param)
{
    auto* listener = static_cast<PipeWireStream::Listener*>(data);
    // Only a format parameter matters here; anything else is ignored.
    if (!param || id != SPA_PARAM_Format)
        return;
    spa_video_info_raw info{};
    std::uint32_t mediaType = 0, mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video
        || mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0) {
        listener->owner->OnError("the stream offers no raw video");
        return;
    }
    // The size is recorded before buffers are requested, so OnFrame can check frames against it.
    listener->owner->OnFormat(info.format, static_cast<int>(info.size.width), static_cast<int>(info.size.height));
    // Frames in memory the program can read: shared memory, not the GPU's buffers.
    std::uint8_t buffer[256];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod* params[1];
    // Buffers in plain or file-descriptor memory, which MAP_BUFFERS makes readable through data;
    // other kinds are not offered.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
    pw_stream_update_params(listener->stream, params, 1);
}

void OnProcess(void* data)
{
    auto* listener = static_cast<PipeWireStream::Listener*>(data);
    pw_buffer* newest = nullptr;
    // Only the newest waiting buffer matters.
    while (pw_buffer* buffer = pw_stream_dequeue_buffer(listener->stream)) {
        if (newest)
            pw_stream_queue_buffer(listener->stream, newest);
        newest = buffer;
    }
    if (!newest)
        return;
    const spa_buffer* buffer = newest->buffer;
    // A buffer without pixels (the pointer moved alone) leaves the last frame.
    if (buffer->n_datas > 0 && buffer->datas[0].data && buffer->datas[0].chunk->size > 0) {
        const spa_data& plane = buffer->datas[0];
        // The offset is clamped to the mapped size and the length to what remains past it, so the
        // pointer and length stay inside the mapping.
        const std::uint32_t offset = std::min(plane.chunk->offset, plane.maxsize);
        listener->owner->OnFrame(static_cast<const std::uint8_t*>(plane.data) + offset, plane.chunk->stride,
                                 std::min<std::size_t>(plane.chunk->size, plane.maxsize - offset));
    }
    // The buffer read is returned as well, so every dequeued buffer goes back.
    pw_stream_queue_buffer(listener->stream, newest);
}

void OnStateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error)
{
    auto* listener = static_cast<PipeWireStream::Listener*>(data);
    // A disconnect counts as an error too, so waits fail afterwards instead of serving the last
    // frame.
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED)
        listener->owner->OnError(error ? error : "the stream was disconnected");
}

}  // namespace

std::unique_ptr<PipeWireStream> PipeWireStream::Open(int remoteFd, std::uint32_t node, std::string& error)
{
    // Initialises the PipeWire library before any other call into it.
    pw_init(nullptr, nullptr);
    std::unique_ptr<PipeWireStream> stream(new PipeWireStream());
    stream->m_loop = pw_thread_loop_new("tavrin-screen", nullptr);
    if (stream->m_loop)
        stream->m_context = pw_context_new(pw_thread_loop_get_loop(stream->m_loop), nullptr, 0);
    // The loop thread has to run before connecting; on failure remoteFd is closed, keeping the
    // promise that the descriptor is taken over.
    if (!stream->m_context || pw_thread_loop_start(stream->m_loop) < 0) {
        if (remoteFd >= 0)
            close(remoteFd);
        error = "PipeWire cannot be set up (pw_context_new failed)";
        return nullptr;
    }
    // Calls into PipeWire objects while the loop thread runs must hold the thread loop's lock.
    pw_thread_loop_lock(stream->m_loop);
    stream->m_core = remoteFd >= 0 ? pw_context_connect_fd(stream->m_context, remoteFd, nullptr, 0)
                                   : pw_context_connect(stream->m_context, nullptr, 0);
    if (!stream->m_core) {
        pw_thread_loop_unlock(stream->m_loop);
        error = std::string("no PipeWire (pw_context_connect failed: ") + std::strerror(errno) + ")";
        return nullptr;
    }
    stream->m_stream = pw_stream_new(stream->m_core, "tavrin-screen",
                                     pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                       PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!stream->m_stream) {
        pw_thread_loop_unlock(stream->m_loop);
        error = "PipeWire refused the stream (pw_stream_new failed)";
        return nullptr;
    }
    // The listener is set up before connecting, so the first callbacks already find their owner.
    stream->m_listener = std::make_unique<Listener>();
    Listener& listener = *stream->m_listener;
    listener.owner = stream.get();
    listener.stream = stream->m_stream;
    listener.events.version = PW_VERSION_STREAM_EVENTS;
    listener.events.state_changed = &OnStateChanged;
    listener.events.param_changed = &OnParamChanged;
    listener.events.process = &OnProcess;
    pw_stream_add_listener(stream->m_stream, &listener.hook, &listener.events, &listener);

    std::uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    // The size may be anything from 1x1 to 16384x16384; defaultSize is only the preferred value.
    spa_rectangle minSize{1, 1}, defaultSize{1920, 1080}, maxSize{16384, 16384};
    spa_fraction rate{0, 1}, minRate{0, 1}, maxRate{1000, 1};
    const spa_pod* params[1];
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
        SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &minRate, &maxRate)));
    // AUTOCONNECT links the stream to node itself; MAP_BUFFERS maps descriptor memory so
    // datas[0].data is set, which OnProcess needs.
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS);
    const int r = pw_stream_connect(stream->m_stream, PW_DIRECTION_INPUT, node, flags, params, 1);
    pw_thread_loop_unlock(stream->m_loop);
    if (r < 0) {
        error = std::string("PipeWire cannot connect to the screen's stream (") + std::strerror(-r) + ")";
        return nullptr;
    }
    return stream;
}

// The loop thread stops first so no callback runs while the objects below are destroyed, in
// reverse order of creation.
PipeWireStream::~PipeWireStream()
{
    if (m_loop)
        pw_thread_loop_stop(m_loop);
    if (m_stream)
        pw_stream_destroy(m_stream);
    if (m_core)
        pw_core_disconnect(m_core);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop)
        pw_thread_loop_destroy(m_loop);
}

void PipeWireStream::OnFormat(std::uint32_t spaFormat, int width, int height)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_format = FrameFormatOf(spaFormat);
    m_formatWidth = width;
    m_formatHeight = height;
    // An unreadable format records an error, so later waits report failure.
    if (!m_format)
        m_error = "the stream's pixel format cannot be read (" + std::to_string(spaFormat) + ")";
    m_frameCame.notify_all();
}

void PipeWireStream::OnFrame(const std::uint8_t* data, int stride, std::size_t size)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Some producers leave the stride to be inferred from the width.
    if (stride <= 0)
        stride = 4 * m_formatWidth;
    // A frame shorter than stride times height is dropped: 1920x1080 at stride 7680 needs 8294400
    // bytes.
    if (!m_format || stride < 4 * m_formatWidth
        || size < static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_formatHeight))
        return;
    // Copies exactly stride times height bytes, row padding included.
    m_pixels.assign(data, data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_formatHeight));
    m_width = m_formatWidth;
    m_height = m_formatHeight;
    m_stride = stride;
    m_pixelFormat = m_format;
    // Frame numbers start at 1, so 0 means no frame yet.
    ++m_frameNumber;
    m_frameCame.notify_all();
}

void PipeWireStream::OnError(const char* what)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_error = what;
    m_frameCame.notify_all();
}

bool PipeWireStream::WaitForFrame(std::unique_lock<std::mutex>& lock, std::uint64_t after, int waitMs)
{
    (void)m_frameCame.wait_for(lock, std::chrono::milliseconds(waitMs),
                               [this, after] { return m_frameNumber > after || !m_error.empty(); });
    // A stream that ended (the user stopped the sharing) would show its last frame for ever.
    return m_frameNumber > 0 && m_error.empty();
}

bool PipeWireStream::FrameSize(int& width, int& height, int waitMs, std::string& error)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitForFrame(lock, 0, waitMs)) {
        error = m_error.empty() ? "the screen's stream sent no frame within " + std::to_string(waitMs / 1000) + " s"
                                : "the screen's stream failed: " + m_error;
        return false;
    }
    width = m_width;
    height = m_height;
    return true;
}

std::uint64_t PipeWireStream::LastFrameNumber()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_frameNumber;
}

bool PipeWireStream::CopyLastFrame(const DesktopRect& rect, CxImage& image, std::uint64_t after, int waitMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // after is normally a LastFrameNumber taken earlier, so a newer frame is awaited, and the old
    // one is used when none comes in time.
    if (!WaitForFrame(lock, after, waitMs)) {
        image.Destroy();
        return false;
    }
    const OutputFrame frame{m_pixels.data(), m_width, m_height, m_stride, m_pixelFormat, false};
    // The copy happens with the mutex still held, so OnFrame cannot replace m_pixels mid-copy.
    return CopyFrameArea(frame, rect, image);
}
