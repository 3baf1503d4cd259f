// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "application.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// QTEST_MAIN with the application set up as main() does it, in Qt's test folders.
#define JUNBAN_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        QApplication app(argc, argv);                                                              \
        setUpApplication();                                                                        \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
