#pragma once
// A drop-down of colours shown with their names. "Other..." opens the colour dialog and adds
// the colour it returns.
#include <QColor>
#include <QComboBox>

namespace toolcommon::plotoptions
{

class ColourBox : public QComboBox
{
    Q_OBJECT
public:
    enum class Range { Standard, StandardExtendedSystem };
    explicit ColourBox(Range range, QWidget *parent = nullptr);

    QColor colour() const;
    // Selects the colour, adding it under its hex name when the list lacks it. Emits nothing.
    void setColour(const QColor &colour);

signals:
    // The user chose a colour (not emitted by setColour).
    void colourChosen(const QColor &colour);
    // The mouse pointer left the box.
    void pointerLeft();

protected:
    void leaveEvent(QEvent *event) override;

private:
    void addColour(const QString &name, const QColor &colour);
    void onActivated(int index);
};

} // namespace toolcommon::plotoptions
