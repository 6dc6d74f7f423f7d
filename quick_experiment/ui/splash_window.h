#pragma once
// Halvo's splash and About window. In start mode it waits a second, sets up the work folder
// (the shipped example experiments move in) and hands over to the main window; in About mode it
// shows the four logos, whose clicks open the lines of WebSite.txt, and an OK button.
#include "quick_experiment/core/startup/startup.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace toolcommon
{
class Desktop;
}

namespace halvo::ui
{

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Start, About };
    // desktop: the program's service; the logos' pages open through it.
    SplashWindow(Mode mode, QString programFolder, QString suiteFolder,
                 toolcommon::Desktop &desktop, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    QPushButton *okButton() const { return m_ok; }
    QLabel *logo(int i) const { return m_logos[size_t(i)]; }
    QLabel *versionLabel() const { return m_version; }
    // The organisation beside logo i (0-3).
    QLabel *maker(int i) const { return m_makers[size_t(i)]; }
    // The lines of WebSite.txt, as read by the last About activation.
    const QStringList &webLinks() const { return m_links; }
    const startup::SetUpReport &setUpReport() const { return m_report; }

    // Where a logo's address goes (the web-page window hands it to the desktop's browser).
    void setOpener(std::function<bool(const QUrl &)> opener) { m_opener = std::move(opener); }
    // Opens the web-page window for logo i (0-3); nothing when it has no line.
    void openLink(int i);

    // Start mode: the work-folder set-up (the timer runs it a second after the window shows).
    void runSetUp();

signals:
    // Start mode: the set-up is done and the window closed; the main window shows now.
    void setUpFinished();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readLinks();

    Mode m_mode;
    QString m_programFolder;
    QString m_suiteFolder;
    bool m_started = false;
    QLabel *m_version;
    std::array<QLabel *, 4> m_logos{};
    std::array<QLabel *, 4> m_makers{};
    QPushButton *m_ok;
    QStringList m_links;
    startup::SetUpReport m_report;
    std::function<bool(const QUrl &)> m_opener;
};

} // namespace halvo::ui
