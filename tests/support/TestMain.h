#pragma once

// The tests of one folder share one program: each file registers its test class under the file's name,
// and the program's first argument picks the test to run (ctest passes it); the other arguments go to
// Qt Test. Every test unit sees this header first (the test programs' precompiled header), so Qt Test's
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN register the class, with the application Qt
// Test would make, instead of defining main. A test with a main of its own registers it with
// TARVANEL_TEST_OWN_MAIN. "--part K/N" after the test's name runs the K-th of N shares of its test
// functions (every N-th in declaration order, starting at the K-th), so that ctest can run a long test
// as several entries side by side.

#include <QStringList>
#include <QTest>

namespace TestMain {
using Run = int (*)(int argc, char *argv[]);
// Registers a test under the base name of its source file; returns true, for a namespace-scope constant.
bool add(const char *sourceFile, Run run);
// The arguments that start this program again on the running test, followed by `arguments`.
QStringList fSelfArguments(const QStringList &arguments);
// Runs the test object's functions, or the running part's share of them, as QTest::qExec.
int fExec(QObject *test, int argc, char *argv[]);
} // namespace TestMain

#define TARVANEL_TEST_OWN_MAIN(TestObject, function)                                                         \
    namespace {                                                                                              \
    const bool TestObject##Registered = TestMain::add(__FILE__, function);                                   \
    }

#define TARVANEL_TEST_WRAPPER(TestObject, ...)                                                               \
    namespace {                                                                                              \
    int TestObject##Main(int argc, char *argv[])                                                             \
    {                                                                                                        \
        QTest::Internal::callInitMain<TestObject>();                                                         \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return TestMain::fExec(&tc, argc, argv);                                                             \
    }                                                                                                        \
    }                                                                                                        \
    TARVANEL_TEST_OWN_MAIN(TestObject, TestObject##Main)

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) TARVANEL_TEST_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject) TARVANEL_TEST_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) TARVANEL_TEST_WRAPPER(TestObject)
