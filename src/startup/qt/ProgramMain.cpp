// Process entry of the desktop program: start-up loader, start warning, main
// window, message loop.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "startup/Initialize.h"
#include "startup/ProgramArgs.h"
#include "ui/MainForm.h"
#include "ui/QtMessageSink.h"
#include "ui/StartWarningDialog.h"

int main(int argc, char** argv) {
    // The command line is read before Qt starts, so that --help and
    // --version work without a display.
    const kv::DesktopArgs args = kv::ParseDesktopArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!args.Error.empty()) {
        std::fprintf(stderr, "korvanel: %s\n%s", args.Error.c_str(), kv::DesktopUsage().c_str());
        return kv::ExitUsage;
    }
    if (args.Help) {
        std::fputs(kv::DesktopUsage().c_str(), stdout);
        return kv::ExitOk;
    }
    if (args.Version) {
        std::fputs(kv::VersionText("korvanel").c_str(), stdout);
        return kv::ExitOk;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("KORVANEL");
    // --data DIR names the folder that holds Project/, Save/, Approved/,
    // Image/; by default the executable's own folder.
    const std::string dataDir =
        args.DataDir.empty() ? QCoreApplication::applicationDirPath().toStdString() : args.DataDir;

    auto state = std::make_unique<kv::KvState>();
    kvui::QtMessageSink messages;
    state->SetMessages(&messages);
    try {
        kv::InitShipData(*state, dataDir);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "KORVANEL", QString::fromStdString(e.what()));
        return 1;
    }

    {
        kvui::TdlgStartWarning warning(*state);
        if (warning.exec() != QDialog::Accepted) return 0;
    }

    kvui::TfrmMain main(*state);
    messages.setParent(&main);
    main.show();
    return app.exec();
}
