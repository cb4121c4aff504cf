// Runs every registered Qt Test class of ui_tests; fails when one fails.
#include <QApplication>
#include <QtTest>

#include "UiTests.h"

namespace kvtest {

std::vector<UiTestFactory>& UiTestClasses() {
    static std::vector<UiTestFactory> classes;
    return classes;
}

}  // namespace kvtest

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (const kvtest::UiTestFactory& make : kvtest::UiTestClasses()) {
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
