#pragma once
// The soil builder's presentation windows: the splash window (also the About box), whose
// makers' logos open the addresses of WebSite.txt; the logo window in the main window's work
// area; and the start message with its "Don't show this message again." switch.
#include "soil_builder/ui/program_state.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

#include "tool_common/firstfamily/support_windows.h"

namespace toolcommon
{
class Desktop;
}

namespace druma::ui
{

// The program's picture, painted: soil layers under a green band.
QPixmap drumaPicture(const QSize &size);

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    // desktop: the program's service; web pages open through it.
    SplashWindow(ProgramState &state, const QString &programFolder, toolcommon::Desktop &desktop,
                 const firstfamily::StringTable &strings, QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }
    // The makers' logos from the top: they open lines 1, 4 and 2 of WebSite.txt.
    QLabel *makerLogo(int row) const { return m_logos[size_t(row)]; }
    const QStringList &addresses() const { return m_addresses; }
    firstfamily::WebPagesWindow *webPage() const { return m_web.data(); }
    QString WebPageAddress;

    // Where a web page goes (the desktop service's browser unless a test answers).
    std::function<bool(const QUrl &)> opener;

    // Runs on every activation: OK shown in About mode, the address list read again.
    void activate();
    // A logo's link: opens line `line` (from 1) when the list has it and it begins "http".
    void openLink(int line);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ProgramState &m_state;
    QString m_folder;
    const firstfamily::StringTable &m_strings;
    QString m_cannotOpen;
    QPushButton *m_ok;
    std::array<QLabel *, 3> m_logos{};
    QStringList m_addresses;
    QPointer<firstfamily::WebPagesWindow> m_web;
};

// The logo window: the picture, "Druma" and the suite version, in the colours of the work
// area it stands in. Shown and hidden, never closed.
class LogoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LogoWindow(QWidget *workArea);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();
};

// The start message: three paragraphs on working with soil files and the switch that turns
// the message off for later starts.
class StartMessageWindow : public QWidget
{
    Q_OBJECT
public:
    StartMessageWindow(const QString &programFolder, const firstfamily::StringTable &strings,
                       QWidget *parent = nullptr);
    QCheckBox *dontShowBox() const { return m_dontShow; }
    QPushButton *okButton() const { return m_ok; }

    // Replaces DontOpenOption.txt by the single line "0".
    void dontShowIsTrue();

public slots:
    void ok();

signals:
    void activated(); // the logo window hides
    void done();      // the logo window shows

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_folder;
    QCheckBox *m_dontShow;
    QPushButton *m_ok;
};

} // namespace druma::ui
