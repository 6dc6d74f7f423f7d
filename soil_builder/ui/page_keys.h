#pragma once
// The profile pages' control-key commands (Ctrl+X Next, Ctrl+N Cancel, ...), which work
// wherever the focus is on the page, even in a text box that has its own meaning for the key;
// only a grid keeps Return and Esc, and an open grid cell its editing keys.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace druma::ui
{

class PageKeys : public QObject
{
public:
    // Watches every key typed on `page` or its children.
    explicit PageKeys(QWidget *page);
    ~PageKeys() override;
    // A key with Ctrl (or a plain key when `plain` is set, such as Enter or Esc).
    void add(int key, std::function<void()> action, bool plain = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_page;
    QHash<int, std::function<void()>> m_ctrl;
    QHash<int, std::function<void()>> m_plain;
};

} // namespace druma::ui
