#include "gui/services/SoundPlayer.h"

#include <QFile>

#ifdef TP_HAVE_MULTIMEDIA
#include <QSoundEffect>
#include <QUrl>
#endif

namespace {

#ifdef TP_HAVE_MULTIMEDIA
class CQtSoundPlayer final : public ISoundPlayer
{
public:
    void Play(const std::string& path) override
    {
        // One effect per sound: a new sound replaces the one still playing, as the
        // asynchronous system call does.
        m_effect = std::make_unique<QSoundEffect>();
        m_effect->setSource(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
        m_effect->play();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
#else
class CSilentSoundPlayer final : public ISoundPlayer
{
public:
    void Play(const std::string&) override {}
};
#endif

}  // namespace

std::unique_ptr<ISoundPlayer> DesktopSoundPlayer()
{
#ifdef TP_HAVE_MULTIMEDIA
    return std::make_unique<CQtSoundPlayer>();
#else
    return std::make_unique<CSilentSoundPlayer>();
#endif
}
