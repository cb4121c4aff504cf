// The main window driven as the officer drives it, drawn offscreen, on a
// copy of the sample ship's data set.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "base/Messages.h"
#include "startup/Initialize.h"
#include "ui/MainWindow.h"

namespace fs = std::filesystem;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kvtest::TempDir> dir_;
    std::unique_ptr<kv::KvState> state_;
    kv::RecordingSink sink_;
    std::unique_ptr<kvui::TfrmMain> window_;

    std::string Data(const std::string& rel) const { return dir_->path() + "/" + rel; }

private slots:
    void init() {
        dir_ = std::make_unique<kvtest::TempDir>();
        fs::copy(KORVANEL_R549_DATA, dir_->path(), fs::copy_options::recursive);
        state_ = std::make_unique<kv::KvState>();
        state_->SetMessages(&sink_);
        kv::InitShipData(*state_, dir_->path());
        sink_ = kv::RecordingSink();
        window_ = std::make_unique<kvui::TfrmMain>(*state_);
        window_->resize(1280, 800);
        window_->show();
    }
    void cleanup() {
        window_.reset();
        state_.reset();
        dir_.reset();
    }

    void closeKeepsTheWindowOpenUnlessSavedOrLeftAndConfirmed() {
        QVERIFY(window_->OpenConditionFile(Data("Save/FULL CONTAINERS.LCF")));
        QCOMPARE(window_->windowTitle(), QString("KORVANEL - [FULL CONTAINERS.LCF]"));
        // A real change of the condition: the voyage condition.
        QVERIFY(window_->RunCommand("OptionHarbour"));
        QVERIFY(state_->ConditionModified);
        QVERIFY(window_->windowTitle().endsWith("*"));

        // The condition's file has gone; Yes to save, then the save dialog is
        // cancelled, or the file chosen cannot be written.
        fs::remove(Data("Save/FULL CONTAINERS.LCF"));
        const std::string config = Data("Project/config.cfg");
        fs::remove(config);
        std::vector<std::optional<std::string>> choices = {std::nullopt, Data("gone/FULL CONTAINERS.LCF")};
        window_->SetFileChooser([&choices](const kv::FileDialogSpec&) {
            std::optional<std::string> c = choices.front();
            choices.erase(choices.begin());
            return c;
        });
        for (int attempt = 0; attempt < 2; ++attempt) {
            sink_.answers = {kv::MsgAnswer::Yes};
            QVERIFY(!window_->close());
            QVERIFY(window_->isVisible());
            QVERIFY(state_->ConditionModified);
        }
        QCOMPARE(sink_.messages.size(), size_t(1));   // the failed save was reported
        QCOMPARE(sink_.questions.size(), size_t(2));  // no exit question after either

        // Cancel at the save question; then No to saving and Cancel to exiting.
        for (auto answers : {std::vector{kv::MsgAnswer::Cancel}, std::vector{kv::MsgAnswer::No, kv::MsgAnswer::Cancel}}) {
            sink_.answers = answers;
            QVERIFY(!window_->close());
            QVERIFY(window_->isVisible());
        }
        QVERIFY(!fs::exists(config));
        QCOMPARE(sink_.questions.back(), std::string("Do you want to exit?"));

        // Saved where the folder exists, then OK: the window closes and the
        // settings are written.
        choices = {Data("Save/SAVED.LCF")};
        sink_.answers = {kv::MsgAnswer::Yes, kv::MsgAnswer::Ok};
        QVERIFY(window_->close());
        QVERIFY(!state_->ConditionModified);
        QVERIFY(fs::exists(Data("Save/SAVED.LCF")));
        QVERIFY(fs::exists(config));
        QCOMPARE(fs::file_size(config), std::uintmax_t(1264));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
