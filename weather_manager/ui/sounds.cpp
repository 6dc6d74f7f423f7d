#include "weather_manager/ui/sounds.h"

#include "platform/files.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace skyrel
{

namespace
{

class SystemSoundOutput : public SoundOutput
{
public:
    bool available() override { return !QMediaDevices::audioOutputs().isEmpty(); }
    void play(const QString &path) override
    {
        // One effect per sound, kept while it plays; a new sound replaces the last one.
        m_effect = std::make_unique<QSoundEffect>();
        m_effect->setSource(QUrl::fromLocalFile(path));
        m_effect->play();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

std::function<std::unique_ptr<SoundOutput>()> &outputFactory()
{
    static std::function<std::unique_ptr<SoundOutput>()> factory;
    return factory;
}

} // namespace

std::unique_ptr<SoundOutput> systemSoundOutput()
{
    return std::make_unique<SystemSoundOutput>();
}

QString soundFile(const QString &programDir, int kind)
{
    const char *name = "Undefined.wav";
    switch (kind) {
    case Sounds::About:
        name = "SKZ.wav";
        break;
    case Sounds::Ms:
        name = "MS.wav";
        break;
    case Sounds::Welcome:
        name = "Welcome.wav";
        break;
    case Sounds::Start:
        name = "Start.wav";
        break;
    default:
        break;
    }
    // The folder and file names are those of the suite's installs, found in any case.
    return platform::resolvePathCaseInsensitive(
        QDir(programDir).filePath(QStringLiteral("Sounds/") + QLatin1String(name)));
}

Sounds::Sounds(QString programDir, std::function<bool()> enabled)
    : m_programDir(std::move(programDir)), m_enabled(std::move(enabled))
{
    PlaySounds(Welcome);
}

Sounds::~Sounds() = default;

void Sounds::PlaySounds(int kind)
{
    if (!m_enabled || !m_enabled())
        return;
    const QString file = soundFile(m_programDir, kind);
    if (!QFileInfo(file).isFile())
        return;
    if (!m_output)
        m_output = outputFactory() ? outputFactory()() : systemSoundOutput();
    if (m_output && m_output->available())
        m_output->play(file);
}

void Sounds::setOutputFactory(std::function<std::unique_ptr<SoundOutput>()> factory)
{
    outputFactory() = std::move(factory);
}

} // namespace skyrel
