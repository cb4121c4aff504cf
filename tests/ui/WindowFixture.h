// The main window of a UI test on its own copy of the sample ship's data set,
// with the helpers the window tests share. A Qt Test class inherits it
// (`class X : public QObject, protected kvtest::WindowFixture`), opens the
// window in its init() and closes it in its cleanup().
#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/Messages.h"
#include "model/kvGlobal.h"
#include "ui/MainWindow.h"

namespace kvtest {

struct WindowFixture {
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<kv::KvState> state_;
    kv::RecordingSink sink_;
    std::unique_ptr<kvui::TfrmMain> window_;

    ~WindowFixture();

    // A fresh copy of the data set, the ship read from it (its messages to
    // sink_, which is then emptied), and the window on it, shown at that size.
    void OpenWindow(int width, int height);
    // The window, the ship and the copy gone, in that order.
    void CloseWindow();

    // A path inside the copy of the data set.
    std::string Data(const std::string& rel) const;
    // Command-line arguments run against the copy.
    std::string Cli(const std::string& args) const;
    // The command line's JSON answer ("--json" added where missing); a
    // failed run is warned about and gives a discarded value.
    nlohmann::json CliJson(const std::string& args) const;
    double CliDisplacement(const std::string& file) const;
    // The window's file dialogs answer with this file.
    void Choose(const std::string& file);
    // The window's modal dialogs are worked by the test instead of run:
    // each goes to the entry of work_ under its object name (none: left as
    // it is), is hidden and gives its result; opened_ lists them in order.
    // Both start empty.
    void WorkDialogs();
    std::map<QString, std::function<void(QDialog&)>> work_;
    std::vector<QString> opened_;

    // Runs a command of the window that shows a modal dialog; `act` gets the
    // dialog while it is shown and may accept it; a dialog left open is
    // cancelled. True when the command ran and a dialog was shown. With
    // KORVANEL_DIALOG_SHOTS set, each dialog is also drawn into that folder.
    bool RunDialog(const std::string& id, const std::function<void(QDialog*)>& act);
};

}  // namespace kvtest
