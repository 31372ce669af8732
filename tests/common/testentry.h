#pragma once

// The tst_*.cpp files of a test folder are built into one program that runs the test its first
// argument names (tests/CMakeLists.txt; ctest gives each test its name). This header, read before
// each test file of such a program, makes QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN
// register the file's test instead of defining main(); the body of the test's main function is
// Qt Test's own, so that the test starts exactly as a program of its own does.

#include <QTest>

namespace ChoralinkTestEntry {

using Main = int (*)(int argc, char* argv[]);

// Registers the test of the source file `file` (its name without folder and extension).
bool add(const char* file, Main main);

} // namespace ChoralinkTestEntry

#ifndef QTEST_MAIN_WRAPPER
#error "QTest no longer defines QTEST_MAIN_WRAPPER, which tests/common/testentry.h replaces"
#endif
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    static int choralinkTestMain(int argc, char* argv[]) {                                         \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool choralinkTestAdded =                                        \
        ChoralinkTestEntry::add(__FILE__, choralinkTestMain);
