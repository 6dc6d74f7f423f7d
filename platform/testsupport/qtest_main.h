#pragma once
// Several Qt Test classes in one test program. A window test file ends with
// KAVEL_QTEST_MAIN(TestClass) where a lone program would end with QTEST_MAIN(TestClass); the
// program's shared main() (qtest_main.cpp) makes the application once and runs every class
// registered in it, in the order of their names. "program TestClass [Qt Test arguments]" runs
// one class alone, for example one of its test functions; "program -functions" lists the test
// functions of every class.
#include <QTest>

namespace testsupport
{

using QtTestInitMain = void (*)();
using QtTestRun = int (*)(int argc, char **argv);

// Called by KAVEL_QTEST_MAIN before main() starts.
bool registerQtTest(const char *className, const QMetaObject *metaObject, QtTestInitMain initMain,
                    QtTestRun run);

} // namespace testsupport

#define KAVEL_QTEST_MAIN(TestObject)                                                               \
    namespace                                                                                      \
    {                                                                                              \
    [[maybe_unused]] const bool kavelQtTestRegistered_##TestObject =                               \
        ::testsupport::registerQtTest(                                                             \
            #TestObject, &TestObject::staticMetaObject,                                            \
            [] { QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); },             \
            [](int argc, char **argv) {                                                            \
                TestObject tc;                                                                     \
                QTEST_SET_MAIN_SOURCE_PATH                                                         \
                return QTest::qExec(&tc, argc, argv);                                              \
            });                                                                                    \
    }
