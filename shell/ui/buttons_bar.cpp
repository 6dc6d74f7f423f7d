/*
 * Builds a tool box with one scrolling page per section and turns a click on a button into the
 * itemClicked signal. The constructor creates the pages and the fixed Utilities buttons; fill adds
 * the buttons of the other sections from the application list's view. Both go through addButton,
 * which needs the pages in m_pages to exist already. fill appends and clears nothing, so a second
 * call would show its buttons twice.
 */
#include "shell/ui/buttons_bar.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell
{

// A number without a case gives a null icon, which fill tests for before it falls back to the
// program picture.
QIcon defaultImage(int number)
{
    QStyle *style = QApplication::style();
    switch (number) {
    case ImageProgram:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case ImageAccessory:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    case ImageDocument:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case ImagePresentation:
        return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case ImageSpreadsheet:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case ImageMyProgramsGroup:
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    case ImageMyProgram:
        return style->standardIcon(QStyle::SP_FileLinkIcon);
    default:
        return {};
    }
}

ButtonsBar::ButtonsBar(QWidget *parent) : QToolBox(parent)
{
    setObjectName(QStringLiteral("buttonsBar"));
    setMinimumWidth(130);
    for (int section = 0; section < BarSectionCount; ++section) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Section%1").arg(section));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        // The stretch stays the last layout item and pushes the buttons to the top; addButton
        // inserts in front of it.
        layout->addStretch(1);
        // m_pages keeps the inner page, not the scroll area, because addButton needs its layout
        // and items looks for buttons among its direct children.
        m_pages[static_cast<size_t>(section)] = page;
        auto *scroll = new QScrollArea;
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        addItem(scroll, barSectionCaption(section));
    }
    // The Utilities' fixed items; the hint tells the click what to do.
    QStyle *s = style();
    addButton(SectionUtilities, QStringLiteral("Configure"), QStringLiteral("Configure"),
              s->standardIcon(QStyle::SP_FileDialogDetailedView));
    addButton(SectionUtilities, QStringLiteral("File manager"), QStringLiteral("Explore"),
              s->standardIcon(QStyle::SP_DirOpenIcon));
    addButton(SectionUtilities, QStringLiteral("MIRTA"), QStringLiteral("MIRTA Website"),
              s->standardIcon(QStyle::SP_DriveNetIcon));
    addButton(SectionUtilities, QStringLiteral("Version Info"), QStringLiteral("Version Info"),
              s->standardIcon(QStyle::SP_MessageBoxInformation));
}

QToolButton *ButtonsBar::addButton(int section, const QString &text, const QString &hint,
                                   const QIcon &icon)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = static_cast<QVBoxLayout *>(m_pages[static_cast<size_t>(section)]->layout());
    // count() includes the stretch: with three buttons it is 4, so the new one goes in at index 3,
    // below the others. Inserting also makes the page the button's parent and owner.
    layout->insertWidget(layout->count() - 1, button);
    // The bar is as wide as its widest label, so no label is cut.
    const int room = button->sizeHint().width() + 2 * layout->contentsMargins().left() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    // The width only grows. A button 140 wide with margins of 2 and a 16-pixel scroll bar needs
    // 140 + 4 + 16 + 8 = 168, which replaces the initial 130.
    if (room > minimumWidth())
        setMinimumWidth(room);
    // The hint is read at the time of the click: that is what the item starts.
    connect(button, &QToolButton::clicked, this,
            [this, section, button] { emit itemClicked(section, button->toolTip()); });
    return button;
}

void ButtonsBar::fill(const ApplicationsView &view)
{
    QFileIconProvider icons;
    // Utilities is left out because the constructor has already filled it.
    for (int section : {SectionTools, SectionAccessories, SectionReference, SectionMyShortcuts}) {
        for (const BarItem &entry : view.sections[static_cast<size_t>(section)]) {
            QIcon icon = entry.iconFile.isEmpty() ? defaultImage(entry.image)
                                                  : icons.icon(QFileInfo(entry.iconFile));
            if (icon.isNull())
                icon = defaultImage(ImageProgram);
            addButton(section, entry.text, entry.hint, icon);
        }
    }
}

QList<QToolButton *> ButtonsBar::items(int section) const
{
    if (section < 0 || section >= BarSectionCount)
        return {};
    return m_pages[static_cast<size_t>(section)]->findChildren<QToolButton *>(
        QString(), Qt::FindDirectChildrenOnly);
}

QToolButton *ButtonsBar::item(int section, const QString &text) const
{
    // The comparison is exact and case-sensitive; of two equal labels the one added first wins.
    for (QToolButton *button : items(section))
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace shell
