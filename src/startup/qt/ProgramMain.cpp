// Process entry of the desktop program: start-up loader, start warning, main
// window, message loop; or, with --screenshot, the window drawn into a
// picture without any question asked.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "containers/ContainerPositions.h"
#include "startup/Initialize.h"
#include "startup/ProgramArgs.h"
#include "ui/MainWindow.h"
#include "ui/QtMessageSink.h"
#include "ui/ShipViews.h"
#include "ui/StartWarningDialog.h"

namespace {

// Messages of a run without a user: printed; questions get the cautious answer.
class PrintingSink : public kv::MessageSink {
public:
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "korvanel: %s\n", text.c_str());
        ++count;
    }
    kv::MsgAnswer Ask(const std::string& text, kv::MsgButtons) override {
        std::fprintf(stderr, "korvanel: %s (answered Cancel)\n", text.c_str());
        return kv::MsgAnswer::Cancel;
    }
    int count = 0;
};

int Screenshot(kv::KvState& state, const kv::DesktopArgs& args) {
    PrintingSink sink;
    state.SetMessages(&sink);
    kvui::TfrmMain main(state);
    if (!args.ConditionFile.empty() && !main.OpenConditionFile(args.ConditionFile)) {
        std::fprintf(stderr, "korvanel: cannot open %s\n", args.ConditionFile.c_str());
        return kv::ExitFailure;
    }
    main.resize(args.Width, args.Height);
    if (!args.Bay.empty()) {
        const int bay = kv::FindBay(state.ContInfo, args.Bay);
        if (bay < 0) {
            std::fprintf(stderr, "korvanel: no bay %s in the stowage geometry\n", args.Bay.c_str());
            return kv::ExitFailure;
        }
        main.Views()->ChooseBay(bay);
    }
    main.ShowPage(args.Page);
    main.show();
    QApplication::processEvents();
    main.ShowPage(args.Page);  // laid out at its size: the grids fit their columns
    QApplication::processEvents();
    if (args.Page == "bay") {
        main.Views()->FitBay();
        QApplication::processEvents();
    }
    if (!main.grab().save(QString::fromStdString(args.Screenshot), "PNG")) {
        std::fprintf(stderr, "korvanel: cannot write %s\n", args.Screenshot.c_str());
        return kv::ExitFailure;
    }
    state.SetMessages(nullptr);
    return kv::ExitOk;
}

}  // namespace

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
        if (!args.Screenshot.empty()) {
            std::fprintf(stderr, "korvanel: %s\n", e.what());
            return kv::ExitFailure;
        }
        QMessageBox::critical(nullptr, "KORVANEL", QString::fromStdString(e.what()));
        return kv::ExitFailure;
    }
    if (!args.Screenshot.empty()) return Screenshot(*state, args);

    {
        kvui::TdlgStartWarning warning(*state);
        if (warning.exec() != QDialog::Accepted) return kv::ExitOk;
    }

    kvui::TfrmMain main(*state);
    messages.setParent(&main);
    main.show();
    if (!args.ConditionFile.empty()) main.OpenConditionFile(args.ConditionFile);
    return app.exec();
}
