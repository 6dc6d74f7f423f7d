#pragma once
// Checks of the boxes of a first-family window, run when a box loses the focus, except when
// the focus goes to one of the window's cancel buttons (Cancel must run whatever a box holds).
// A refused value shows its message (an OK box, without icon unless the box names one) and the
// focus returns to the box.
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace firstfamily
{

// A check: the message to show for a refused text, or an empty text when it is accepted.
using BoxCheck = std::function<QString(const QString &text)>;

// Common checks. Each accepts an empty box unless `required` is set.
BoxCheck numberInRange(double min, double max, const QString &message, bool required = false);
BoxCheck wholeNumberInRange(int min, int max, const QString &message, bool required = false);
BoxCheck notEmpty(const QString &message);
// Joins checks: the first refusal wins.
BoxCheck allOf(QList<BoxCheck> checks);

// Reads a number written with '.' as the decimal point (never the user's locale); blanks
// around it allowed.
std::optional<double> readNumber(const QString &text);

class BoxValidator : public QObject
{
    Q_OBJECT
public:
    explicit BoxValidator(QWidget *window);

    // Checks the box whenever it loses the focus to anything but a cancel button.
    void addBox(QLineEdit *box, BoxCheck check, QMessageBox::Icon icon = QMessageBox::NoIcon);
    // Focus moving to this widget does not check the box it leaves.
    void addCancelButton(QWidget *button);
    // Checks every box (the OK button's final check). Shows the first refusal and puts the
    // focus into its box; true when every box is accepted.
    bool checkAll();
    // The message of the box's check for its current text; empty when accepted.
    QString refusal(QLineEdit *box) const;

signals:
    void refused(QLineEdit *box, const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(QLineEdit *box, const QString &message);

    QWidget *m_window;
    QHash<QLineEdit *, BoxCheck> m_checks;
    QHash<QLineEdit *, QMessageBox::Icon> m_icons;
    QList<QPointer<QWidget>> m_cancelButtons;
    bool m_showing = false;
};

} // namespace firstfamily
