/*
 * Fills the combo box with named swatches and keeps each colour as its item's user data, so a
 * selection is read and matched by value and the name is for show. A second data role marks the
 * "Other..." item, and new colours are inserted before it. A user's choice passes through
 * onActivated, which may open the colour dialog and then emits colourChosen; setColour changes the
 * selection with signals blocked, so a program can set it without being told of it.
 */
#include "tool_common/ui/plot_options/colour_box.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace toolcommon::plotoptions
{

namespace
{

struct NamedColour {
    const char *name;
    QRgb rgb;
};

// The sixteen standard colours, then the four extended ones, by the names users know them by.
constexpr NamedColour StandardColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};
constexpr NamedColour ExtendedColours[] = {
    {"Money Green", 0xC0DCC0},
    {"Sky Blue", 0xA6CAF0},
    {"Cream", 0xFFFBF0},
    {"Medium Gray", 0xA0A0A4},
};

struct SystemColour {
    const char *name;
    QPalette::ColorRole role;
};
constexpr SystemColour SystemColours[] = {
    {"Window", QPalette::Window},
    {"Window Text", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"Button Text", QPalette::ButtonText},
    {"Highlight", QPalette::Highlight},
    {"Highlighted Text", QPalette::HighlightedText},
    {"Tool Tip", QPalette::ToolTipBase},
    {"Tool Tip Text", QPalette::ToolTipText},
};

// Qt::UserRole itself holds the item's colour, so the mark needs a role of its own.
constexpr int OtherRole = Qt::UserRole + 1;

} // namespace

ColourBox::ColourBox(Range range, QWidget *parent) : QComboBox(parent)
{
    for (const auto &c : StandardColours)
        addColour(QString::fromLatin1(c.name), QColor::fromRgb(c.rgb));
    if (range == Range::StandardExtendedSystem) {
        for (const auto &c : ExtendedColours)
            addColour(QString::fromLatin1(c.name), QColor::fromRgb(c.rgb));
        // The palette is read once here; the items keep these colours if it changes later.
        const QPalette palette = QApplication::palette();
        for (const auto &c : SystemColours)
            addColour(QString::fromLatin1(c.name), palette.color(c.role));
    }
    addItem(tr("Other..."));
    setItemData(count() - 1, true, OtherRole);
    connect(this, &QComboBox::activated, this, &ColourBox::onActivated);
}

// On an empty box itemData(-1) is invalid and reads as false, so the first colour goes in at 0.
void ColourBox::addColour(const QString &name, const QColor &colour)
{
    QPixmap swatch(16, 12);
    swatch.fill(colour);
    QPainter(&swatch).drawRect(0, 0, 15, 11);
    // Colours go before "Other...", which stays last.
    const int at = itemData(count() - 1, OtherRole).toBool() ? count() - 1 : count();
    insertItem(at, QIcon(swatch), name, colour);
}

QColor ColourBox::colour() const
{
    return currentData().value<QColor>();
}

void ColourBox::setColour(const QColor &colour)
{
    if (!colour.isValid())
        return;
    const QSignalBlocker block(this);
    for (int i = 0; i < count(); ++i) {
        // Alpha counts in the match, and the first equal entry wins where two names share a
        // colour.
        if (itemData(i).value<QColor>().rgba() == colour.rgba()) {
            setCurrentIndex(i);
            return;
        }
    }
    addColour(colour.name(), colour);
    // With 17 items the new one goes in at 16, before "Other..."; the count is then 18, and 18 - 2
    // selects it.
    setCurrentIndex(count() - 2);
}

void ColourBox::onActivated(int index)
{
    if (itemData(index, OtherRole).toBool()) {
        const QColor previous = colour();
        const QColor chosen = QColorDialog::getColor(previous, this);
        if (!chosen.isValid()) {
            setColour(previous);
            return;
        }
        setColour(chosen);
    }
    emit colourChosen(colour());
}

void ColourBox::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    emit pointerLeft();
}

} // namespace toolcommon::plotoptions
