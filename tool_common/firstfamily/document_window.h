#pragma once
// The background window of a first-family main window: a borderless child showing a picture,
// the program's name and the suite version, 1000 twips above the middle of the main window's
// work area while no working window is open.
#include <QWidget>

class QLabel;

namespace firstfamily
{

class DocumentWindow : public QWidget
{
    Q_OBJECT
public:
    // The suite version text shown under the name.
    static QString versionText();

    DocumentWindow(const QString &programName, QWidget *parent = nullptr);
    // Places the window in an area of the given size (pixels): centred horizontally, 1000 twips
    // above the middle.
    void centreIn(const QSize &area);
    QString programName() const;

private:
    QLabel *m_name;
};

} // namespace firstfamily
