#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Desktop.h"

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;

// One long-lived PipeWire video stream that keeps its last frame. A screen stream sends a
// frame only when the screen changes, so what is read is always the last one that came.
class PipeWireStream
{
public:
    // remoteFd: a PipeWire remote's descriptor, taken over (closed on failure too). Null, with
    // why, when the stream cannot be set up.
    static std::unique_ptr<PipeWireStream> Open(int remoteFd, std::uint32_t node, std::string& error);
    ~PipeWireStream();
    PipeWireStream(const PipeWireStream&) = delete;
    PipeWireStream& operator=(const PipeWireStream&) = delete;

    // The last frame's size, waiting up to waitMs for a first frame; false, with why, when none came.
    [[nodiscard]] bool FrameSize(int& width, int& height, int waitMs, std::string& error);
    // Frames count from 1 as they come; 0 before the first.
    std::uint64_t LastFrameNumber();
    // rect of the last frame into a new 24-bit image, waiting up to waitMs for a frame after
    // frame number after (the screen may not change: the last one is taken then); false
    // (image empty) when no frame came at all or the stream has ended.
    [[nodiscard]] bool CopyLastFrame(const DesktopRect& rect, CxImage& image, std::uint64_t after, int waitMs);

    // What the stream's callbacks reach, on the stream's own thread.
    struct Listener;
    void OnFormat(std::uint32_t spaFormat, int width, int height);
    void OnFrame(const std::uint8_t* data, int stride, std::size_t size);
    void OnError(const char* what);

private:
    PipeWireStream() = default;
    // Waits, with the mutex held, until a frame after number after or an error came or waitMs
    // passed; whether there is a frame to read (none once the stream has failed).
    bool WaitForFrame(std::unique_lock<std::mutex>& lock, std::uint64_t after, int waitMs);

    pw_thread_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_stream* m_stream = nullptr;
    std::unique_ptr<Listener> m_listener;

    std::mutex m_mutex;
    std::condition_variable m_frameCame;
    std::uint32_t m_format = 0;  // as the frame copy names formats; 0 before one is agreed
    int m_formatWidth = 0;
    int m_formatHeight = 0;
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::uint32_t m_pixelFormat = 0;
    std::uint64_t m_frameNumber = 0;
    std::string m_error;
};
