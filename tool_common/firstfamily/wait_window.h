#pragma once
// The please-wait window of the first-family programs: a red text, a picture and a progress
// bar that long work advances through platform::Feedback. It is centred horizontally and put
// 1000 twips above the middle of the screen; on a scaled screen it grows in width only.
// Progress and messages show when the window next paints; cancel() (or closing the window) sets
// the cancel flag that the work polls. Long work runs on a worker behind
// toolcommon::ProgressDialog instead, which keeps the windows painting.
#include "platform/feedback.h"
#include "tool_common/firstfamily/scale_form.h"

#include <QWidget>

#include <atomic>

class QLabel;
class QProgressBar;

namespace firstfamily
{

class StringTable;

struct WaitWindowDesign {
    QString text;       // the red text ("Reading  the file. Please wait...")
    int textNumber = 0; // its number in the program's string table (0: none)
    double widthTwips = 4650;
    double heightTwips = 1920;
};

class WaitWindow : public QWidget, public platform::Feedback
{
    Q_OBJECT
public:
    WaitWindow(const WaitWindowDesign &design, const StringTable *strings = nullptr,
               const ScaleFactors &factors = {}, QWidget *parent = nullptr);

    // platform::Feedback
    void progress(int percent) override;
    void message(const QString &text) override;
    bool isCancelled() const override { return m_cancelled.load(); }

    void cancel() { m_cancelled.store(true); }
    int value() const;
    QString text() const;
    QProgressBar *progressBar() const { return m_bar; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_label;
    QProgressBar *m_bar;
    std::atomic<bool> m_cancelled{false};
};

// Where a window of the given size (pixels) goes on a screen: centred horizontally, vertically
// `aboveTwips` above the centre.
QPoint placeAboveCentre(const QSize &screen, const QSize &window, double aboveTwips, double dpiY);

} // namespace firstfamily
