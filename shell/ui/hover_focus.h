#pragma once
// The second build's hover focus: the mouse moving onto a control gives that control the
// keyboard focus, so keys act where the user points without a click.
#include <QObject>

class QWidget;

namespace shell
{

class HoverFocus : public QObject
{
    Q_OBJECT
public:
    explicit HoverFocus(QObject *parent) : QObject(parent) {}
    // From now on the mouse entering widget focuses it (a widget that takes no focus is made
    // to take it from a click or the mouse, never from Tab).
    void watch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace shell
