#pragma once
// The suite's one way into printing: the print dialog with the options a print path asks for,
// and the print preview. Tests install a PrintDialogAnswer that answers instead of a user, so
// a print command can be driven to a PDF file.
#include <QPageLayout>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace toolcommon
{

struct PrintSetup {
    QString title;                                       // empty: the dialog's own title
    bool offerSelection = true;                          // false: no "Selection" range
    std::optional<QPageLayout::Orientation> orientation; // preset before the dialog shows

    PrintSetup &titled(const QString &text)
    {
        title = text;
        return *this;
    }
    PrintSetup &withoutSelection()
    {
        offerSelection = false;
        return *this;
    }
    PrintSetup &oriented(QPageLayout::Orientation o)
    {
        orientation = o;
        return *this;
    }
};

// Shows the print dialog on printer; true when the user chose to print.
bool choosePrinter(QPrinter &printer, QWidget *parent, const PrintSetup &setup = {});

// The print preview of what paint draws on a printer of its own; the dialog's title when given.
void showPrintPreview(QWidget *parent, const QString &title,
                      const std::function<void(QPrinter *)> &paint);

// While one exists, choosePrinter shows no dialog: it records the set-up it was given and
// answers print (to outputFile as PDF when set) or cancel. The preview draws once on a PDF
// printer writing to outputFile instead of showing.
class PrintDialogAnswer
{
public:
    explicit PrintDialogAnswer(bool print = true, QString outputFile = {});
    ~PrintDialogAnswer();
    PrintDialogAnswer(const PrintDialogAnswer &) = delete;
    PrintDialogAnswer &operator=(const PrintDialogAnswer &) = delete;

    bool print;
    QString outputFile;
    std::vector<PrintSetup> asked;
};

} // namespace toolcommon
