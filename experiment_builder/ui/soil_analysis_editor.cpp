#include "soil_analysis_editor.h"

#include "editor_parts.h"
#include "main_window.h"
#include "message_windows.h"
#include "strings.h"

#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/soil_analysis.h"
#include "experiment_builder/core/lookups/dates.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "message_box.h"
#include "tool_common/firstfamily/box_validator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

namespace
{

constexpr const char *kLayerCaptions[] = {"Depth, base of layer, cm",
                                          "Bulk density, moist, g cm-3",
                                          "Organic carbon, %",
                                          "Total nitrogen, %",
                                          "pH in water",
                                          "pH in buffer",
                                          "Phosphorus, extractable, mg kg-1",
                                          "Potassium, exchange- able, cmol kg-1",
                                          "Stable Organic Carbon, %"};

} // namespace

SoilAnalysisEditor::SoilAnalysisEditor(MainWindow &main, QWidget *parent)
    : QWidget(parent), m_main(main),
      m_backup(main.workbench().database(),
               {{QStringLiteral("SoilAnalysis"), QStringLiteral("BackUp")},
                {QStringLiteral("SoilLayers"), QStringLiteral("BackUp_Applications")}},
               QStringLiteral("LNSA")),
      m_pattern(lookups::savedShortDate())
{
    setObjectName(QStringLiteral("soilAnalysisEditor"));
    setWindowTitle(QStringLiteral("Soil Analysis-"));
    const QSqlDatabase db = m_main.workbench().database();
    auto *title = sectionTitle(QStringLiteral("Soil Analysis"), 5150, this);
    QPixmap picture(m_main.workbench().paths().programFolder + QStringLiteral("/SoilAnal1.jpg"));

    m_levels = makeLevelList(this);
    m_addLevel = tagged(new QPushButton(QStringLiteral("&Add"), this), 5130);
    m_deleteLevel = tagged(new QPushButton(QStringLiteral("&Delete"), this), 5131);
    auto *levelButtons = new QVBoxLayout;
    levelButtons->addWidget(m_addLevel);
    levelButtons->addWidget(m_deleteLevel);
    levelButtons->addStretch();
    auto *top = new QHBoxLayout;
    if (!picture.isNull()) {
        auto *pictureLabel = new QLabel(this);
        pictureLabel->setPixmap(picture.scaledToHeight(140));
        top->addWidget(pictureLabel);
    }
    top->addWidget(m_levels, 1);
    top->addLayout(levelButtons);

    // The current level: methods, date and the years of weather available.
    m_levelLabel = new QLabel(this);
    QFont levelFont = m_levelLabel->font();
    levelFont.setPointSizeF(levelFont.pointSizeF() * 1.5);
    m_levelLabel->setFont(levelFont);
    auto *methods = tagged(new QGroupBox(QStringLiteral("Determination Method"), this), 5151);
    auto methodList = [&db, methods](editors::SoilMethod which) {
        auto *list = new QComboBox(methods);
        list->addItem(QString(), QString());
        for (const auto &[code, description] : editors::soilMethods(db, which))
            list->addItem(description, code);
        return list;
    };
    m_smhb = methodList(editors::SoilMethod::PH);
    m_smpx = methodList(editors::SoilMethod::Phosphorus);
    m_smke = methodList(editors::SoilMethod::Potassium);
    auto *methodForm = new QFormLayout(methods);
    methodForm->addRow(taggedLabel(QStringLiteral("pH"), 5152, methods), m_smhb);
    methodForm->addRow(taggedLabel(QStringLiteral("Phosphorus "), 5153, methods), m_smpx);
    methodForm->addRow(taggedLabel(QStringLiteral("Potassium "), 5154, methods), m_smke);

    m_dateLabel = new QLabel(text(5155, QStringLiteral("Analysis date")) + QStringLiteral(" (") +
                                 m_pattern + QLatin1Char(')'),
                             this);
    m_date = new QLineEdit(this);
    m_date->setMaxLength(dateTextLength(m_pattern));
    m_years = new QListWidget(this);
    m_years->setToolTip(text(5157, QStringLiteral("Available years.  Weather stations are "
                                                  "selected in Fields section.")));
    m_years->setMaximumWidth(90);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(m_levelLabel);
    dateColumn->addWidget(m_dateLabel);
    dateColumn->addWidget(m_date);
    dateColumn->addStretch();
    auto *yearColumn = new QVBoxLayout;
    yearColumn->addWidget(taggedLabel(QStringLiteral("Year"), 5156, this));
    yearColumn->addWidget(m_years);
    auto *middle = new QHBoxLayout;
    middle->addWidget(methods, 1);
    middle->addLayout(dateColumn);
    middle->addLayout(yearColumn);

    auto *layerFrame = tagged(new QGroupBox(QStringLiteral("Soil Analysis Layers"), this), 5158);
    QStringList captions;
    for (const char *c : kLayerCaptions)
        captions << QString::fromLatin1(c);
    m_layers = makeLayerGrid(captions, 5160, layerFrame);
    m_addLayer = tagged(new QPushButton(QStringLiteral("Add &Layer"), layerFrame), 5169);
    m_deleteLayer = tagged(new QPushButton(QStringLiteral("Delete La&yer"), layerFrame), 5170);
    auto *layerButtons = new QVBoxLayout;
    layerButtons->addWidget(m_addLayer);
    layerButtons->addWidget(m_deleteLayer);
    layerButtons->addStretch();
    auto *layerRow = new QHBoxLayout(layerFrame);
    layerRow->addWidget(m_layers, 1);
    layerRow->addLayout(layerButtons);

    m_ok = tagged(new QPushButton(QStringLiteral("&OK"), this), 1001);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(layerFrame, 1);
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings());

    m_validator = new firstfamily::BoxValidator(this);
    m_validator->addCancelButton(m_cancel);
    m_validator->addBox(m_date,
                        [this](const QString &t) { return editors::checkDateBox(t, m_pattern); });
    connect(m_validator, &firstfamily::BoxValidator::refused, this,
            [](QLineEdit *b, const QString &) { b->setStyleSheet(QStringLiteral("color: red")); });
    connect(m_date, &QLineEdit::textEdited, m_date, [this] { m_date->setStyleSheet(QString()); });
    for (auto [list, column] :
         {std::pair{m_smhb, "SMHB"}, std::pair{m_smpx, "SMPX"}, std::pair{m_smke, "SMKE"}}) {
        const QString name = QString::fromLatin1(column);
        QComboBox *box = list;
        connect(box, &QComboBox::activated, this, [this, box, name](int index) {
            if (platform::Status s = editors::setSoilAnalysisValue(
                    m_main.workbench().database(), m_level, name, box->itemData(index).toString());
                !s)
                report(s.message);
        });
    }
    connect(m_addLevel, &QPushButton::clicked, this, &SoilAnalysisEditor::addLevel);
    connect(m_deleteLevel, &QPushButton::clicked, this, &SoilAnalysisEditor::deleteLevel);
    connect(m_addLayer, &QPushButton::clicked, this, &SoilAnalysisEditor::addLayer);
    connect(m_deleteLayer, &QPushButton::clicked, this, &SoilAnalysisEditor::deleteLayer);
    connect(m_ok, &QPushButton::clicked, this, &SoilAnalysisEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &SoilAnalysisEditor::cancel);
    connect(m_levels, &QTableWidget::cellChanged, this, &SoilAnalysisEditor::levelCellChanged);
    connect(m_layers, &QTableWidget::cellChanged, this, &SoilAnalysisEditor::layerCellChanged);
    connect(m_levels, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                if (m_filling || row == previousRow)
                    return;
                // The date typed for the level left goes with it when it is a date.
                storeDate();
                if (const int level = levelOfRow(m_levels, row))
                    showLevel(level);
            });

    m_main.sectionForms().setOpenFlag(Form::frmSoilAnalysis);
    if (platform::Status s = m_backup.create(); !s)
        report(s.message + QStringLiteral(" while keeping a copy of the soil analysis."));
    if (lookups::ReferenceLookups *l = m_main.workbench().lookups())
        lookups::FindFieldDate(db, l->WeatherFolder);
    QSqlQuery years(db);
    if (years.exec(QStringLiteral("SELECT DISTINCT Year FROM FieldYears ORDER BY Year")))
        while (years.next())
            m_years->addItem(years.value(0).toString());
    refillLevels();
    resize(700, 600);
}

void SoilAnalysisEditor::report(const QString &message)
{
    toolcommon::messageBox(this, QMessageBox::Critical, message);
}

QComboBox *SoilAnalysisEditor::methodList(const QString &column) const
{
    if (column == QLatin1String("SMHB"))
        return m_smhb;
    if (column == QLatin1String("SMPX"))
        return m_smpx;
    return column == QLatin1String("SMKE") ? m_smke : nullptr;
}

void SoilAnalysisEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

void SoilAnalysisEditor::selectLayer(int row)
{
    m_layers->setCurrentCell(row, 0);
}

void SoilAnalysisEditor::refillLevels(int select)
{
    m_filling = true;
    QList<QPair<int, QString>> rows;
    for (const editors::SoilAnalysisLevel &l :
         editors::loadSoilAnalysisLevels(m_main.workbench().database()))
        rows.append({l.level, l.name});
    fillLevelList(m_levels, rows);
    m_filling = false;
    if (rows.isEmpty()) {
        m_level = 0;
        return;
    }
    const int row = rowOfLevel(m_levels, select);
    m_filling = true;
    m_levels->setCurrentCell(row < 0 ? 0 : row, 0);
    m_filling = false;
    showLevel(levelOfRow(m_levels, m_levels->currentRow()));
}

void SoilAnalysisEditor::showLevel(int level)
{
    m_level = level;
    const std::optional<editors::SoilAnalysisLevel> values =
        editors::loadSoilAnalysisLevel(m_main.workbench().database(), level);
    m_levelLabel->setText(text(5104, QStringLiteral("Level")) + QLatin1Char(' ') +
                          QString::number(level));
    const QString date = values ? values->date.trimmed() : QString();
    m_date->setText(date.isEmpty() ? QString() : lookups::DisplayDate(date, m_pattern));
    m_date->setStyleSheet(QString());
    showCode(m_smhb, values ? values->smhb.trimmed() : QString());
    showCode(m_smpx, values ? values->smpx.trimmed() : QString());
    showCode(m_smke, values ? values->smke.trimmed() : QString());
    refillLayers();
}

void SoilAnalysisEditor::refillLayers(qint64 selectRowid)
{
    const QList<editors::SoilLayer> layers =
        editors::loadSoilLayers(m_main.workbench().database(), m_level);
    QList<QPair<qint64, QVariantList>> rows;
    for (const auto &layer : layers)
        rows.append({layer.rowid, QVariantList(layer.values.begin(), layer.values.end())});
    fillLayerGrid(m_layers, rows, selectRowid);
    m_deleteLayer->setEnabled(!layers.isEmpty());
}

qint64 SoilAnalysisEditor::currentLayer() const
{
    return currentRowid(m_layers);
}

bool SoilAnalysisEditor::storeDate()
{
    if (!m_level)
        return true;
    const std::optional<QString> value = editors::dateBoxValue(m_date->text(), m_pattern);
    if (!value)
        return false;
    const std::optional<editors::SoilAnalysisLevel> stored =
        editors::loadSoilAnalysisLevel(m_main.workbench().database(), m_level);
    if (stored && stored->date.trimmed() == *value)
        return true; // an unchanged date is not written again
    if (platform::Status s = editors::setSoilAnalysisValue(m_main.workbench().database(), m_level,
                                                           QStringLiteral("SADAT"), *value);
        !s) {
        report(s.message);
        return false;
    }
    return true;
}

void SoilAnalysisEditor::levelCellChanged(int row, int column)
{
    if (m_filling)
        return;
    const int level = levelOfRow(m_levels, row);
    const QString typed = m_levels->item(row, column)->text();
    const QSqlDatabase db = m_main.workbench().database();
    if (column == 0) {
        const platform::Status s = editors::renumberSoilAnalysisLevel(db, level, typed);
        if (!s) {
            report(s.message);
            refillLevels(level);
            return;
        }
        refillLevels(typed.trimmed().toInt());
        return;
    }
    // Descriptions are cut to the 60 characters the file holds.
    if (platform::Status s =
            editors::setSoilAnalysisValue(db, level, QStringLiteral("SANAME"), typed.left(60));
        !s)
        report(s.message);
    refillLevels(level);
}

void SoilAnalysisEditor::layerCellChanged(int row, int column)
{
    QTableWidgetItem *item = m_layers->item(row, column);
    const qint64 rowid = item->data(Qt::UserRole).toLongLong();
    const platform::Status s =
        editors::setSoilLayerValue(m_main.workbench().database(), rowid, column, item->text());
    if (!s)
        report(s.message);
    // The grid shows what the table holds, in depth order.
    refillLayers(rowid);
}

void SoilAnalysisEditor::addLevel()
{
    storeDate();
    int added = 0;
    const platform::Status s =
        editors::addSoilAnalysisLevel(m_main.workbench().database(), m_level, &added);
    if (!s) {
        const bool missing = s.message.startsWith(QLatin1String("Please"));
        toolcommon::messageBox(this, missing ? QMessageBox::Warning : QMessageBox::Critical,
                               s.message);
        return;
    }
    refillLevels(added);
}

void SoilAnalysisEditor::deleteLevel()
{
    const int level = m_level;
    if (!level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    const QSqlDatabase db = m_main.workbench().database();
    const QList<int> users = editors::treatmentsUsingSoilAnalysis(db, level);
    if (!users.isEmpty()) {
        LevelInUseWindow warning(text(5150, QStringLiteral("Soil Analysis")), users, this);
        warning.exec();
        return;
    }
    if (!askDeleteLevel(this, level))
        return;
    if (platform::Status s = editors::deleteSoilAnalysisLevel(db, level); !s) {
        report(s.message + QStringLiteral(" while deleting the soil-analysis level."));
        return;
    }
    const QList<editors::SoilAnalysisLevel> left = editors::loadSoilAnalysisLevels(db);
    if (left.isEmpty()) {
        m_level = 0;
        m_backup.drop();
        m_exitHandled = true;
        close();
        return;
    }
    refillLevels(left.last().level);
}

void SoilAnalysisEditor::addLayer()
{
    const QSqlDatabase db = m_main.workbench().database();
    if (!m_level) {
        addLevel();
        return;
    }
    qint64 added = 0;
    if (platform::Status s = editors::addSoilLayer(db, m_level, currentLayer(), &added); !s) {
        report(s.message);
        return;
    }
    refillLayers(added);
}

void SoilAnalysisEditor::deleteLayer()
{
    const qint64 rowid = currentLayer();
    const QString depth =
        rowid ? m_layers->item(m_layers->currentRow(), 0)->text().trimmed() : QString();
    bool numeric = false;
    depth.toDouble(&numeric);
    if (!rowid || !numeric) {
        report(text(5172, QStringLiteral("Depth is not valid.")));
        return;
    }
    if (m_layers->rowCount() == 1)
        return; // a level keeps at least one layer
    if (toolcommon::messageBox(
            this, QMessageBox::Question,
            text(5171, QStringLiteral("Are you sure you want to delete a layer with depth")) +
                QLatin1Char(' ') + depth + QLatin1Char('?'),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (platform::Status s = editors::deleteSoilLayer(m_main.workbench().database(), rowid); !s) {
        report(s.message + QStringLiteral(" while deleting the layer."));
        return;
    }
    refillLayers();
    if (m_layers->rowCount() > 0)
        m_layers->setCurrentCell(m_layers->rowCount() - 1, 0);
}

void SoilAnalysisEditor::ok()
{
    if (!m_validator->checkAll())
        return;
    if (!storeDate())
        return;
    m_backup.drop();
    m_exitHandled = true;
    close();
}

void SoilAnalysisEditor::cancel()
{
    const bool menuMadeLevel =
        m_main.autoLevelFlags()[static_cast<size_t>(frame::Section::SoilAnalysis)] == -1;
    const QStringList emptyAfter =
        menuMadeLevel ? QStringList{QStringLiteral("SoilLayers"), QStringLiteral("SoilAnalysis")}
                      : QStringList{};
    if (platform::Status s = m_backup.restore(emptyAfter); !s)
        report(s.message + QStringLiteral(" while restoring the soil analysis."));
    m_exitHandled = true;
    close();
}

void SoilAnalysisEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_A:
            return addLevel();
        case Qt::Key_D:
            return deleteLevel();
        case Qt::Key_L:
            return addLayer();
        case Qt::Key_Y:
            return deleteLayer();
        case Qt::Key_N:
            return cancel();
        case Qt::Key_O:
            return ok();
        default:
            break;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        if (askDiscard(this))
            cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return ok();
    QWidget::keyPressEvent(event);
}

void SoilAnalysisEditor::closeEvent(QCloseEvent *event)
{
    const bool showHome = m_exitHandled;
    if (!m_exitHandled) {
        // Closed from outside: the OK steps run; a refused date is lost.
        if (!editors::dateBoxValue(m_date->text(), m_pattern))
            report(QStringLiteral("Invalid date."));
        else
            storeDate();
        m_backup.drop();
    }
    m_main.sectionForms().clearOpenFlag(Form::frmSoilAnalysis);
    QWidget::closeEvent(event);
    if (showHome)
        QMetaObject::invokeMethod(
            &m_main, [main = &m_main] { main->showForm(Form::frmExpidentify); },
            Qt::QueuedConnection);
}

} // namespace ostrel::ui
