#pragma once
// The labels and boxes the quick experiment's forms are built of.
#include "tool_common/firstfamily/string_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace halvo::ui
{

// A label whose caption the string table can replace by its tag.
inline QLabel *tagged(const QString &text, int tag, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty(firstfamily::kTagProperty, tag);
    return label;
}

inline QLineEdit *box(const char *name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace halvo::ui
