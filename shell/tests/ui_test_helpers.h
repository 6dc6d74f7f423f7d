#pragma once
// What the shell's window tests share: a launcher that records instead of starting, fixture
// files, and the main window opened on a temporary suite.
#include "shell/tests/test_helpers.h"
#include "shell/ui/launcher.h"
#include "shell/ui/main_window.h"

#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

namespace shelltest
{

// Records every start, open and link and starts nothing, so no test reaches the desktop.
// Tests set what the desktop would answer: whether a document has an application, and
// whether a program is running.
class RecordingLauncher : public shell::Launcher
{
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> starts;
    QStringList opened;
    QList<QUrl> links;
    bool opens = true;     // whether the desktop has an application for what is opened
    bool linksOpen = true; // whether the desktop has a browser and a mail program
    bool running = false;  // what isRunning answers
    QStringList askedRunning;

    platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                 const QString &folder) override
    {
        starts.append({program, arguments, folder});
        platform::LaunchResult result;
        result.started = true;
        return result;
    }
    // An opener (the text editor) is recorded as a start; openerSucceeds is what it reports.
    bool openerSucceeds = true;
    platform::LaunchResult startOpener(const QString &program, const QStringList &arguments,
                                       const QString &folder) override
    {
        platform::LaunchResult result = RecordingLauncher::start(program, arguments, folder);
        result.started = openerSucceeds;
        return result;
    }
    // The model is recorded as a start and ends at once with modelExitCode; with holdModel
    // it runs until the test calls finishModel.
    bool holdModel = false;
    int modelExitCode = 0;
    std::function<void(int)> modelFinished;
    platform::LaunchResult startModel(const QString &program, const QStringList &arguments,
                                      const QString &folder,
                                      std::function<void(int)> finished) override
    {
        const platform::LaunchResult result = RecordingLauncher::start(program, arguments, folder);
        modelFinished = std::move(finished);
        if (!holdModel)
            finishModel(modelExitCode);
        return result;
    }
    void finishModel(int exitCode)
    {
        if (auto done = std::exchange(modelFinished, {}))
            done(exitCode);
    }
    bool openDocument(const QString &path) override
    {
        opened.append(path);
        return opens;
    }
    bool openLink(const QUrl &link) override
    {
        links.append(link);
        return linksOpen;
    }
    bool isRunning(const QString &name) override
    {
        askedRunning << name;
        return running;
    }
};

// Writes a fixture file, its folder made first; the running test fails when it cannot.
inline void writeFixture(const QString &path, const QByteArray &bytes = "x",
                         bool executable = false)
{
    QVERIFY2(writeFile(path, bytes), qPrintable(path));
    if (executable) {
        QFile file(path);
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
}

// The main window's options for a suite that is also its program folder.
inline shell::MainFormOptions suiteOptions(const QString &suite, shell::Launcher *launcher,
                                           shell::Edition edition = shell::Edition::First)
{
    shell::MainFormOptions options;
    options.programFolder = suite;
    options.suiteFolder = suite;
    options.launcher = launcher;
    options.edition = edition;
    return options;
}

// Opens the main window on a suite and waits until it is on screen. A valid size is set
// before the window shows.
inline void openMainForm(std::unique_ptr<shell::MainWindow> &form, const QString &suite,
                         shell::Launcher *launcher, const QSize &size = {},
                         shell::Edition edition = shell::Edition::First)
{
    form = std::make_unique<shell::MainWindow>(suiteOptions(suite, launcher, edition));
    if (size.isValid())
        form->resize(size);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

} // namespace shelltest
