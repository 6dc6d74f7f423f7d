#include "calibration/ui/wizard_main.h"

#include "calibration/ui/wizard_window.h"
#include "platform/settings_store.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"
#include "tool_common/ui/splash_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>

namespace calibration::ui
{

namespace
{

toolcommon::SplashScene eveningField()
{
    toolcommon::SplashScene scene;
    scene.size = toolcommon::SplashPictureSize;
    scene.sky = toolcommon::skyOverField(QColor(70, 40, 110), QColor(230, 170, 110), 0.6,
                                         QColor(96, 140, 60), QColor(50, 90, 36));
    return scene;
}

} // namespace

QImage startPagePicture()
{
    toolcommon::SplashScene scene = eveningField();
    scene.scenery = [](QPainter &p) {
        const QSize size = toolcommon::SplashPictureSize;
        const double horizon = size.height() * 0.6;
        // Rows of the field to the horizon.
        p.setPen(QPen(QColor(190, 210, 110, 150), 1.5));
        for (int i = 0; i <= 10; ++i)
            p.drawLine(QPointF(size.width() / 2.0, horizon),
                       QPointF(-60 + i * (size.width() + 120) / 10.0, size.height()));
        // Estimates of one coefficient as bars, and the bell of their spread over them.
        const int bars[] = {6, 14, 30, 52, 70, 74, 58, 36, 18, 8};
        const double left = 94, width = 24, base = horizon - 12;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 110));
        for (int i = 0; i < 10; ++i)
            p.drawRect(QRectF(left + i * width, base - bars[i], width - 3, bars[i]));
        QPainterPath bell;
        for (int x = 0; x <= 240; x += 4) {
            const double z = (x - 126.0) / 44.0;
            const QPointF point(left + x, base - 78 * std::exp(-z * z / 2));
            if (x == 0)
                bell.moveTo(point);
            else
                bell.lineTo(point);
        }
        p.setPen(QPen(QColor(255, 226, 140), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bell);
        // The estimate taken: the bell's top.
        p.setPen(QPen(QColor(255, 255, 255), 1.5, Qt::DashLine));
        p.drawLine(QPointF(left + 126, base), QPointF(left + 126, base - 88));
    };
    return toolcommon::paintSplashPicture(scene);
}

QImage splashPicture(const QString &program)
{
    toolcommon::SplashScene scene = eveningField();
    QFont font(QStringLiteral("Sans"), 30, QFont::Bold);
    QFont subtitle = font;
    subtitle.setPointSize(11);
    subtitle.setBold(false);
    scene.captions = {
        {QRect(0, 40, 429, 60), font, program},
        {QRect(0, 100, 429, 30), subtitle, QStringLiteral("Cultivar coefficient calibration")}};
    return toolcommon::paintSplashPicture(scene);
}

std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(wizard::Tool tool,
                                                            const QStringList &commandLine)
{
    return toolcommon::showProgramSplash(splashPicture(wizard::toolNames(tool).program),
                                         commandLine);
}

int runWizard(int argc, char *argv[], wizard::Tool tool)
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(wizard::toolNames(tool).program);
    // Virmel and Tandor share one lock: they use the same work files.
    if (!program.claim(wizard::wizardLockName(), toolcommon::SecondStart::Refused,
                       [](const QString &) {
                           toolcommon::showInformation(
                               nullptr, QStringLiteral("A calibration wizard (Virmel or Tandor) "
                                                       "is already running."));
                       }))
        return 0;
    std::unique_ptr<toolcommon::SplashWindow> splash =
        showProgramSplash(tool, program.commandLine());
    platform::SettingsStore store;
    wizard::WizardSettings settings;
    wizard::readWizardSettings(tool, settings, store);
    WizardWindow window(tool, settings, store, &program.desktop());
    if (QFileInfo(settings.common.SkinName).isFile())
        window.LoadSkin(settings.common.SkinName);
    splash.reset();
    toolcommon::centreOnScreen(window);
    window.show();
    return QApplication::exec();
}

} // namespace calibration::ui
