#pragma once
// The About box of the shell and the tools: the program's version, how often it was started,
// the reference to cite for the suite and link buttons to the partner institutions' pages,
// with two picture pages behind a double-click and the F10 key.
#include "tool_common/core/main_form_services.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace toolcommon
{

class Desktop;

// What the box needs of its host program.
struct AboutBoxHost {
    std::function<VersionInfo()> versionInfo;
    std::function<qint32()> programStarts;
    // Reports the result of a start (HandleError).
    std::function<void(quint32 code, const QString &fileName)> handleError;
    // Opens a web address with the desktop's browser (the host window's desktop service).
    std::function<bool(const QUrl &)> openUrl;

    // The host's main-form services and its desktop service, which must outlive the box.
    static AboutBoxHost of(MainFormServices &host, Desktop &desktop);
};

// Standard: the tools' box, 303 by 406, eight credit buttons, citation year 2011. Wide: the
// shell's box, 461 by 443, a side panel with the consortium's logo, seven credit buttons and a
// picture, citation year 2010.
enum class AboutVariant { Standard, Wide };

struct CreditLink {
    QString name; // caption and hint
    QUrl address;
};

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(AboutBoxHost host, AboutVariant variant = AboutVariant::Standard,
                      QWidget *parent = nullptr);

    enum Page { PageDefault, firstPicturePage, secondPicturePage };

    // The reference text's lines as the box shows them.
    QStringList referenceLines() const { return m_lines; }
    int currentPage() const;
    bool referenceVisible() const;
    QList<QPushButton *> creditButtons() const { return m_credits; }
    static QList<CreditLink> creditLinks(AboutVariant variant);
    static QUrl consortiumAddress();

    QStackedWidget *pictureBook = nullptr;
    QTabWidget *pages = nullptr;
    QLabel *referenceText = nullptr;     // the reference text
    QLabel *firstPagePicture = nullptr;  // picture of "firstPicturePage"
    QLabel *secondPagePicture = nullptr; // picture of "secondPicturePage"
    QLabel *sidePanel = nullptr;         // the wide box's logo panel; nullptr otherwise
    QPushButton *okButton = nullptr;     // "OK"

public slots:
    void FormShow();
    void FormKeyDown(int key);
    void sidePanelDoubleClicked();
    void secondPictureClicked();
    void openCredit(int index);
    void openConsortiumPage();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openAddress(const QUrl &address);

    AboutBoxHost m_host;
    AboutVariant m_variant;
    QStringList m_lines;
    QList<QPushButton *> m_credits;
    bool m_releaseOfDoubleClick = false;
    QTimer *m_panelClick =
        nullptr; // a click on the side panel waits to see if it was a double-click
};

} // namespace toolcommon
