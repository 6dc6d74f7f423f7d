#pragma once
// The splash window at start (two seconds, then it closes itself) and, from Help > About, the
// About window whose logos open the makers' web pages.
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

namespace penvik
{

struct ProgramState;

class SplashWindow : public QDialog
{
    Q_OBJECT
public:
    // clock: elapsed milliseconds, for tests; opener: hands an address to the browser (the
    // program's desktop service).
    explicit SplashWindow(ProgramState &state, QWidget *parent = nullptr,
                          std::function<qint64()> clock = {},
                          std::function<bool(const QUrl &)> opener = {});

    QPushButton *okButton() const { return m_ok; }
    const QStringList &links() const { return m_links; }
    // A click on logo 1, 2 (the second frame) or 3: opens its WebSite.txt line when it is a web
    // address; false when nothing opens.
    bool openLogo(int logo);
    QWidget *webPage() const { return m_webPage; }
    // While the start-up splash counts its two seconds.
    bool isWaiting() const { return m_waiting; }

signals:
    // The start-up splash has shown its two seconds and closed.
    void waitEnded();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activated();
    void readLinks();

    ProgramState &m_state;
    std::function<qint64()> m_clock;
    std::function<bool(const QUrl &)> m_opener;
    QPushButton *m_ok;
    QList<QLabel *> m_logos;
    QStringList m_links;
    QPointer<QWidget> m_webPage; // cleared by Qt when the page closes
    bool m_waiting = false;
};

} // namespace penvik
