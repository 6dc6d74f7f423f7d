#pragma once
// Ostrel's splash and About window: the program's name, version, purpose and makers. At start
// it closes itself after a second; as About it stays with an OK button, and its four logos
// open the addresses of WebSite.txt in the web-page window.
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

namespace ostrel::ui
{

class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Start, About };
    // desktop: the program's service; the logos' pages open through it.
    AboutWindow(Mode mode, QString programFolder, toolcommon::Desktop &desktop,
                QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }
    QLabel *logo(int i) const { return m_logos[size_t(i)]; }
    const QStringList &webLinks() const { return m_links; }
    // Where a logo's address goes (the web-page window hands it to the desktop's browser).
    void setOpener(std::function<bool(const QUrl &)> opener) { m_opener = std::move(opener); }
    // Opens the web-page window for logo i (0-3): its line of WebSite.txt. A missing file or
    // an address that is not one is reported.
    void openLink(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Centred on the screen each time it shows; as About it reads WebSite.txt again.
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The addresses of the logos, or the message that there are none.
    void readWebSite();
    QString webSitePath() const;

    Mode m_mode;
    QString m_programFolder;
    QStringList m_links;
    std::array<QLabel *, 4> m_logos{};
    QPushButton *m_ok = nullptr;
    std::function<bool(const QUrl &)> m_opener;
};

} // namespace ostrel::ui
