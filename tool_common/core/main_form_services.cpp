/*
 * Translates a message-box style request into a notice, passes it to the host's ask or notify, and
 * turns the outcome back into the number callers test.
 */
#include "tool_common/core/main_form_services.h"

namespace toolcommon
{

platform::Severity severityOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return platform::Severity::Warning;
    case MessageKind::Error:
        return platform::Severity::Critical;
    case MessageKind::Information:
        return platform::Severity::Information;
    case MessageKind::Confirmation:
        return platform::Severity::Question;
    }
    return platform::Severity::Information;
}

int MainFormServices::showMessage(MessageKind kind, const QString &text, int buttons,
                                  int defaultButton)
{
    platform::Notice notice{severityOf(kind), {}, text, {}};
    notice.losesWork = defaultButton == ButtonNo;
    // The Yes bit alone decides: ButtonYes | ButtonCancel (2 | 8 = 10) still becomes a question,
    // and an answer other than Yes returns 7.
    if (buttons & ButtonYes)
        return ask(notice) ? MessageResultYes : 7;
    notify(notice);
    return 1;
}

} // namespace toolcommon
