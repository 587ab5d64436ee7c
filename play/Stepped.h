#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

// A procedure that waits (a drag's pauses, the waits after clicks) written as one coroutine,
// so that it reads as the sequence it is, and run in steps by its host: each Advance runs up to
// the next wait and says how long it is, and the host resumes it after that time from its own
// loop or timer. No wait sleeps or serves events itself, so whatever the host hears between
// two steps (a close, a switch of the mode) is seen at the next one.
//
//     Stepped<bool> Tile() { ...; co_await Wait{500}; ...; co_return true; }
//     Stepped<int> Run() { const bool placed = co_await Tile(); ... }
//
// Destroying a run that has not ended destroys its frames, so what they hold is let go (a
// held button is released by its guard's destructor).

// Suspends the whole run for ms milliseconds.
struct Wait
{
    int ms = 0;
};

namespace stepped_detail {

// What the outermost coroutine of a run shares with the ones it awaits.
struct RunState
{
    std::coroutine_handle<> resumeAt;  // the innermost coroutine that waits
    int waitMs = 0;
};

struct PromiseBase
{
    RunState ownRun;             // used when this is the outermost coroutine
    RunState* run = &ownRun;     // the run's, once awaited by another
    std::coroutine_handle<> parent;  // the coroutine awaiting this one; none for the outermost

    std::suspend_always initial_suspend() noexcept { return {}; }
    // Back to the awaiting coroutine, or to whoever resumed the outermost one.
    struct ToParent
    {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept
        {
            if (const std::coroutine_handle<> parent = done.promise().parent)
                return parent;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    ToParent final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }

    struct WaitAwaiter
    {
        RunState* run;
        int ms;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept
        {
            run->resumeAt = waiting;
            run->waitMs = ms < 0 ? 0 : ms;
        }
        void await_resume() noexcept {}
    };
    WaitAwaiter await_transform(Wait wait) noexcept { return {run, wait.ms}; }
    template <typename Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) noexcept
    {
        return std::forward<Awaitable>(awaitable);
    }
};

template <typename T>
struct Promise : PromiseBase
{
    T value{};
    void return_value(T result) { value = std::move(result); }
};

template <>
struct Promise<void> : PromiseBase
{
    void return_void() noexcept {}
};

}  // namespace stepped_detail

template <typename T>
class [[nodiscard]] Stepped
{
public:
    struct promise_type : stepped_detail::Promise<T>
    {
        Stepped get_return_object() { return Stepped(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Stepped() = default;
    // Moving keeps the frames where they are, so a run may move between its steps.
    Stepped(Stepped&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Stepped& operator=(Stepped&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Stepped(const Stepped&) = delete;
    Stepped& operator=(const Stepped&) = delete;
    ~Stepped() { Destroy(); }

    // Run as the outermost coroutine: up to the next wait or to the end; true while it waits
    // (for WaitMs).
    bool Advance()
    {
        if (!m_handle || m_handle.done())
            return false;
        stepped_detail::RunState& run = m_handle.promise().ownRun;
        const std::coroutine_handle<> next = run.resumeAt ? std::exchange(run.resumeAt, {}) : m_handle;
        run.waitMs = 0;
        next.resume();
        return !m_handle.done();
    }
    int WaitMs() const { return m_handle ? m_handle.promise().ownRun.waitMs : 0; }
    bool Started() const { return static_cast<bool>(m_handle); }
    bool Done() const { return m_handle && m_handle.done(); }
    // The result once Done.
    template <typename U = T>
        requires(!std::is_void_v<U>)
    const U& Result() const
    {
        return m_handle.promise().value;
    }

    // Awaited from another coroutine of the same run.
    bool await_ready() const noexcept { return false; }
    template <typename ParentPromise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<ParentPromise> parent) noexcept
    {
        m_handle.promise().run = parent.promise().run;
        m_handle.promise().parent = parent;
        return m_handle;
    }
    T await_resume()
    {
        if constexpr (!std::is_void_v<T>)
            return std::move(m_handle.promise().value);
    }

private:
    explicit Stepped(Handle handle) : m_handle(handle) {}
    void Destroy()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// Runs a whole run here, sleeping through its waits on sleep(ms): for hosts without a loop of
// their own and for tests on a simulated clock.
template <typename T, typename Sleep>
void RunToEnd(Stepped<T>& run, Sleep&& sleep)
{
    while (run.Advance())
        sleep(run.WaitMs());
}
