// The Qt Test classes of ui_tests, each registered by its file, and run one
// after the other by the one main().
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace kvtest {

using UiTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<UiTestFactory>& UiTestClasses();

template <class T>
struct RegisterUiTest {
    RegisterUiTest() {
        UiTestClasses().push_back([] { return std::make_unique<T>(); });
    }
};

}  // namespace kvtest

#define KV_UI_TEST(Class) static const kvtest::RegisterUiTest<Class> kvRegister##Class;
