#pragma once
// Which window each entry of the builder's form list opens. The section editors register here;
// a section menu whose editor is not registered stays disabled.
#include "experiment_builder/core/frame/section_forms.h"

#include <QWidget>

#include <array>
#include <functional>

namespace ostrel::ui
{

class MainWindow;

class EditorFactory
{
public:
    using Form = frame::SectionForms::Form;
    // Makes the window, a child of the main window's document area; it is shown modeless.
    using Make = std::function<QWidget *(MainWindow &main)>;

    void add(Form form, Make make) { m_make[form] = std::move(make); }
    bool has(Form form) const { return static_cast<bool>(m_make[form]); }
    QWidget *make(Form form, MainWindow &main) const
    {
        return m_make[form] ? m_make[form](main) : nullptr;
    }

private:
    std::array<Make, frame::SectionForm::count> m_make{};
};

// The editors the program has.
EditorFactory programEditors();

} // namespace ostrel::ui
