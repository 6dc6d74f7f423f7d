#include "weather_manager/ui/outside_tools.h"

#include "platform/process.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/core/weather_tables.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/window_host.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace skyrel
{

DatabaseUtilitiesDialog::DatabaseUtilitiesDialog(Actions actions, toolcommon::Desktop &desktop,
                                                 QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_actions(std::move(actions)), m_label(new QLabel),
      m_importExport(new QPushButton(QStringLiteral("Import/Export"))),
      m_edit(new QPushButton(QStringLiteral("Edit Database")))
{
    setWindowTitle(QStringLiteral("Skyrel Database Utilities"));
    m_label->setText(QStringLiteral("Database : ") + QFileInfo(m_actions.databaseFile).fileName());
    m_label->setToolTip(m_actions.databaseFile);
    auto *create = new QPushButton(QStringLiteral("Create New Database"));
    auto *select = new QPushButton(QStringLiteral("Select Active Database"));
    // The outside programs are offered only when they are there.
    m_importExport->setEnabled(QFileInfo(m_actions.importExportProgram).isExecutable());
    m_edit->setEnabled(QFileInfo(m_actions.databaseManagerProgram).isExecutable() &&
                       QFileInfo::exists(m_actions.databaseFile));
    connect(m_importExport, &QPushButton::clicked, this,
            [this] { startProgram(m_actions.importExportProgram); });
    connect(m_edit, &QPushButton::clicked, this,
            [this] { startProgram(m_actions.databaseManagerProgram); });
    connect(create, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.saveFileName(
            this, QStringLiteral("Save file"), QFileInfo(m_actions.databaseFile).absolutePath(),
            QStringLiteral("Database files (*.db)"));
        if (!path.isEmpty())
            createDatabase(path);
    });
    connect(select, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.openFileName(
            this, QStringLiteral("Open file"), QFileInfo(m_actions.databaseFile).absolutePath(),
            QStringLiteral("Database Files (*.db)"));
        if (!path.isEmpty())
            selectDatabase(path);
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    for (QPushButton *b : {m_importExport, m_edit, create, select})
        layout->addWidget(b);
    layout->addWidget(buttons);
}

DatabaseUtilitiesDialog::~DatabaseUtilitiesDialog()
{
    if (m_closedByManager && m_actions.reopenDatabase)
        m_actions.reopenDatabase();
}

void DatabaseUtilitiesDialog::startProgram(const QString &program)
{
    if (m_actions.closeDatabase)
        m_actions.closeDatabase();
    m_closedByManager = true;
    m_desktop.start(program, {m_actions.databaseFile});
}

bool DatabaseUtilitiesDialog::createDatabase(const QString &path)
{
    weather::StationDatabase db;
    const platform::Status st = db.open(path);
    if (!st) {
        warning(this, st.message + QStringLiteral("\n") + path);
        return false;
    }
    return true;
}

bool DatabaseUtilitiesDialog::selectDatabase(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    m_actions.databaseFile = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (m_actions.selectDatabase)
        m_actions.selectDatabase(m_actions.databaseFile);
    m_label->setText(QStringLiteral("Active Database : ") + m_actions.databaseFile);
    m_label->setToolTip(m_actions.databaseFile);
    return true;
}

ClimateMapWindow::ClimateMapWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Koeppen"));
    setFixedSize(950, 512);
}

void ClimateMapWindow::paintEvent(QPaintEvent *)
{
    // A legend of the classes with the colours that climate maps commonly use for them.
    static const QColor colours[] = {
        QColor(0, 0, 254),    QColor(0, 119, 255),   QColor(70, 169, 250), QColor(254, 0, 0),
        QColor(245, 165, 0),  QColor(255, 220, 100), QColor(200, 255, 80), QColor(255, 255, 0),
        QColor(100, 255, 80), QColor(0, 255, 255),   QColor(0, 126, 125),  QColor(178, 178, 178),
        QColor(102, 102, 102)};
    QPainter p(this);
    p.fillRect(rect(), QColor(235, 242, 250));
    QFont title = font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 10, width(), 40), Qt::AlignCenter,
               QStringLiteral("Climate classes after Köppen"));
    p.setFont(font());
    const QStringList classes = climateClassTexts();
    const int rowHeight = 32, top = 70;
    for (int i = 0; i < classes.size(); ++i) {
        const int column = i / 7, row = i % 7;
        const QRect swatch(40 + column * 450, top + row * (rowHeight + 24), 60, rowHeight);
        p.fillRect(swatch, colours[i]);
        p.drawRect(swatch);
        p.drawText(swatch.adjusted(75, 0, 380, 0), Qt::AlignVCenter | Qt::AlignLeft, classes[i]);
    }
}

} // namespace skyrel
