#pragma once
// A date field that takes a whole date typed into it. A plain date edit types into the section
// under the caret only: after a click at the right of its text every key is refused, and after
// a section fills up a separator skips the next one, so "31/12/1991" typed over 31/12/2000 can
// leave the old date in the field without a sign. Here the keys typed since the caret was placed
// are also read as a whole date in the field's pattern; when they form one, it is the date.
#include <QDate>
#include <QDateEdit>
#include <QString>

class QEvent;
class QFocusEvent;
class QKeyEvent;

namespace toolcommon
{

class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    explicit DateBox(QDate date, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDate typedDate() const;
    QString m_typed; // printable keys since the caret was placed
};

} // namespace toolcommon
