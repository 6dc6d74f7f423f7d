/*
 * Builds the small windows that the section editors share and carries their results back. Each
 * constructor creates its widgets in code, gives those with a string number a "tag" property, and
 * passes the finished window to LoadFormStrings with the string table. The two dialogs only
 * inform. The warning dialog also leaves a flag, shared by all its instances, that stays set until
 * it is cleared. The notes window writes straight into the caller's string, and its buttons and
 * close handler work together to decide whether the typed or the old text stays there.
 */
#include "experiment_builder/ui/message_windows.h"

#include "experiment_builder/ui/strings.h"

#include "tool_common/firstfamily/string_table.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

// One flag for the whole program, not one per window. It outlives the window that set it, so
// whoever reads it must clear it before relying on it again.
bool g_dateWarningShown = false;

// Number 0 means the label has no entry in the string table: no tag is set and the design text is
// meant to stay.
QLabel *tagged(int number, const QString &design, QWidget *parent)
{
    auto *l = new QLabel(design, parent);
    if (number)
        l->setProperty("tag", number);
    return l;
}

} // namespace

LevelInUseWindow::LevelInUseWindow(const QString &levelKind, const QList<int> &treatments,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("levelInUseWindow"));
    setWindowTitle(QStringLiteral("Deletion Warning"));
    setProperty("tag", 2009);
    QFont f(QStringLiteral("MS Serif"));
    f.setPointSizeF(6.75);
    f.setBold(true);
    setFont(f);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto *warning = tagged(2010, QStringLiteral("Warning !"), this);
    warning->setStyleSheet(QStringLiteral("color: red"));
    m_list = new QListWidget(this);
    // One row per entry, in the order given. Repeated numbers are not merged, and an empty list
    // leaves the box empty.
    for (int t : treatments)
        m_list->addItem(QString::number(t));
    m_list->setFixedSize(49, 48);
    // The caller's word for the kind of level goes in without a tag, unlike the fixed labels
    // around it.
    m_kind = new QLabel(levelKind, this);
    QFont kindFont = f;
    kindFont.setItalic(true);
    m_kind->setFont(kindFont);
    auto *explanation = tagged(3039,
                               QStringLiteral("You may not delete the level used by a treatment. "
                                              "You MUST modify the treatment design to use another "
                                              "available level or delete the treatment."),
                               this);
    explanation->setWordWrap(true);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setProperty("tag", 1001);
    ok->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0);
    auto *top = new QVBoxLayout;
    top->addWidget(warning);
    top->addWidget(
        tagged(3038, QStringLiteral("This level is used in one or more treatments."), this));
    grid->addLayout(top, 0, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(tagged(2011, QStringLiteral("Treatment"), this));
    row->addWidget(m_list);
    row->addWidget(tagged(3040, QStringLiteral("is currently using this "), this));
    row->addWidget(m_kind);
    row->addWidget(tagged(4093, QStringLiteral("level"), this));
    row->addStretch();
    grid->addLayout(row, 1, 0, 1, 2);
    grid->addWidget(explanation, 2, 0, 1, 2);
    grid->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);
    // Called once all the labels and the button exist as children of this window, with their tags
    // set.
    firstfamily::LoadFormStrings(this, strings());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(386, 215);
}

QString LevelInUseWindow::levelKind() const
{
    return m_kind->text();
}

WarningWindow::WarningWindow(Text text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("warningWindow"));
    setWindowTitle(QStringLiteral("Warning!"));
    setProperty("tag", 3429);
    // Only the percentage text has a string number. The other is built with 0 and so carries no
    // tag.
    m_text = text == Text::Percentage
                 ? tagged(3242, QStringLiteral("Percentage can be only between 0 and 100."), this)
                 : tagged(0, QStringLiteral("Select a level you want to delete."), this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    m_text->setFont(f);
    m_text->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty("tag", 1001);
    m_ok->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    firstfamily::LoadFormStrings(this, strings());
    // The flag is set by OK alone, whichever text is shown. Closing the window with Esc leaves it
    // unchanged. It is set before accept(), so it can be read as soon as exec() returns.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        g_dateWarningShown = true;
        accept();
    });
    // A fixed place, neither centred nor rescaled: 2880, 3060 twips; 5385 x 3480.
    setGeometry(192, 204, 359, 232);
}

QString WarningWindow::shownText() const
{
    return m_text->text();
}

bool WarningWindow::dateWarningShown()
{
    return g_dateWarningShown;
}

void WarningWindow::clearDateWarningShown()
{
    g_dateWarningShown = false;
}

// m_notes refers to the caller's own string, while m_old is a copy taken on opening. That copy is
// what Cancel puts back.
NotesWindow::NotesWindow(QString &notes, QWidget *parent)
    : QWidget(parent), m_notes(notes), m_old(notes)
{
    setObjectName(QStringLiteral("notesWindow"));
    setWindowTitle(QStringLiteral("Additional Information"));
    setProperty("tag", 3006);
    m_text = new QPlainTextEdit(this);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(10);
    m_text->setFont(mono);
    m_text->setPlainText(notes);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setFont(f);
    // Cancel takes the focus by mouse only, so Tab from the text does not land on it.
    m_cancel->setFocusPolicy(Qt::ClickFocus);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty("tag", 1001);
    m_ok->setFont(f);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings());
    // The flag must be set before close(), which runs closeEvent() at once. Otherwise the text
    // would be kept a second time.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        keep();
        m_closedByButton = true;
        close();
    });
    // Here the flag marks the choice as made, so closeEvent() does not treat Cancel as a close
    // from outside.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        restore();
        m_closedByButton = true;
        close();
    });
    resize(630, 433);
}

void NotesWindow::keep()
{
    m_notes = m_text->toPlainText();
}

// The box is reset along with the string, so the two agree after Cancel.
void NotesWindow::restore()
{
    m_notes = m_old;
    m_text->setPlainText(m_old);
}

// Keys arrive here when the focused child does not use them itself. The shortcuts click the real
// buttons, so they take the same path as the mouse, flag included.
void NotesWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_O)
            return m_ok->click();
        if (event->key() == Qt::Key_N)
            return m_cancel->click();
    }
    if (event->key() == Qt::Key_Escape)
        return m_cancel->click();
    QWidget::keyPressEvent(event);
}

void NotesWindow::closeEvent(QCloseEvent *event)
{
    // Closed from outside (a section menu, Save, the end of the program): keep what was typed.
    if (!m_closedByButton)
        keep();
    // Any later close event finds the flag set and leaves the caller's string alone.
    m_closedByButton = true;
    QWidget::closeEvent(event);
}

} // namespace ostrel::ui
