/*
 * Keeps, for each editor window, the function that closes it and an open flag, in two arrays
 * indexed by the same enumeration. Windows register through opened and leave through closed;
 * UnloadSectionForms calls the stored functions in enumeration order.
 */
#include "experiment_builder/core/frame/section_forms.h"

namespace ostrel::frame
{

void SectionForms::opened(Form form, std::function<bool()> close)
{
    m_close[form] = std::move(close);
}
void SectionForms::closed(Form form)
{
    m_close[form] = nullptr;
}
bool SectionForms::isOpen(Form form) const
{
    return static_cast<bool>(m_close[form]);
}

bool SectionForms::hasOpenFlag(Form form) const
{
    // Depends on the order of the enumeration: a section editor added outside this range would get
    // no flag.
    return form > SectionForm::identification && form <= SectionForm::simulation;
}

int SectionForms::openFlag(Form form) const
{
    return m_flags[form];
}

void SectionForms::setOpenFlag(Form form)
{
    for (int f = 0; f < SectionForm::count; ++f)
        if (hasOpenFlag(Form(f)))
            m_flags[f] = 0;
    if (hasOpenFlag(form))
        m_flags[form] = -1;
}

void SectionForms::clearOpenFlag(Form form)
{
    m_flags[form] = 0;
}

SectionForms::Form SectionForms::flaggedForm() const
{
    for (int f = 0; f < SectionForm::count; ++f)
        if (m_flags[f] == -1)
            return Form(f);
    return SectionForm::count;
}

bool SectionForms::UnloadSectionForms()
{
    // A window may clear its own flag while it closes, so the flags are copied first and put back
    // below, even after a refusal.
    const auto remembered = m_flags;
    bool closedAll = true;
    for (int f = 0; f < SectionForm::count && closedAll; ++f) {
        if (!m_close[f])
            continue;
        // The window's own closing decides what becomes of its edits, and unregisters it.
        const std::function<bool()> close = m_close[f];
        // close is a copy because the window may call closed() meanwhile, which would destroy the
        // stored function while it runs.
        if (close())
            m_close[f] = nullptr;
        else
            closedAll = false;
    }
    for (int f = 0; f < SectionForm::count; ++f)
        if (remembered[f] == -1)
            m_flags[f] = -1;
    return closedAll;
}

} // namespace ostrel::frame
