#pragma once
// The first-family programs' help: the program's manual (an HTML page of ours beside the
// program) in a read-only browser window, or "Cannot find " and its path when it is missing.
#include <QString>
#include <QTextBrowser>

class QWidget;

namespace firstfamily
{

class HelpViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpViewer(const QString &helpFile, QWidget *parent = nullptr);
};

// Opens the manual at its contents; returns the viewer, or nullptr after the message.
HelpViewer *showHelpContents(QWidget *parent, const QString &helpFile);

} // namespace firstfamily
