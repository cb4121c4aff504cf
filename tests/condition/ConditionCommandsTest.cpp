/*
 * Drives the New, Open, Save and Save As condition commands through a scripted ConditionUi and a
 * RecordingSink, so the test answers every file dialog and every save-changes question. FakeUi
 * hands out queued file choices and counts how often the condition was replaced or saved; the sink
 * supplies answers to prompts and records questions and messages. The tests check when the
 * save-changes prompt appears and what file it names. They also check that a refused, cancelled or
 * failed step leaves the condition and its modified flag as they were, and that Save asks for a
 * name when the current one is not an existing file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ConditionFixture.h"
#include "TestSupport.h"
#include "app/ConditionCommands.h"
#include "app/ConditionFile.h"

using namespace kv;

namespace {

class FakeUi : public ConditionUi {
public:
    // Records each dialog title, then returns the next queued choice. With none left it returns
    // nullopt, which the commands treat as a cancelled dialog.
    std::optional<std::string> ChooseFile(const FileDialogSpec& dialog) override {
        dialogs.push_back(dialog.Title);
        if (choices.empty()) return std::nullopt;
        auto c = choices.front();
        choices.erase(choices.begin());
        return c;
    }
    void ConditionReplaced() override { ++replaced; }
    void ConditionSaved() override { ++saved; }
    std::vector<std::optional<std::string>> choices;  // consumed front first
    std::vector<std::string> dialogs;
    // These count calls to ConditionReplaced and ConditionSaved, so a test can tell whether the
    // condition was swapped or written.
    int replaced = 0, saved = 0;
};

}  // namespace

TEST(ConditionCommands, SaveChangesPromptDecidesWhetherNewGoesOn) {
    kvtest::TempDir dir;
    struct Case {
        const char* name;
        MsgAnswer answer;
        std::optional<std::string> saveAs;  // file chosen in the save dialog
        bool renewed;                       // the condition was replaced
        bool savedFile;
    };
    const std::string target = dir.file("saved.LCF");
    const std::string badTarget = dir.file("missing/saved.LCF");
    // "Yes, save failed" targets a file in a folder that does not exist. The save fails, and New
    // must then stop just as it does for a cancelled dialog.
    const Case cases[] = {
        {"No", MsgAnswer::No, std::nullopt, true, false},
        {"Cancel", MsgAnswer::Cancel, std::nullopt, false, false},
        {"Yes, saved", MsgAnswer::Yes, target, true, true},
        {"Yes, save dialog cancelled", MsgAnswer::Yes, std::nullopt, false, false},
        {"Yes, save failed", MsgAnswer::Yes, badTarget, false, false},
    };
    for (const Case& c : cases) {
        // The target is deleted each round, so FileExists reflects only this case's save.
        std::remove(target.c_str());
        KvState s = kvtest::MakeShipState();
        s.LoadData.VoyageNo.set("V1");
        // A modified condition makes New ask first. Each case queues one answer and one save
        // choice, so it gets exactly one prompt.
        s.ConditionModified = true;
        RecordingSink sink;
        s.SetMessages(&sink);
        sink.answers = {c.answer};
        FakeUi ui;
        ui.choices = {c.saveAs};
        bool done = NewConditionCommand(s, ui);
        ASSERT_EQ(sink.questions.size(), 1u) << c.name;
        // The condition was never saved, so the prompt names Untitled.
        EXPECT_EQ(sink.questions[0], "Save Changes to Untitled?") << c.name;
        EXPECT_EQ(done, c.renewed) << c.name;
        EXPECT_EQ(s.LoadData.VoyageNo.str(), c.renewed ? "" : "V1") << c.name;
        EXPECT_EQ(ui.replaced, c.renewed ? 1 : 0) << c.name;
        EXPECT_EQ(FileExists(target), c.savedFile) << c.name;
        if (c.renewed) {
            EXPECT_EQ(s.ConditionFileName, "Untitled") << c.name;
        }
        if (!c.renewed) {
            EXPECT_TRUE(s.ConditionModified) << c.name;
        }
    }
}

TEST(ConditionCommands, NoPromptForAnUnmodifiedCondition) {
    KvState s = kvtest::MakeShipState();
    // Panels are added so the test can see New clear them. NewCondition on its own keeps the
    // panels, as ConditionFileTest shows, so the clearing comes from the command.
    s.PanelList.resize(3);
    RecordingSink sink;
    s.SetMessages(&sink);
    FakeUi ui;
    EXPECT_TRUE(NewConditionCommand(s, ui));
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_TRUE(s.PanelList.empty());
}

TEST(ConditionCommands, PromptNamesTheFileWithoutFolder) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    // Saving sets ConditionFileName to the full path and clears the modified flag, so the flag is
    // set again to force the prompt.
    SaveConditionFile(s, dir.file("Dep Hamburg.LCF"));
    s.ConditionModified = true;
    RecordingSink sink(MsgAnswer::Cancel);
    s.SetMessages(&sink);
    FakeUi ui;
    // Cancel at the prompt ends Open before any file dialog is shown.
    EXPECT_FALSE(OpenConditionCommand(s, ui));
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0], "Save Changes to Dep Hamburg.LCF?");
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST(ConditionCommands, OpenKeepsTheConditionWhenTheFileIsDamaged) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    s.LoadData.VoyageNo.set("SAVED");
    SaveConditionFile(s, dir.file("good.LCF"));
    auto bytes = kvtest::ReadBytes(dir.file("good.LCF"));
    // Three bytes are cut, which makes the copy a file that open refuses.
    bytes.resize(bytes.size() - 3);
    kvtest::WriteBytes(dir.file("bad.LCF"), bytes);

    s.LoadData.VoyageNo.set("CURRENT");
    s.ConditionModified = true;
    // No at the save prompt lets Open go on to the dialog without saving.
    RecordingSink sink(MsgAnswer::No);
    s.SetMessages(&sink);
    FakeUi ui;
    ui.choices = {dir.file("bad.LCF")};
    EXPECT_FALSE(OpenConditionCommand(s, ui));
    EXPECT_EQ(ui.dialogs, std::vector<std::string>{"Open Loading Condtion file...."});
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("bad.LCF"), std::string::npos);
    EXPECT_EQ(s.LoadData.VoyageNo.str(), "CURRENT");
    // The name is still the file that the earlier save set.
    EXPECT_EQ(s.ConditionFileName, dir.file("good.LCF"));
    EXPECT_TRUE(s.ConditionModified);
    EXPECT_EQ(ui.replaced, 0);

    // The condition is still modified, so this open asks again, and the same sink answer lets it
    // go on. Opening the good file replaces the condition and clears the flag.
    ui.choices = {dir.file("good.LCF")};
    EXPECT_TRUE(OpenConditionCommand(s, ui));
    EXPECT_EQ(s.LoadData.VoyageNo.str(), "SAVED");
    EXPECT_FALSE(s.ConditionModified);
    EXPECT_EQ(ui.replaced, 1);
}

TEST(ConditionCommands, SaveUsesTheNameOrAsksForOne) {
    kvtest::TempDir dir;
    KvState s = kvtest::MakeShipState();
    RecordingSink sink;
    s.SetMessages(&sink);
    FakeUi ui;
    ui.choices = {dir.file("first.LCF")};
    s.ConditionModified = true;
    EXPECT_TRUE(SaveConditionCommand(s, ui));  // "Untitled" does not exist: Save As
    EXPECT_EQ(ui.dialogs, std::vector<std::string>{"Save Loading Condition File...."});
    EXPECT_EQ(s.ConditionFileName, dir.file("first.LCF"));
    EXPECT_FALSE(s.ConditionModified);

    s.LoadData.VoyageTo.set("NEXT");
    EXPECT_TRUE(SaveConditionCommand(s, ui));  // the file exists: no dialog
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.saved, 2);
    // The second save wrote the current state, including VoyageTo, as the same bytes
    // EncodeConditionFile produces.
    EXPECT_EQ(kvtest::ReadBytes(dir.file("first.LCF")), EncodeConditionFile(s));

    EXPECT_FALSE(SaveConditionAsCommand(s, ui));  // dialog cancelled
    // A cancelled dialog is not an error, so no message is raised.
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ConditionCommands, NewConditionNeverSavesIntoAFileCalledUntitled) {
    kvtest::TempDir dir;
    const std::string untitled = dir.file("Untitled");
    // A real file named Untitled sits in the working directory, so a relative lookup of the
    // default name would find it.
    kvtest::WriteBytes(untitled, {1, 2, 3});
    KvState s = kvtest::MakeShipState();
    s.ConditionFileName = "Untitled";
    auto cwd = std::filesystem::current_path();
    // The working directory is switched so that the name resolves into the temporary folder. It is
    // restored right after the call so later tests run in the original directory.
    std::filesystem::current_path(dir.path());
    RecordingSink sink;
    s.SetMessages(&sink);
    FakeUi ui;  // no file chosen
    bool saved = SaveConditionCommand(s, ui);
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ui.dialogs.size(), 1u);
    // Save still opened the dialog, and with no file chosen it left the existing bytes untouched.
    EXPECT_EQ(kvtest::ReadBytes(untitled), (std::vector<uint8_t>{1, 2, 3}));
}
