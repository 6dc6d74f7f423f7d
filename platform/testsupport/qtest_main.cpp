// The main() of a window test program: one application, then every registered test class.
#include "platform/testsupport/qtest_main.h"

#include <QApplication>
#include <QMetaMethod>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace testsupport
{
namespace
{

struct RegisteredTest {
    const char *name;
    const QMetaObject *metaObject;
    QtTestInitMain initMain;
    QtTestRun run;
};

// A function-local list: registrations run during static initialisation, in any order.
std::vector<RegisteredTest> &registeredTests()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}

// Qt Test's own list stops the program after the first class: this one lists them all, each
// function as "Class::function()". Test functions are the private slots without arguments, but
// for the set-up and clean-up slots and the data functions.
void printTestFunctions(const std::vector<RegisteredTest> &tests)
{
    const std::set<QByteArray> housekeeping{"initTestCase", "cleanupTestCase", "init", "cleanup"};
    for (const auto &test : tests) {
        const QMetaObject *meta = test.metaObject;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            const QByteArray name = method.name();
            if (method.methodType() != QMetaMethod::Slot ||
                method.access() != QMetaMethod::Private || method.parameterCount() != 0 ||
                name.endsWith("_data") || housekeeping.count(name))
                continue;
            std::printf("%s::%s()\n", test.name, name.constData());
        }
    }
}

} // namespace

bool registerQtTest(const char *className, const QMetaObject *metaObject, QtTestInitMain initMain,
                    QtTestRun run)
{
    registeredTests().push_back({className, metaObject, initMain, run});
    return true;
}

} // namespace testsupport

int main(int argc, char *argv[])
{
    auto &tests = testsupport::registeredTests();
    std::sort(tests.begin(), tests.end(),
              [](const auto &a, const auto &b) { return std::strcmp(a.name, b.name) < 0; });
    if (argc == 2 && std::strcmp(argv[1], "-functions") == 0) {
        printTestFunctions(tests);
        return 0;
    }
    for (const auto &test : tests)
        test.initMain();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc > 1) {
        const auto chosen = std::find_if(tests.begin(), tests.end(), [&](const auto &test) {
            return std::strcmp(test.name, argv[1]) == 0;
        });
        if (chosen != tests.end()) {
            argv[1] = argv[0];
            return chosen->run(argc - 1, argv + 1);
        }
    }
    // Qt Test counts the failed functions of one class; the program fails when any class did.
    int failed = 0;
    for (const auto &test : tests)
        failed += test.run(argc, argv);
    return std::min(failed, 127);
}
