#pragma once
// "MIRTA and Acknowledgements": the consortium's own page (MIRTA.html beside the program), its
// partner organisations with links to their sites, and the contact for people.
#include "shell/ui/shell_context.h"

#include <QDialog>

class QTabWidget;
class QTextBrowser;

namespace shell
{

struct PartnerOrganisation {
    QString name;
    QString initials; // drawn on its picture
    QString address;  // its web site
};
QList<PartnerOrganisation> partnerOrganisations();

class AcknowledgementsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AcknowledgementsWindow(ShellContext context, QWidget *parent = nullptr);

    QTabWidget *pages() const { return m_pages; }
    QTextBrowser *aboutText() const { return m_about; }
    // The acknowledgements file: ProgramFolder/MIRTA.html.
    QString acknowledgementsFile() const;

    // Shows the first page with the acknowledgements file as it is now.
    void loadText();

private:
    QWidget *organisationsPage();
    QWidget *peoplePage();

    ShellContext m_context;
    QTabWidget *m_pages = nullptr;
    QTextBrowser *m_about = nullptr;
};

} // namespace shell
