/*
 * Tests the splash picture from painting to full display. A scene is painted into an image, a
 * reveal map gives each pixel the moment it appears for a numbered style, and ShowSplash() puts
 * the picture in a window unless the program's parameters suppress it. Maps, positions and painted
 * scenes are checked as plain values; the window tests look at the object ShowSplash() returns,
 * which the caller owns.
 */
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/splash_window.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QSet>
#include <QtTest>
#include <memory>

class SplashTest : public QObject
{
    Q_OBJECT
private slots:
    void everyStyleRevealsStepByStep();
    void centredEvenOnANarrowScreen();
    void parametersSuppressTheWindow();
    void shownWithoutParametersAndFullyRevealed();
    void pictureIsSkyThenSceneryThenCaptions();
};

// Reads each map as one byte per pixel, the time at which that pixel appears. Zero would mean
// visible before the start, so all values must lie in 1 to 255. A new style must give a map unlike
// all the others.
void SplashTest::everyStyleRevealsStepByStep()
{
    const QSize size(120, 72);
    QHash<QByteArray, int> seen;
    for (int style = 1; style <= toolcommon::kSplashStyles; ++style) {
        const QImage map = toolcommon::splashRevealMap(style, size);
        QCOMPARE(map.size(), size);
        int early = 0, halfway = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int t = map.constScanLine(y)[x];
                QVERIFY2(t >= 1,
                         qPrintable(QString("style %1 shows a pixel before it starts").arg(style)));
                early += t <= 26 ? 1 : 0;
                halfway += t <= 128 ? 1 : 0;
            }
        const int all = size.width() * size.height();
        // The last style is exempt: it may bring out the whole picture at once, but still has to
        // start at 1 or later and be unique.
        if (style < toolcommon::kSplashStyles) {
            // A transition, not a cut: part of the picture is out halfway, not all of it.
            QVERIFY2(halfway > 0 && halfway < all, qPrintable(QString("style %1").arg(style)));
            QVERIFY2(early < all, qPrintable(QString("style %1").arg(style)));
        }
        // QImage pads its rows to four bytes. A width of 120 needs no padding, so the hash covers
        // just the 120 * 72 = 8640 pixel values; another width could bring padding bytes into it.
        const QByteArray hash = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char *>(map.constBits()), map.sizeInBytes()),
            QCryptographicHash::Md5);
        QVERIFY2(!seen.contains(hash),
                 qPrintable(QString("style %1 repeats style %2").arg(style).arg(seen.value(hash))));
        seen.insert(hash, style);
    }
    // Every style number is its own effect.
    QCOMPARE(seen.size(), toolcommon::kSplashStyles);
}

// Half the difference is the offset: (1024 - 429) / 2 gives 297 and (768 - 258) / 2 gives 255. On
// the narrow screen (400 - 429) / 2 is -14.5, cut towards zero to -14, so the picture overhangs
// both sides instead of being moved to the left edge.
void SplashTest::centredEvenOnANarrowScreen()
{
    QCOMPARE(toolcommon::splashPosition({1024, 768}, {429, 258}), QPoint(297, 255));
    QCOMPARE(toolcommon::splashPosition({400, 300}, {429, 258}), QPoint(-14, 21));
}

// The first string is the program's name and doesn't count as a parameter. A suppressed splash is
// still a window object, only not visible, so callers get something to hold either way.
void SplashTest::parametersSuppressTheWindow()
{
    const QImage picture = toolcommon::shellSplashPicture();
    std::unique_ptr<toolcommon::SplashWindow> one(
        toolcommon::ShowSplash(picture, {"KAVEL45", "anything"}));
    QVERIFY(one);
    QVERIFY(!one->isVisible());
    // A program that skips it only with exactly five parameters shows it with one.
    std::unique_ptr<toolcommon::SplashWindow> five(
        toolcommon::ShowSplash(picture, {"Castiv", "1", "2", "3", "4", "5"}, 5));
    QVERIFY(!five->isVisible());
    std::unique_ptr<toolcommon::SplashWindow> other(
        toolcommon::ShowSplash(picture, {"Castiv", "1"}, 5));
    QVERIFY(other->isVisible());
}

void SplashTest::shownWithoutParametersAndFullyRevealed()
{
    const QImage picture = toolcommon::shellSplashPicture();
    std::unique_ptr<toolcommon::SplashWindow> splash(toolcommon::ShowSplash(picture, {"KAVEL45"}));
    QVERIFY(splash->isVisible());
    QVERIFY(splash->style() >= 1 && splash->style() <= toolcommon::kSplashStyles);
    QCOMPARE(splash->size(), picture.size());
    // Nothing is waited for in between: the reveal has finished by the time ShowSplash() returns.
    QCOMPARE(splash->progress(), 1.0);
    // Comparing images also compares their formats, so both are brought to the same one first.
    QCOMPARE(splash->frame().convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
    if (qEnvironmentVariableIsSet("KAVEL_SCREENSHOTS"))
        splash->frame().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") + "/splash.png");
}

void SplashTest::pictureIsSkyThenSceneryThenCaptions()
{
    toolcommon::SplashScene scene;
    scene.size = QSize(100, 100);
    scene.format = QImage::Format_RGB32;
    // Without smoothing, no edge pixel mixes white and green, and the exact colour counts below
    // work.
    scene.antialiased = false;
    scene.sky = {{0.0, QColor(200, 0, 0)}, {1.0, QColor(0, 0, 200)}};
    const QRect field(10, 60, 80, 30);
    scene.scenery = [field](QPainter &p) { p.fillRect(field, Qt::green); };
    QFont big;
    big.setPixelSize(28);
    big.setBold(true);
    scene.captions = {{field, big, QStringLiteral("WWW")}};
    const QImage picture = toolcommon::paintSplashPicture(scene);
    QCOMPARE(picture.size(), QSize(100, 100));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    // The sky runs linearly from the first stop at the top to the last at the bottom: halfway
    // down (row 50, t = 50.5 / 100) it is about (99, 0, 101).
    auto near = [](QRgb pixel, int r, int g, int b) {
        return std::abs(qRed(pixel) - r) <= 2 && std::abs(qGreen(pixel) - g) <= 2 &&
               std::abs(qBlue(pixel) - b) <= 2;
    };
    // Column 50 is sampled at rows 0, 50 and 99, all outside the field, which covers rows 60 to
    // 89. At row 0, t = 0.5 / 100, so red is 200 * 0.995 = 199 and blue is 1.
    QVERIFY(near(picture.pixel(50, 0), 199, 0, 1));
    QVERIFY(near(picture.pixel(50, 50), 99, 0, 101));
    QVERIFY(near(picture.pixel(50, 99), 1, 0, 199));
    // The scenery covers the sky, the caption the scenery, in white and only in its rectangle.
    int white = 0, green = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel == qRgb(255, 255, 255)) {
                QVERIFY2(field.contains(x, y), qPrintable(QString("white at %1,%2").arg(x).arg(y)));
                ++white;
            }
            green += pixel == qRgb(0, 255, 0) ? 1 : 0;
        }
    QVERIFY(white > 50);
    // The field has 80 * 30 = 2400 pixels; fewer green ones show that the caption covers part of
    // it.
    QVERIFY(green > 0 && green < field.width() * field.height());
}

KAVEL_QTEST_MAIN(SplashTest)
#include "splash_uitest.moc"
