#pragma once
// The preview: the soil file as the writer would write it now (the whole file or the profile
// being edited), written to Temp.txt in the program folder and shown in a fixed-width box.
// The Print commands load it unseen and print its text.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace firstfamily
{
class StringTable;
}

namespace druma::soildb
{
class SoilData;
}

namespace druma::ui
{

class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    // showProfile: the profile label shows the writer's last caption (Profile > Preview).
    PreviewWindow(soildb::SoilData &data, const QString &soilFilePath, bool showProfile,
                  const firstfamily::StringTable &strings, QWidget *parent = nullptr);

    QString text() const;
    QString previewPath() const { return m_path; }
    QLabel *fileLabel() const { return m_fileLabel; }
    QLabel *profileLabel() const { return m_profileLabel; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *okButton() const { return m_ok; }
    // Prints the text: monospace 10 pt, portrait.
    void print(QPrinter &printer) const;

public slots:
    void refresh();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void writeAndLoad();

    soildb::SoilData &m_data;
    QString m_path;
    QPlainTextEdit *m_box;
    QLabel *m_fileLabel;
    QLabel *m_profileLabel;
    QPushButton *m_refresh;
    QPushButton *m_ok;
};

} // namespace druma::ui
