/*
 * Gives each window test a temporary copy of the sample data set, the ship read from it and a main
 * window on that ship, then tears them down. The command-line helpers run against the same copy.
 * The dialog helpers replace or intercept the window's file and modal dialogs so a test can drive
 * them. OpenWindow must run before any other helper, since they all dereference dir_ or window_.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QTimer>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "startup/Initialize.h"
#include "ui/DialogCommands.h"

namespace fs = std::filesystem;

namespace kvtest {

WindowFixture::~WindowFixture() { CloseWindow(); }

void WindowFixture::OpenWindow(int width, int height) {
    dir_ = std::make_unique<TempDir>();
    fs::copy(KORVANEL_R549_DATA, dir_->path(), fs::copy_options::recursive);
    state_ = std::make_unique<kv::KvState>();
    state_->SetMessages(&sink_);
    kv::InitShipData(*state_, dir_->path());
    // Emptied only after InitShipData, so the ship's loading messages are dropped; the state still
    // points at this same member.
    sink_ = kv::RecordingSink();
    window_ = std::make_unique<kvui::TfrmMain>(*state_);
    window_->resize(width, height);
    window_->show();
}

void WindowFixture::CloseWindow() {
    // The window was built on *state_, so it must go before the state; resetting null pointers
    // makes a repeated call harmless.
    window_.reset();
    state_.reset();
    dir_.reset();
}

std::string WindowFixture::Data(const std::string& rel) const { return dir_->path() + "/" + rel; }

std::string WindowFixture::Cli(const std::string& args) const {
    return "--data " + Quoted(dir_->path()) + " " + args;
}

nlohmann::json WindowFixture::CliJson(const std::string& args) const {
    // "calc f" becomes "calc f --json"; "calc --json f" is left unchanged.
    const std::string full = args.find("--json") == std::string::npos ? args + " --json" : args;
    const CliResult r = RunCli(Cli(full));
    if (r.exitCode != 0 && r.exitCode != 3) qWarning("%s: %s", full.c_str(), r.err.c_str());
    // Parsing without exceptions turns unreadable output into a discarded value instead of
    // throwing.
    return nlohmann::json::parse(r.out, nullptr, false);
}

double WindowFixture::CliDisplacement(const std::string& file) const {
    return CliJson("calc " + Quoted(file))["Displacement"].get<double>();
}

void WindowFixture::Choose(const std::string& file) {
    window_->SetFileChooser([file](const kv::FileDialogSpec&) { return std::optional<std::string>(file); });
}

void WindowFixture::WorkDialogs() {
    work_.clear();
    opened_.clear();
    window_->SetDialogRunner([this](QDialog& d) {
        opened_.push_back(d.objectName());
        auto it = work_.find(d.objectName());
        if (it != work_.end()) it->second(d);
        d.hide();
        return d.result();
    });
}

bool WindowFixture::RunDialog(const std::string& id, const std::function<void(QDialog*)>& act) {
    bool shown = false;
    // A zero-delay timer fires inside the modal loop that RunCommand enters; if no dialog is
    // found, shown stays false.
    QTimer::singleShot(0, [&] {
        QDialog* d = window_->Dialogs()->Current();
        if (!d) d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        shown = true;
        if (const char* shots = std::getenv("KORVANEL_DIALOG_SHOTS")) {
            QCoreApplication::processEvents();
            d->grab().save(QString("%1/%2.png").arg(shots, QString::fromStdString(id)));
        }
        act(d);
        // Closing the dialog ends its modal loop so RunCommand can return.
        if (d->isVisible()) d->reject();
    });
    const bool ran = window_->RunCommand(id);
    return ran && shown;
}

}  // namespace kvtest
