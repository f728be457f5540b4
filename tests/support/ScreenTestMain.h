#pragma once

#include <QApplication>
#include <QTest>

// A test main like QTEST_MAIN's, on the offscreen platform with the screens that a configuration
// file in tests/fixtures/screens/ describes (for example a 1024 x 768 screen, or none at all).
#define HLVN_TEST_MAIN_WITH_SCREENS(TestObject, screensFile)                                             \
    int main(int argc, char* argv[])                                                                     \
    {                                                                                                    \
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" HLVN_FIXTURES_DIR "/screens/" screensFile);   \
        QApplication application(argc, argv);                                                            \
        TestObject test;                                                                                 \
        return QTest::qExec(&test, argc, argv);                                                          \
    }
