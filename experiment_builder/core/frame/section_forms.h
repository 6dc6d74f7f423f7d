#pragma once
// The section editors the builder's frame has open, and their open flags, without depending on
// any widget.
#include <array>
#include <functional>

namespace ostrel::frame
{

// The builder's editor windows, in the order UnloadSectionForms closes them. The fourteen after
// identification are the section editors with an open flag. A value indexes the tables below.
struct SectionForm {
    enum Value : int {
        identification,
        fields,
        cultivars,
        initialConditions,
        planting,
        treatments,
        irrigation,
        fertilizer,
        environment,
        chemicals,
        harvest,
        residues,
        soilAnalysis,
        tillage,
        simulation,
        preview,
        technicalSupport,
        additionalInformation,
        count
    };
};

// The open editor windows, without depending on any widget: a window registers how it is
// closed when it opens and unregisters when it closes.
class SectionForms
{
public:
    using Form = SectionForm::Value;

    // `close` closes the window through its own closing; false when the window refused to close
    // (its OK refused what it holds) and stays open.
    void opened(Form form, std::function<bool()> close);
    void closed(Form form);
    bool isOpen(Form form) const;

    // SectionOpenFlags: -1 for the section editor that is open, 0 otherwise.
    bool hasOpenFlag(Form form) const;
    int openFlag(Form form) const;
    void setOpenFlag(Form form);   // own flag -1, the others 0
    void clearOpenFlag(Form form); // own flag 0
    // The section editor whose flag is set, or SectionForm::count.
    Form flaggedForm() const;

    // Closes every open window in a fixed order through its own closing, then sets again the
    // flags that were set before, so Save can show the editor that was open.
    // Stops at a window that refuses to close and gives false: the caller (Save, Close, Exit,
    // the next menu) stops too, and the window keeps what it holds.
    bool UnloadSectionForms();

private:
    std::array<std::function<bool()>, SectionForm::count> m_close{};
    std::array<int, SectionForm::count> m_flags{};
};

} // namespace ostrel::frame
