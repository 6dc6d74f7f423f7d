#pragma once
// Messages of the experiment-file reader. The reader never opens a window: it hands each
// message to a sink, which the main window turns into a message box and tests record.
#include <QString>
#include <vector>

namespace ostrel::expread
{

enum class MessageIcon { None, Information, Warning, Critical };

struct ReadMessage {
    MessageIcon icon = MessageIcon::None;
    QString title; // empty: the program's default title
    QString text;  // the text the user sees
    QString file;  // the file being read
    int line = 0;  // 1-based line of the file the message is about, 0 when none

    // The text followed by where it happened, for a box or a log.
    QString fullText() const;
};

// The warning of a read whose simulation controls fell back to their defaults (the text of
// the main window's hidden label, string 4217).
inline constexpr const char *kSimControlErrorText =
    "There is an error in Simulation Control section. Simulation Control will be changed to "
    "default.";

// What the Open command shows after a read that set ReadState::EnvNegativeValueFlag (it clears
// the flag first; Save and Save As neither test nor clear it).
inline ReadMessage envNegativeValueMessage()
{
    ReadMessage m;
    m.icon = MessageIcon::Critical;
    m.title = QStringLiteral("Error");
    m.text = QStringLiteral("Negative value was encounted on import of Environmental Modification "
                            "data. \n\rPlease enter correct values.");
    return m;
}

class ReadMessageSink
{
public:
    virtual ~ReadMessageSink() = default;
    virtual void show(const ReadMessage &message) = 0;
};

// Keeps every message; for tests and for callers that show them all at the end.
class CollectingMessageSink : public ReadMessageSink
{
public:
    void show(const ReadMessage &message) override { messages.push_back(message); }
    std::vector<ReadMessage> messages;
};

} // namespace ostrel::expread
