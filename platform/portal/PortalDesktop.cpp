#include "platform/portal/PortalDesktop.h"

#include <linux/input-event-codes.h>

#include "platform/portal/PipeWireStream.h"
#include "platform/portal/PortalBus.h"
#include "settings/SettingsStore.h"

namespace {

constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
// A plain request answers at once; a dialog waits for the user, who may take a while.
constexpr int kRequestTimeoutMs = 30000;
constexpr int kDialogTimeoutMs = 300000;
constexpr int kFirstFrameWaitMs = 5000;
// An answer slower than this waits for the user in a dialog; a sharing restored by its token
// asks nobody, and only a busy desktop answers it that slowly (a revoked token asks again).
constexpr int kDialogShownMs = 400;
constexpr int kRestoredDialogShownMs = 3000;
// After the pointer acted, how long a capture waits for the screen to show it.
constexpr int kFreshFrameWaitMs = 250;
constexpr std::uint32_t kMonitorSource = 1;
constexpr std::uint32_t kHiddenCursor = 1;
constexpr std::uint32_t kPointerDevice = 2;
// The restore token lasts until the user revokes it.
constexpr std::uint32_t kPersistUntilRevoked = 2;

// The steps of one session, each failing with the reason the desktop cannot be used.
class SessionSteps
{
public:
    SessionSteps(PortalBus& bus, const ScreenShareServices& services, std::string& error)
        : m_bus(bus), m_services(services), m_error(error)
    {
    }

    // A request that must be granted; dialog names the one that may wait for the user, which
    // it is said to do once the answer takes longer than slowAfterMs.
    bool Granted(const PortalMethod& method, PortalOptions options, const PortalDialog* dialog,
                 PortalResults& results, int slowAfterMs = kDialogShownMs)
    {
        bool told = false;
        const auto slow = [&] {
            told = dialog && m_services.status;
            if (told)
                m_services.status(PortalWaitText(*dialog));
        };
        const bool answered = m_bus.Request(method, std::move(options), dialog ? kDialogTimeoutMs : kRequestTimeoutMs,
                                            {slow, slowAfterMs, m_services.stop}, results, m_error);
        if (told && m_services.answered)
            m_services.answered();
        if (!answered)
            return false;
        if (dialog)
            m_error = PortalRefusalText(*dialog, results.response);
        else if (results.response != 0)
            m_error = std::string("the desktop portal refused ") + method.name + " (response "
                + std::to_string(results.response) + ")";
        return m_error.empty();
    }

    // token: unique among the sessions of one connection.
    bool NewSession(const char* interface, const char* token, std::string& session)
    {
        PortalResults results;
        if (!Granted({interface, "CreateSession", {}, false}, {{"session_handle_token", std::string(token)}},
                     nullptr, results))
            return false;
        session = results.sessionHandle;
        return true;
    }

    // The one stream a started session shares.
    bool OneStream(const PortalResults& results, PortalStream& stream)
    {
        if (results.streams.size() != 1) {
            m_error = "the desktop shared " + std::to_string(results.streams.size()) + " streams, not one screen";
            return false;
        }
        stream = results.streams.front();
        return true;
    }

private:
    PortalBus& m_bus;
    const ScreenShareServices& m_services;
    std::string& m_error;
};

std::string StoredToken(const ISettingsStore* settings)
{
    SettingValues key;
    std::string token;
    if (settings && settings->ReadKey(key))
        (void)ReadSettingText(key, kScreenShareTokenName, kPathReadBuffer, token);
    return token;
}

}  // namespace

std::unique_ptr<CPortalDesktop> CPortalDesktop::Open(const ScreenShareServices& services, std::string& error)
{
    std::unique_ptr<CPortalDesktop> desktop(new CPortalDesktop());
    desktop->m_bus = PortalBus::Open(error);
    if (!desktop->m_bus)
        return nullptr;
    PortalBus& bus = *desktop->m_bus;
    SessionSteps steps(bus, services, error);
    const PortalDialog sharing = PortalDialog::ScreenSharing, interaction = PortalDialog::RemoteInteraction;

    // The screen, for the frames: its dialog is spared by the token of an earlier start.
    PortalResults results;
    PortalOptions sources{{"types", kMonitorSource}, {"multiple", false}, {"cursor_mode", kHiddenCursor},
                          {"persist_mode", kPersistUntilRevoked}};
    const std::string token = StoredToken(services.settings);
    if (!token.empty())
        sources.push_back({"restore_token", token});
    PortalStream screen;
    if (!steps.NewSession(kScreenCast, "tavrin_screen", desktop->m_screenSession)
        || !steps.Granted({kScreenCast, "SelectSources", desktop->m_screenSession, false}, sources, nullptr, results)
        || !steps.Granted({kScreenCast, "Start", desktop->m_screenSession, true}, {}, &sharing, results = {},
                          token.empty() ? kDialogShownMs : kRestoredDialogShownMs)
        || !steps.OneStream(results, screen))
        return nullptr;
    // Best effort: without it the dialog asks again at the next start.
    if (!results.restoreToken.empty() && services.settings)
        (void)services.settings->WriteValues({{std::string(kScreenShareTokenName), results.restoreToken}});
    const int remote = bus.OpenPipeWireRemote(desktop->m_screenSession, error);
    if (remote < 0 || !(desktop->m_stream = PipeWireStream::Open(remote, screen.node, error)))
        return nullptr;

    // The pointer: a remote desktop session asks at every start, and moves the pointer only
    // over a stream of its own, the same screen.
    PortalStream input;
    if (!steps.NewSession(kRemoteDesktop, "tavrin_input", desktop->m_inputSession)
        || !steps.Granted({kRemoteDesktop, "SelectDevices", desktop->m_inputSession, false},
                          {{"types", kPointerDevice}}, nullptr, results = {})
        || !steps.Granted({kScreenCast, "SelectSources", desktop->m_inputSession, false},
                          {{"types", kMonitorSource}, {"multiple", false}, {"cursor_mode", kHiddenCursor}}, nullptr,
                          results = {})
        || !steps.Granted({kRemoteDesktop, "Start", desktop->m_inputSession, true}, {}, &interaction, results = {})
        || !steps.OneStream(results, input))
        return nullptr;
    if (!(results.devices & kPointerDevice)) {
        error = "the remote interaction was not allowed in the desktop's dialog";
        return nullptr;
    }
    if (input.x != screen.x || input.y != screen.y || input.width != screen.width || input.height != screen.height) {
        error = "the two dialogs shared different screens: choose the same screen in both";
        return nullptr;
    }
    desktop->m_inputStream = input.node;
    StreamGeometry& geometry = desktop->m_geometry;
    if (!desktop->m_stream->FrameSize(geometry.frameWidth, geometry.frameHeight, kFirstFrameWaitMs, error))
        return nullptr;
    geometry.logicalWidth = input.width;
    geometry.logicalHeight = input.height;
    return desktop;
}

CPortalDesktop::~CPortalDesktop()
{
    m_stream.reset();
    if (m_bus) {
        m_bus->CloseSession(m_inputSession);
        m_bus->CloseSession(m_screenSession);
    }
}

std::vector<WindowHandle> CPortalDesktop::TopLevelWindows()
{
    return {kSharedScreenWindow};
}

bool CPortalDesktop::IsWindow(WindowHandle window)
{
    return window == kSharedScreenWindow;
}

bool CPortalDesktop::IsVisible(WindowHandle window)
{
    return IsWindow(window);
}

bool CPortalDesktop::IsMinimised(WindowHandle)
{
    return false;
}

WindowHandle CPortalDesktop::ForegroundWindow()
{
    return kSharedScreenWindow;
}

void CPortalDesktop::FollowScreenSize()
{
    int width = 0, height = 0;
    std::string ignored;
    if (m_stream->FrameSize(width, height, 0, ignored))
        m_geometry = ResizedStream(m_geometry, width, height);
}

std::string CPortalDesktop::Title(WindowHandle window)
{
    FollowScreenSize();
    return IsWindow(window) ? SharedScreenTitle(m_geometry.frameWidth, m_geometry.frameHeight) : std::string();
}

WindowHandle CPortalDesktop::FindByExactTitle(const std::string& title)
{
    return title == Title(kSharedScreenWindow) ? kSharedScreenWindow : kNoWindow;
}

bool CPortalDesktop::BringToTop(WindowHandle window)
{
    // The screen is always on top of itself.
    return IsWindow(window);
}

DesktopRect CPortalDesktop::DesktopSize()
{
    FollowScreenSize();
    return {0, 0, m_geometry.frameWidth, m_geometry.frameHeight};
}

bool CPortalDesktop::CaptureScreen(const DesktopRect& rect, CxImage& image)
{
    const bool acted = m_framesBeforeInput != kNoInputPending;
    const bool copied =
        m_stream->CopyLastFrame(rect, image, acted ? m_framesBeforeInput : 0, acted ? kFreshFrameWaitMs : 0);
    m_framesBeforeInput = kNoInputPending;
    return copied;
}

void CPortalDesktop::Send(unsigned flags, ImagePoint screen)
{
    std::string error;
    m_framesBeforeInput = m_stream->LastFrameNumber();
    FollowScreenSize();
    StreamPoint point;
    if ((flags & kPointerMove) && StreamPointOf(screen, m_geometry, point)
        && m_bus->PointerMotionAbsolute(m_inputSession, m_inputStream, point.x, point.y, error))
        (void)ScreenPointOf(point, m_geometry, m_pointer);
    ForEachButtonChange(flags, [&](bool right, bool pressed) {
        (void)m_bus->PointerButton(m_inputSession, right ? BTN_RIGHT : BTN_LEFT, pressed, error);
    });
}

ImagePoint CPortalDesktop::Position()
{
    return m_pointer;
}
