// The main window: the left status panel, the result pages, the input tabs,
// the status bar, the menus and tool bars of the command table. It only
// displays what the application layer produces and forwards the officer's
// actions to it; every change of the condition runs the editing cycle.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/ConditionCommands.h"
#include "app/EditCycle.h"
#include "app/window/Commands.h"
#include "app/window/LoadGridEditor.h"
#include "app/window/MessageRotation.h"
#include "containers/EdiHeader.h"
#include "containers/TweenDeck.h"
#include "model/kvGlobal.h"
#include "ui/DialogRunner.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace kv {
class EdiExportDialog;
}

namespace kvui {

class ChartView;
class ContainerEditorPanel;
class DialogCommands;
class ShipViews;
class GridView;
class JudgementLight;

class TfrmMain : public QMainWindow, public kv::ConditionUi {
    Q_OBJECT
public:
    explicit TfrmMain(kv::KvState& state, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ConditionUi: the display of the editing cycle and the file dialogs.
    std::optional<std::string> ChooseFile(const kv::FileDialogSpec& dialog) override;
    void ConditionReplaced() override;
    void RefreshRow(int group, int item) override;
    void RefreshDisplay() override;
    void ConditionSaved() override;

    // Replaces the native file dialogs (tests, the command line's file).
    using FileChooser = std::function<std::optional<std::string>(const kv::FileDialogSpec&)>;
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // Replaces exec() of the window's modal dialogs (tests work the dialog
    // given and close it).
    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }
    // The bale cargo levels the tween deck panels offer ("1ST T/D", "2ND T/D").
    const kv::TweenDeckLevels& TweenDeckLevels() const { return tweenLevels_; }
    // The header of the last imported stowage message, offered by the export.
    const kv::EdiHeader& EdiHeader() const { return ediHeader_; }
    // Opens a condition through the window's own open command, the file
    // given instead of chosen. True when it was opened.
    bool OpenConditionFile(const std::string& fileName);
    // Runs a command of the table as its menu item does; false when it is
    // hidden, disabled or unknown.
    bool RunCommand(const std::string& id);
    // "vessel", "stability" or "strength": the result page shown; "plan"
    // and "bay" show the vessel page with the bale cargo or container tab.
    void ShowPage(const std::string& page);
    // The ship drawings (profile, section, plan, bay view).
    ShipViews* Views() const { return views_; }
    // The text of a label of the window by its name ("lblTrim", ...).
    QString LabelText(const QString& name) const;
    const QAction* Action(const std::string& id) const;
    // The input grid of a load group (0 to 8) and the group of the input tab shown.
    GridView* InputGrid(int group) const;
    int ActiveGroup() const;
    // Shows the input tab of a load group.
    void ShowInputTab(int group);
    // Asks to close as the window's close button does: true when the window
    // may close (the condition was saved or left, and the exit confirmed).
    bool CloseQuery();
    // The dialogs of the menus (the one being shown, for tests).
    DialogCommands* Dialogs() const { return dialogs_.get(); }
    // A click on the input bar's "DW Constant" item of that index.
    bool LoadConstantSet(int index);
    // The container tab's "Container Information" editor.
    ContainerEditorPanel* ContainerEditorBox() const { return contEditor_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildMenusAndToolBars();
    void BindCommands();
    QWidget* BuildLeftPanel();
    QWidget* BuildResultArea();
    QWidget* BuildInputArea();
    void BuildStatusBar();
    QLabel* AddLabel(QGridLayout* grid, int row, int col, const QString& name, const QString& caption = {});
    void SetLabel(const QString& name, const QString& text);
    void UpdateCommandStates();
    kv::CommandContext Context() const;
    void Recalculate();
    void SelectStabilityView(int view);
    void SelectStrengthView(int view);
    void RefreshResultPages();
    void FitResultTables();
    // A chart beside its tables in a splitter whose line FitResultTables places.
    QSplitter* ChartBesideTables(const char* name, QWidget* chart, QWidget* tables);
    void RefreshLeftPanel();
    void NextMessage();
    void ShowWarningAlarm();
    void ShowHelp();
    void ShowAbout();
    // The container, dangerous goods and EDI dialogs (MainWindowContainers.cpp).
    void BindContainerCommands();
    void CheckImdgConflict();
    void ShowSegregationTable();
    void SearchContainers();
    void ContainerCodeSetting();
    void TweenDeckSetting();
    void ImportEdi();
    void ExportEdi();
    // The container tab: the bay view beside the editor, and the editor's
    // "Load", "Discharge" (also "Delete") and UN number look-up.
    QWidget* BuildContainerPage();
    void ShowSelectedSlot();
    void LoadIntoSelectedSlots();
    void DischargeSelectedSlots();
    void LookUpUnNo();
    void ApplyFormCreateRules();
    void ReloadGrid(int group);
    bool EditCell(int group, int row, int col, const std::string& text);
    void GridDoubleClicked(int group, int row, int col);
    void UndoRedo(bool undo);
    void Clipboard(const std::string& id);
    void ApplyCorrection();
    void BuildConstantSetItems();
    void ReloadAllGrids();
    // Puts the plan where the input tab and the mode want it: above the bale
    // grid, or in mimic mode in place of a tank tab's grid.
    void PlacePlan();
    // The plan selection changed: the grid's row and the commands follow.
    void PlanSelectionChanged();

    kv::KvState& state_;
    kv::EditCycle cycle_;
    kv::LoadGridEditor editor_;
    kv::MessageRotation rotation_;
    kv::CommandTable commands_;
    kv::WindowFeatures features_;
    std::map<std::string, QAction*> actions_;
    std::map<QString, QLabel*> labels_;
    FileChooser chooser_;
    DialogRunner runner_;
    kv::EdiHeader ediHeader_;
    std::unique_ptr<kv::EdiExportDialog> ediExport_;
    kv::TweenDeckLevels tweenLevels_;
    std::string calculator_;
    bool closing_ = false;
    std::unique_ptr<DialogCommands> dialogs_;

    // left panel
    QGroupBox* statusBox_ = nullptr;
    QProgressBar* pgsDisp_ = nullptr;
    JudgementLight* ledStability_ = nullptr;
    JudgementLight* ledStrength_ = nullptr;
    ShipViews* views_ = nullptr;
    ContainerEditorPanel* contEditor_ = nullptr;
    bool mimic_ = false;
    QSplitter* baleSplit_ = nullptr;
    QSplitter* mainSplit_ = nullptr;
    QSplitter* stabilitySplit_ = nullptr;
    QSplitter* strengthSplit_ = nullptr;
    QWidget* mimicHost_ = nullptr;
    // result pages
    QStackedWidget* pcResult_ = nullptr;
    std::map<std::string, QToolButton*> resultButtons_;
    ChartView* pbStability_ = nullptr;
    ChartView* pbStrength_ = nullptr;
    QStackedWidget* stabilityGrids_ = nullptr;
    QStackedWidget* strengthGrids_ = nullptr;
    GridView* grdGZ_ = nullptr;
    GridView* grdGrain_ = nullptr;
    GridView* grdStability_ = nullptr;
    GridView* grdStrength_ = nullptr;
    GridView* grdFlood_ = nullptr;
    GridView* grdTMoment_ = nullptr;
    QLabel* criteriaNotes_ = nullptr;
    QRadioButton* rdoActual_ = nullptr;
    QRadioButton* rdoAllow_ = nullptr;
    QWidget* pnlFloodHold_ = nullptr;
    QComboBox* cboFloodHold_ = nullptr;
    // input
    QTabWidget* pcTanks_ = nullptr;
    std::map<int, GridView*> inputGrids_;  // by load group
    QLineEdit* edtTCorr_ = nullptr;
    QLineEdit* edtHCorr_ = nullptr;
    QWidget* grpDWC_ = nullptr;
    // status bar
    QLabel* spClock_ = nullptr;
    QLabel* spMessage_ = nullptr;
    QLabel* spOnlineStatus_ = nullptr;
    QLabel* spSeaSG_ = nullptr;
    QLabel* spLoadLine_ = nullptr;
    QTimer* messageTimer_ = nullptr;
    QComboBox* cboVoyage_ = nullptr;
};

}  // namespace kvui
