// The editor's window driven as a user drives it, on a temporary copy of the demo suite.
#include "observed_data_editor/core/atfile.h"
#include "observed_data_editor/ui/column_dialogs.h"
#include "observed_data_editor/ui/header_dialogs.h"
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/section_grid.h"

#include "platform/settings_store.h"
#include "temp_suite.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace fentro;
using fentro::ui::MainWindow;

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the window's questions in turn (Yes when none is left) and keeps every text.
struct Answers {
    QStringList seen;
    QList<int> replies;
    void attach(MainWindow &w)
    {
        w.messageHook = [this](toolcommon::MessageKind, const QString &text, int) {
            seen << text;
            return replies.isEmpty() ? toolcommon::MessageResultYes : replies.takeFirst();
        };
    }
};

constexpr int No = 7;
constexpr int Cancel = 2;

QStringList columnNames(MainWindow &w, int page)
{
    QStringList names;
    auto *model = w.grid(page)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        names << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return names;
}

} // namespace

class FentroWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<QTemporaryDir> m_program;

    std::unique_ptr<MainWindow> window(platform::SettingsStore &store, Answers &answers)
    {
        auto w = std::make_unique<MainWindow>(store, m_program->path());
        answers.attach(*w);
        return w;
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>();
        m_program = std::make_unique<QTemporaryDir>();
        platform::SettingsStore store;
        for (const char *crop : {"Maize", "Soybean"})
            store.writeInteger(QString::fromLatin1(crop), QStringLiteral("State"), 0);
        // Wheat is switched off; Rice has no State and is not offered either.
        store.writeInteger(QStringLiteral("Wheat"), QStringLiteral("State"), 1);
        store.sync();
    }

    void cleanup()
    {
        m_program.reset();
        m_suite.reset();
    }

    void commandLineOpensTheAFileNamedAndSavesItBack()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        QCOMPARE(w->windowTitle(), QStringLiteral("Fentro - ") + path);
        QCOMPARE(w->document().kind, document::Kind::A);
        QCOMPARE(w->headerProperties().cropName(), QStringLiteral("Maize"));
        QCOMPARE(w->cropList().size(), size_t(2));
        QCOMPARE(columnNames(*w, 1),
                 (QStringList{"TRNO", "ADAT", "MDAT", "HWAM", "CWAM", "LAIX", "HIAM"}));
        QCOMPARE(w->grid(1)->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Yield at maturity kg/ha"));
        QVERIFY(w->headerBox()->text().startsWith(
            QStringLiteral("*EXP. DATA (A): DEMO2601MZ NITROGEN X IRRIGATION, DEMO VALLEY")));
        QVERIFY(answers.seen.isEmpty());

        // An edit, then Save: the question names the file; Yes writes it.
        auto *model = w->grid(1)->model();
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        w->clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        QVERIFY(w->save());
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("Overwrite file ") + path + QStringLiteral("?"));
        const QByteArray first = readAll(path);
        QVERIFY(first.contains("     1 26197 26243  3200  7900   2.4   .40\r\n"));
        QVERIFY(first.contains("! Demo observations written for the suite; not field "
                               "measurements.\r\n"));

        // Opened again and saved again: the same bytes.
        auto again = window(store, answers);
        again->start({path});
        again->clock = w->clock;
        QVERIFY(again->save());
        QCOMPARE(readAll(path), first);
        answers.replies = {No};
        w->close();
        answers.replies = {No};
        again->close();
    }

    void theTFileOpensInModeT()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        QCOMPARE(w->document().kind, document::Kind::T);
        QCOMPARE(columnNames(*w, 1), (QStringList{"TRNO", "DATE", "LAID", "CWAD", "GWAD"}));
        QCOMPARE(w->variableList().entries[1].code, QStringLiteral("DATE"));
        QVERIFY(w->modeButton()->toolTip().startsWith(QStringLiteral("T file (Time Series)")));
        w->toggleMode();
        QCOMPARE(w->document().kind, document::Kind::A);
        QVERIFY(w->modeButton()->toolTip().startsWith(QStringLiteral("A file (Summary)")));
        QCOMPARE(w->variableList().entries[1].code, QStringLiteral("TNAM"));
        answers.replies = {No};
        w->close();
    }

    void headerPropertiesNameTheFile()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        w->execDialog = [](QDialog &d) {
            auto &h = static_cast<ui::HeaderPropertiesDialog &>(d);
            h.setExperiment(QStringLiteral("ABCD0101"));
            h.selectCropCode(QStringLiteral("SB"));
            h.setDescription(QString());
            h.tFileButton->setChecked(true);
            return int(QDialog::Accepted);
        };
        QVERIFY(w->editHeader());
        const QString expected = m_suite->file(QStringLiteral("Maize/ABCD0101.SBT"));
        QCOMPARE(w->document().currentFile, expected);
        QCOMPARE(w->windowTitle(), QStringLiteral("Fentro - ") + expected);
        QCOMPARE(w->headerBox()->text(),
                 QStringLiteral("*EXP. DATA (T): ABCD0101SB My Soybean experiment time course "
                                "(T) data") +
                     QString(18, QLatin1Char(' ')));
        // Save: the file does not exist yet, so Save As asks where.
        QString offered;
        w->chooseSaveFile = [&](const QString &, const QString &start, const QString &filter,
                                QString *selected) {
            offered = start + QLatin1Char('|') + filter + QLatin1Char('|') + *selected;
            return expected;
        };
        QVERIFY(w->save());
        QVERIFY(offered.contains(QStringLiteral("SBT files (*.SBT)|SBT files (*.SBT)")));
        QVERIFY(readAll(expected).startsWith("*EXP. DATA (T): ABCD0101SB My Soybean"));
        answers.replies = {No};
        w->close();
    }

    void closingAsksAndCanBeCancelled()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({});
        w->show();
        // Empty grids: nothing is asked.
        QVERIFY(w->close());
        QVERIFY(answers.seen.isEmpty());

        auto edited = window(store, answers);
        edited->start({});
        edited->show();
        auto *model = edited->grid(2)->model();
        model->setData(model->index(1, 1), QStringLiteral("5"), Qt::EditRole);
        answers.replies = {Cancel};
        QVERIFY(!edited->close());
        QCOMPARE(answers.seen.last(), QStringLiteral("Save current file before exiting?"));
        // Yes, then the save dialog cancelled: the window stays.
        answers.replies = {toolcommon::MessageResultYes};
        edited->chooseSaveFile = [](const QString &, const QString &, const QString &, QString *) {
            return QString();
        };
        QVERIFY(!edited->close());
        answers.replies = {No};
        QVERIFY(edited->close());
    }

    void recentFilesSurviveARestartInOrder()
    {
        platform::SettingsStore store;
        Answers answers;
        const QString a = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        const QString t = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        {
            auto w = window(store, answers);
            w->start({});
            w->openNamedFile(a, MainWindow::OpenWay::Recent);
            w->openNamedFile(t, MainWindow::OpenWay::Recent);
            w->openNamedFile(a, MainWindow::OpenWay::Recent);
            answers.replies = {No};
            w->close();
        }
        platform::SettingsStore reopened;
        auto w = window(reopened, answers);
        QCOMPARE(w->recentFiles(), (QStringList{a, t}));
        QCOMPARE(reopened.readInteger(QStringLiteral("Fentro"), QStringLiteral("MRUCount"), 0), 2);
        QCOMPARE(reopened.readInteger(QStringLiteral("Fentro"), QStringLiteral("ProgramStarts"), 0),
                 1);
        answers.replies = {No};
        w->close();
    }

    void screenshot()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"))});
        w->show();
        const QString out = qEnvironmentVariable("FENTRO_SCREENSHOT");
        if (!out.isEmpty())
            w->grab().save(out);
        answers.replies = {No};
        w->close();
    }
};

QTEST_MAIN(FentroWindowTest)
#include "fentro_uitest.moc"
