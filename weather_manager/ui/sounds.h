#pragma once
// The manager's sounds: the welcome at start and the About sound. A sound is played only when
// the system has an audio output, the "PlaySounds" preference is on and its file exists in the
// program's Sounds folder; it plays without waiting, and a sound that cannot play stays quiet.
#include <QString>

#include <functional>
#include <memory>

namespace skyrel
{

// Where a sound goes: the system's audio output, or a recorder in tests.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Whether the system has an output that can play a sound.
    virtual bool available() = 0;
    // Starts playing the file and returns at once.
    virtual void play(const QString &path) = 0;
};

// The system's audio output through Qt Multimedia.
std::unique_ptr<SoundOutput> systemSoundOutput();

// The sound file of a kind: 1 the About sound, 2, 3 the welcome, 4 the start, any other the
// undefined sound.
QString soundFile(const QString &programDir, int kind);

class Sounds
{
public:
    enum Kind { About = 1, Ms = 2, Welcome = 3, Start = 4 };

    // enabled: the "PlaySounds" preference as it stands when a sound is due.
    Sounds(QString programDir, std::function<bool()> enabled);
    ~Sounds();
    void PlaySounds(int kind);

    // Makes the output of every Sounds made from now on (null: the system's); window tests use
    // it to see which sounds a window asks for.
    static void setOutputFactory(std::function<std::unique_ptr<SoundOutput>()> factory);

private:
    QString m_programDir;
    std::function<bool()> m_enabled;
    // Made at the first sound that is due: a program whose sounds are off never opens the
    // audio system.
    std::unique_ptr<SoundOutput> m_output;
};

} // namespace skyrel
