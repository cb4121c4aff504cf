/*
 * Builds and runs the main window of the loading program. The left panel shows the vessel status
 * values. The upper part of a vertical splitter holds the result pages (vessel status, stability,
 * strength) and the lower part the input tabs of the load groups. Menu and tool-bar actions come
 * from the commands_ registry: each one calls RunCommand, which runs the bound function with a
 * fresh Context and then resets every action's state. Cell edits, undo and paste go through
 * editor_, and recalculation through cycle_ with editor_.Request. RefreshDisplay redraws the left
 * panel, active grid, result pages and ship views.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>

#include "app/ConstantSetCommand.h"
#include "app/forms/PlanViewSelection.h"
#include "app/forms/EdiExportDialog.h"
#include "app/window/CorrectionBar.h"
#include "app/window/KeyStates.h"
#include "app/window/LoadGrids.h"
#include "app/window/ResultViews.h"
#include "app/window/StatusPanel.h"
#include "app/window/ViewSettings.h"
#include "app/window/WindowFeatures.h"
#include "calc/Grain.h"
#include "calc/StabilityTables.h"
#include "calc/Strength.h"
#include "calc/Torsion.h"
#include "model/ConfigFile.h"
#include "ui/ChartView.h"
#include "ui/ContainerEditorPanel.h"
#include "ui/DialogCommands.h"
#include "ui/SceneView.h"
#include "ui/ShipViews.h"
#include "ui/GridModel.h"
#include "ui/HelpWindows.h"
#include "ui/QtColors.h"
#include "ui/StatusLights.h"

namespace kvui {

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The names of the input tabs and their grids by load group (9: containers).
constexpr const char* kTabNames[] = {"tabBCGO", "tabCGO", "tabBWT", "tabFOT", "tabDOT",
                                     "tabLOT",  "tabFWT", "tabETC", "tabDWC", "tabCONT"};
// Groups 0, 1 and 8 have their own grid names; every other group, such as 3, shares "grdTanks".
const char* GridName(int group) {
    return group == 0 ? "grdBale" : group == 1 ? "grdCargo" : group == 8 ? "grdConstant" : "grdTanks";
}

}  // namespace

// features_ comes from the ship state here and decides which tabs, result items and tool bars this
// window builds.
TfrmMain::TfrmMain(kv::KvState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), cycle_(state, this), editor_(cycle_, this), features_(kv::FeaturesForShip(state)) {
    setObjectName("frmMain");
    kv::UseSoundViewSettings(state_.Config);
    // getenv returns null when PATH is unset, and the search then gets an empty string.
    const char* path = std::getenv("PATH");
    calculator_ = kv::FindCalculator(path ? path : "");

    // The ship views come first: the left panel, result area and input area built below take the
    // profile, section, plan and mimic panels from them.
    views_ = new ShipViews(state_, editor_, this, this);
    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(4, 2, 4, 2);
    // The left panel scrolls when the window is lower than the panel.
    auto* leftScroll = new QScrollArea(central);
    leftScroll->setObjectName("scrLeft");
    leftScroll->setWidget(BuildLeftPanel());
    leftScroll->setWidgetResizable(true);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScroll->setFrameShape(QFrame::NoFrame);
    // The scroll area is fixed to the panel's own fixed width plus one vertical scroll bar. A
    // scroll bar that appears therefore takes no width from the panel, and no horizontal scrolling
    // is needed.
    leftScroll->setFixedWidth(leftScroll->widget()->width() + leftScroll->verticalScrollBar()->sizeHint().width());
    h->addWidget(leftScroll);
    mainSplit_ = new QSplitter(Qt::Vertical, central);
    mainSplit_->addWidget(BuildResultArea());
    // The result area is index 0 and the input area index 1. Spare height is shared 3 to 2, and
    // ShowPage later sets their sizes directly.
    mainSplit_->addWidget(BuildInputArea());
    mainSplit_->setStretchFactor(0, 3);
    mainSplit_->setStretchFactor(1, 2);
    h->addWidget(mainSplit_, 1);
    setCentralWidget(central);

    BuildMenusAndToolBars();
    BindCommands();
    BuildStatusBar();
    // This runs only after every widget exists: it uses the result buttons and the flood-hold
    // combo, and calls ShowInputTab and ShowPage.
    ApplyFormCreateRules();
    resize(1280, 800);

    // The window shows a calculated condition from the start.
    kv::NewConditionCommand(state_, *this);
}

TfrmMain::~TfrmMain() {
    // QWidget closes the window and deletes its children only after the
    // members here are gone; an open cell editor or an edit losing the focus
    // then would hand its text (through EditCell, or a signal such as the
    // correction bar's editingFinished) to them. Open cell editors are
    // dropped and no child's signal reaches the window any more.
    for (GridView* grid : findChildren<GridView*>()) grid->StopEditing();
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

// ---- building -------------------------------------------------------------

QLabel* TfrmMain::AddLabel(QGridLayout* grid, int row, int col, const QString& name, const QString& caption) {
    // With a caption, the caption goes in col and the value label in col + 1; with none, the value
    // label takes col itself.
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption), row, col);
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    // The minimum width fits "-00000.000 m" plus 8 pixels; callers may widen it further.
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance("-00000.000 m") + 8);
    grid->addWidget(l, row, caption.isEmpty() ? col : col + 1);
    // labels_ is the by-name index that SetLabel, LabelText and RefreshLeftPanel use. A second
    // label with the same name replaces the first one there.
    labels_[name] = l;
    return l;
}

void TfrmMain::SetLabel(const QString& name, const QString& text) {
    auto it = labels_.find(name);
    // An unknown name is ignored.
    if (it != labels_.end()) it->second->setText(text);
}

QString TfrmMain::LabelText(const QString& name) const {
    auto it = labels_.find(name);
    // An unknown name reads as an empty string.
    return it == labels_.end() ? QString() : it->second->text();
}

QWidget* TfrmMain::BuildLeftPanel() {
    // The panel has no parent here; the scroll area in the constructor takes it.
    auto* panel = new QWidget;
    panel->setObjectName("pnlLeft");
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    statusBox_ = new QGroupBox(tr("Vessel Status"));
    auto* g = new QGridLayout(statusBox_);
    AddLabel(g, 0, 0, "lblTrim", tr("Trim"));
    AddLabel(g, 1, 0, "lblHeel", tr("Heel"));
    AddLabel(g, 2, 0, "lblDraft", tr("Mean Draft"));
    AddLabel(g, 3, 0, "txtfDraft", tr("Draft Fore"));
    AddLabel(g, 4, 0, "txtADraft", tr("Draft Aft"));
    AddLabel(g, 5, 0, "txtMPort", tr("Mid Port"));
    AddLabel(g, 6, 0, "txtMStbd", tr("Mid Stbd"));
    auto* online = new QCheckBox(tr("Online Status"));
    online->setObjectName("chkOnlineStatus");
    online->setEnabled(false);  // the tank gauging link is not part of this program yet
    online->setVisible(features_.OnlineStatusBox);
    g->addWidget(online, 7, 0, 1, 2);
    v->addWidget(statusBox_);

    auto* disp = new QGroupBox(tr("Displacement"));
    g = new QGridLayout(disp);
    pgsDisp_ = new QProgressBar;
    pgsDisp_->setObjectName("pgsDisp");
    // The bar runs from 0 to 100. RefreshLeftPanel sets its position and its percent text as
    // separate values.
    pgsDisp_->setRange(0, 100);
    pgsDisp_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(pgsDisp_, 0, 0, 1, 2);
    AddLabel(g, 1, 0, "lblDisplacement", tr("Displacement"));
    AddLabel(g, 2, 0, "lblDeadweight", tr("Deadweight"));
    AddLabel(g, 3, 0, "lblLightWeight", tr("Lightweight"));
    AddLabel(g, 4, 0, "lblcgotot", tr("Cargo Total"));
    AddLabel(g, 5, 0, "lblOtherTot", tr("Other Total"));
    v->addWidget(disp);

    auto* stab = new QGroupBox(tr("Stability"));
    g = new QGridLayout(stab);
    AddLabel(g, 0, 0, "lblLCG", tr("LCG"));
    AddLabel(g, 1, 0, "lblVCG", tr("VCG"));
    AddLabel(g, 2, 0, "lblKMT", tr("KMT"));
    AddLabel(g, 3, 0, "lblGoM", tr("GoM"));
    AddLabel(g, 4, 0, "lblGM", tr("GM"));
    v->addWidget(stab);

    auto* judge = new QGroupBox(tr("Judgement"));
    auto* jh = new QHBoxLayout(judge);
    ledStability_ = new JudgementLight("ledStability", "STABILITY");
    ledStrength_ = new JudgementLight("ledStrength", "STRENGTH");
    ledStability_->setMinimumSize(ledStability_->sizeHint());
    ledStrength_->setMinimumSize(ledStrength_->sizeHint());
    jh->addWidget(ledStability_);
    jh->addWidget(ledStrength_);
    // Both lights open the same warning alarm dialog on a double click.
    connect(ledStability_, &JudgementLight::doubleClicked, this, &TfrmMain::ShowWarningAlarm);
    connect(ledStrength_, &JudgementLight::doubleClicked, this, &TfrmMain::ShowWarningAlarm);
    v->addWidget(judge);

    auto* str = new QGroupBox(tr("Strength"));
    g = new QGridLayout(str);
    g->addWidget(new QLabel(tr("Actual")), 0, 1);
    g->addWidget(new QLabel(tr("Allow(%)")), 0, 2);
    g->addWidget(new QLabel(tr("S.F")), 1, 0);
    g->addWidget(new QLabel(tr("B.M")), 4, 0);
    const char* sf[] = {"lblSF", "lblSFRate", "lblSFActFr", "lblSFA", "lblSFARate", "lblSFAllFr"};
    const char* bm[] = {"lblBM", "lblBMRate", "lblBMActFr", "lblBMA", "lblBMARate", "lblBMAlltFr"};
    // Index i places sf[i] at row 1 + i % 3 and bm[i] at row 4 + i % 3, both in column 1 + i / 3.
    // So i = 0 puts lblSF in row 1, column 1, and i = 4 puts lblSFARate in row 2, column 2. They
    // have no caption, so each sits in that column itself.
    for (int i = 0; i < 6; ++i) {
        // Wide enough for a six-figure bending moment with its unit.
        for (QLabel* l : {AddLabel(g, 1 + i % 3, 1 + i / 3, sf[i]), AddLabel(g, 4 + i % 3, 1 + i / 3, bm[i])})
            l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance("-000000 Mt-m") + 8);
    }
    AddLabel(g, 7, 0, "lblDeflection", tr("Deflection"));
    AddLabel(g, 8, 0, "lblWindArea", tr("Windage Area"));
    AddLabel(g, 9, 0, "lblRollPeriod", tr("Rolling period"));
    v->addWidget(str);
    v->addStretch(1);
    // Tight enough to show the whole panel at 1280x800.
    v->setSpacing(2);
    for (QGroupBox* box : {statusBox_, disp, stab, judge, str}) {
        box->layout()->setContentsMargins(6, 1, 6, 2);
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) grid->setVerticalSpacing(1);
    }
    // Fixed to its size hint plus 10; the constructor's scroll-area width is based on this.
    panel->setFixedWidth(panel->sizeHint().width() + 10);
    return panel;
}

QWidget* TfrmMain::BuildResultArea() {
    auto* area = new QWidget;
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);

    // rgpResult: the groups "Status", "Stability", "Strength" and their items.
    auto* bar = new QWidget;
    bar->setObjectName("rgpResult");
    auto* hb = new QHBoxLayout(bar);
    hb->setContentsMargins(0, 0, 0, 0);
    // One exclusive group spans all result items, so checking any item unchecks the previous one,
    // whatever group caption it sits under.
    auto* exclusive = new QButtonGroup(this);
    auto addGroup = [&](const QString& caption) {
        auto* l = new QLabel("<b>" + caption + "</b>");
        hb->addSpacing(8);
        hb->addWidget(l);
    };
    auto addItem = [&](const std::string& key, const QString& caption, std::function<void()> f) {
        auto* b = new QToolButton;
        b->setObjectName(Q("rgp" + key));
        b->setText(caption);
        b->setCheckable(true);
        b->setAutoRaise(true);
        exclusive->addButton(b);
        hb->addWidget(b);
        // resultButtons_ is keyed by the item key; ApplyFormCreateRules, RefreshLeftPanel and
        // ShowPage look the buttons up by these keys.
        resultButtons_[key] = b;
        connect(b, &QToolButton::clicked, this, std::move(f));
    };
    addGroup(tr("Status"));
    addItem("Vessel", tr("Vessel"), [this] { ShowPage("vessel"); });
    addGroup(tr("Stability"));
    addItem("Intact", tr("Intact"), [this] { SelectStabilityView(0); });
    addItem("Grain", tr("Grain"), [this] { SelectStabilityView(1); });
    addGroup(tr("Strength"));
    addItem("Longitudinal", tr("Longitudinal"), [this] { SelectStrengthView(0); });
    addItem("Flooding", tr("Hold Flooding"), [this] { SelectStrengthView(1); });
    addItem("Torsion", tr("Torsional Moment"), [this] { SelectStrengthView(2); });
    hb->addStretch(1);
    v->addWidget(bar);

    // The pages are added in a fixed order that RefreshResultPages and ShowPage rely on: 0 vessel
    // status, 1 stability, 2 strength.
    pcResult_ = new QStackedWidget;
    pcResult_->setObjectName("pcResult");

    // Vessel Status: the profile above the midship section.
    auto* status = new QWidget;
    status->setObjectName("tsStatus");
    auto* sv = new QHBoxLayout(status);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(views_->Profile(), 3);
    sv->addWidget(views_->Section(), 1);
    pcResult_->addWidget(status);

    // Stability: the chart above, the lever table and the criteria (or the
    // grain table) below.
    auto* stab = new QWidget;
    stab->setObjectName("tsStability");
    auto* stv = new QVBoxLayout(stab);
    stv->setContentsMargins(0, 0, 0, 0);
    pbStability_ = new ChartView("pbStability");
    stabilityGrids_ = new QStackedWidget;
    grdStability_ = new GridView("grdStability");
    // Stack index 0 is the criteria grid and index 1 the grain grid; RefreshResultPages picks one
    // by StabilityView.
    stabilityGrids_->addWidget(grdStability_);
    grdGrain_ = new GridView("grdGrain");
    stabilityGrids_->addWidget(grdGrain_);
    stabilitySplit_ = ChartBesideTables("splStability", pbStability_, stabilityGrids_);
    stv->addWidget(stabilitySplit_, 1);
    // The notes on the criteria over the page's width, under the chart and
    // the criteria table.
    criteriaNotes_ = new QLabel;
    criteriaNotes_->setObjectName("lblCriteriaNotes");
    criteriaNotes_->setWordWrap(true);
    criteriaNotes_->setStyleSheet("color: #a00000;");
    stv->addWidget(criteriaNotes_);
    grdGZ_ = new GridView("grdGZ");
    // The lever table's rows and its scroll bar, no more.
    grdGZ_->setFixedHeight(grdGZ_->verticalHeader()->defaultSectionSize() * 3 +
                           grdGZ_->horizontalScrollBar()->sizeHint().height() + 8);
    grdGZ_->horizontalHeader()->hide();
    stv->addWidget(grdGZ_);
    pcResult_->addWidget(stab);

    // Strength: the chart with "Graph by", the read-out grids, the flooding panel.
    auto* strength = new QWidget;
    strength->setObjectName("tsStrength");
    auto* srv = new QHBoxLayout(strength);
    srv->setContentsMargins(0, 0, 0, 0);
    pbStrength_ = new ChartView("pbStrength");
    auto* right = new QWidget;
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* graphBy = new QGroupBox(tr("Graph by"));
    auto* gb = new QHBoxLayout(graphBy);
    rdoActual_ = new QRadioButton(tr("Actual"));
    rdoActual_->setObjectName("rdoActual");
    rdoAllow_ = new QRadioButton(tr("Allow(%)"));
    rdoAllow_->setObjectName("rdoAllow");
    gb->addWidget(rdoActual_);
    gb->addWidget(rdoAllow_);
    (state_.Config.StrengthGraphMode == 1 ? rdoAllow_ : rdoActual_)->setChecked(true);
    auto graphMode = [this] {
        state_.Config.StrengthGraphMode = rdoAllow_->isChecked() ? 1 : 0;
        RefreshResultPages();
    };
    // Only rdoActual_ is connected: the two buttons are auto-exclusive in one box, so every switch
    // toggles rdoActual_ on or off. The connection comes after the initial check, so that check
    // neither writes the setting nor refreshes.
    connect(rdoActual_, &QRadioButton::toggled, this, graphMode);
    rv->addWidget(graphBy);
    pnlFloodHold_ = new QWidget;
    pnlFloodHold_->setObjectName("pnlFloodHold");
    auto* fg = new QGridLayout(pnlFloodHold_);
    fg->setContentsMargins(0, 0, 0, 0);
    cboFloodHold_ = new QComboBox;
    cboFloodHold_->setObjectName("cboFloodHold");
    fg->addWidget(cboFloodHold_, 0, 0, 1, 2);
    AddLabel(fg, 1, 0, "lblPermeability", tr("Permeability :"));
    AddLabel(fg, 2, 0, "lblTankDraft", tr("Tank Draft :"));
    AddLabel(fg, 3, 0, "lblFloodJudge", tr("Flooded strength :"));
    rv->addWidget(pnlFloodHold_);
    // activated fires only on a user choice, so ConditionReplaced setting the index does not
    // trigger a recalculation.
    connect(cboFloodHold_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        state_.Calc.FloodHold = i;
        Recalculate();
    });
    strengthGrids_ = new QStackedWidget;
    grdStrength_ = new GridView("grdStrength");
    grdFlood_ = new GridView("grdFlood");
    grdTMoment_ = new GridView("grdTMoment");
    // The stack holds the longitudinal, flooding and torsion grids; RefreshResultPages picks the
    // current one by widget, following StrengthView.
    for (GridView* gv : {grdStrength_, grdFlood_, grdTMoment_}) strengthGrids_->addWidget(gv);
    rv->addWidget(strengthGrids_, 1);
    strengthSplit_ = ChartBesideTables("splStrength", pbStrength_, right);
    srv->addWidget(strengthSplit_);
    pcResult_->addWidget(strength);
    // The result area is as high as its current page needs, not as its
    // highest page: the plan and the bay view below keep the rest.
    auto fitCurrentPage = [this](int current) {
        for (int i = 0; i < pcResult_->count(); ++i) {
            // A page that is not current gets an Ignored policy, so it no longer counts toward the
            // stack's size hint.
            const QSizePolicy::Policy p = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            pcResult_->widget(i)->setSizePolicy(p, p);
        }
    };
    connect(pcResult_, &QStackedWidget::currentChanged, this, fitCurrentPage);
    fitCurrentPage(pcResult_->currentIndex());

    v->addWidget(pcResult_, 1);
    return area;
}

QSplitter* TfrmMain::ChartBesideTables(const char* name, QWidget* chart, QWidget* tables) {
    // The officer may move the line between them; FitResultTables places it
    // until then.
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(name);
    split->setChildrenCollapsible(false);
    split->addWidget(chart);
    split->addWidget(tables);
    // The window filters the splitter's events so that eventFilter can refit the tables on each
    // resize.
    split->installEventFilter(this);
    // The "moved" mark, set when the handle is dragged, makes FitResultTables leave this splitter
    // alone from then on.
    connect(split, &QSplitter::splitterMoved, split, [split] { split->setProperty("moved", true); });
    return split;
}

QWidget* TfrmMain::BuildInputArea() {
    auto* area = new QWidget;
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);

    // rgpInput: "Table", "Mimic" and one item per deadweight constant set.
    auto* bar = new QWidget;
    bar->setObjectName("rgpInput");
    auto* hb = new QHBoxLayout(bar);
    hb->setContentsMargins(0, 0, 0, 0);
    auto* table = new QToolButton;
    table->setObjectName("btnTable");
    table->setText(tr("Table"));
    table->setCheckable(true);
    table->setChecked(true);
    table->setAutoRaise(true);
    hb->addWidget(table);
    auto* mimic = new QToolButton;
    mimic->setObjectName("btnMimic");
    mimic->setText(tr("Mimic"));
    mimic->setCheckable(true);
    mimic->setAutoRaise(true);
    hb->addWidget(mimic);
    // The two mode buttons are exclusive. Only Mimic's toggle is watched, since it changes
    // whichever of the two is picked.
    auto* modes = new QButtonGroup(bar);
    modes->addButton(table);
    modes->addButton(mimic);
    connect(mimic, &QToolButton::toggled, this, [this](bool on) {
        mimic_ = on;
        PlacePlan();
    });
    hb->addSpacing(12);
    auto* dwc = new QWidget;
    dwc->setObjectName("grpDWC");
    auto* dh = new QHBoxLayout(dwc);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->addWidget(new QLabel("<b>" + tr("DW Constant") + "</b>"));
    // grpDWC_ must be set before BuildConstantSetItems, which adds its buttons to this widget's
    // layout.
    grpDWC_ = dwc;
    BuildConstantSetItems();
    hb->addWidget(dwc);
    hb->addStretch(1);
    v->addWidget(bar);

    pcTanks_ = new QTabWidget;
    pcTanks_->setObjectName("pcTanks");
    for (const kv::InputTab& t : features_.InputTabs) {
        auto* page = new QWidget;
        // The group is clamped only for the object name, so a group of 12 would be named
        // "tabCONT". The "group" property keeps the real value for ActiveGroup and ShowInputTab.
        page->setObjectName(kTabNames[std::clamp(t.Group, 0, 9)]);
        page->setProperty("group", t.Group);
        auto* pv = new QVBoxLayout(page);
        pv->setContentsMargins(0, 0, 0, 0);
        // Group 9 gets the container page instead of a grid, so it has no entry in inputGrids_.
        if (t.Group == 9) {
            pv->addWidget(BuildContainerPage());
        } else {
            const int group = t.Group;
            auto* grid = new GridView(GridName(group));
            grid->setProperty("group", group);
            // The model hands each cell edit to EditCell with this tab's group, and the return
            // value tells the model whether the text was accepted.
            grid->Model()->SetEditFunction(
                [this, group](int row, int col, const std::string& text) { return EditCell(group, row, col, text); });
            connect(grid, &QTableView::doubleClicked, this, [this, grid, group](const QModelIndex& index) {
                // The clicked view row goes through the model's DataRow before GridDoubleClicked
                // receives it.
                GridDoubleClicked(group, grid->Model()->DataRow(index.row()), index.column());
            });
            inputGrids_[group] = grid;
            if (group == kv::BaleGroup) {
                // The plan with the bale items above their grid.
                baleSplit_ = new QSplitter(Qt::Vertical);
                baleSplit_->addWidget(views_->PlanPanel());
                baleSplit_->addWidget(grid);
                baleSplit_->setStretchFactor(0, 3);
                baleSplit_->setStretchFactor(1, 2);
                pv->addWidget(baleSplit_);
            } else {
                pv->addWidget(grid);
            }
        }
        pcTanks_->addTab(page, QString::fromStdString(t.Caption));
        // A hidden tab still exists and keeps its grid; only the tab itself is not shown.
        pcTanks_->setTabVisible(pcTanks_->count() - 1, t.Visible);
    }
    // The mimic host starts without a parent and hidden. PlacePlan puts it into the current tab
    // when mimic mode applies.
    mimicHost_ = new QWidget;
    mimicHost_->setObjectName("pnlMimic");
    auto* mh = new QHBoxLayout(mimicHost_);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->addWidget(views_->MimicPanel());
    mimicHost_->hide();
    connect(views_, &ShipViews::PlanSelectionChanged, this, &TfrmMain::PlanSelectionChanged);
    connect(pcTanks_, &QTabWidget::currentChanged, this, [this] {
        // The plan follows the new group and is placed first; then the grid is reloaded and the
        // actions are updated for that tab.
        views_->SetTag(ActiveGroup());
        PlacePlan();
        ReloadGrid(ActiveGroup());
        UpdateCommandStates();
    });
    v->addWidget(pcTanks_, 1);
    return area;
}

void TfrmMain::BuildStatusBar() {
    QStatusBar* sb = statusBar();
    // A stretching pane goes to the normal area on the left; the others go to the permanent area
    // on the right.
    auto make = [&](const char* name, bool stretch) {
        auto* l = new QLabel;
        l->setObjectName(name);
        l->setFrameShape(QFrame::StyledPanel);
        if (stretch) sb->addWidget(l, 1);
        else sb->addPermanentWidget(l);
        return l;
    };
    spClock_ = make("spClock", false);
    spMessage_ = make("spMessage", true);
    spOnlineStatus_ = make("spOnlineStatus", false);
    spOnlineStatus_->setText(tr("OFFLINE MODE"));
    spSeaSG_ = make("spSeaSG", false);
    spLoadLine_ = make("spLoadLine", false);
    // The clock is the first pane.
    sb->removeWidget(spClock_);
    sb->insertWidget(0, spClock_);
    spClock_->show();

    // The lock keys beside the clock, read with it.
    std::array<QLabel*, 3> keyPanes{};
    const char* keyNames[] = {"spCaps", "spNum", "spScroll"};
    for (int i = 0; i < 3; ++i) {
        keyPanes[size_t(i)] = make(keyNames[i], false);
        sb->removeWidget(keyPanes[size_t(i)]);
        // The lock-key panes take positions 1 to 3, right after the clock.
        sb->insertWidget(i + 1, keyPanes[size_t(i)]);
        keyPanes[size_t(i)]->setMinimumWidth(keyPanes[size_t(i)]->fontMetrics().horizontalAdvance("SCRL") + 10);
        keyPanes[size_t(i)]->setAlignment(Qt::AlignCenter);
        keyPanes[size_t(i)]->show();
    }
    auto showKeys = [keyPanes] {
        const auto panes = kv::KeyStatePanes(kv::ReadLockKeys());
        for (size_t i = 0; i < panes.size(); ++i) {
            keyPanes[i]->setText(Q(panes[i].Text));
            keyPanes[i]->setStyleSheet(panes[i].On ? "" : "color: gray;");
        }
    };
    showKeys();
    auto* clock = new QTimer(this);
    // Every second, the clock and the lock-key panes are refreshed together.
    connect(clock, &QTimer::timeout, this, [this, showKeys] {
        spClock_->setText(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
        showKeys();
    });
    clock->start(1000);
    // The clock is also filled now, so it is not empty during the first second.
    spClock_->setText(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    messageTimer_ = new QTimer(this);
    messageTimer_->setObjectName("MessageTimer");
    connect(messageTimer_, &QTimer::timeout, this, &TfrmMain::NextMessage);
    // Every 5 seconds, NextMessage moves the message pane on.
    messageTimer_->start(5000);
}

void TfrmMain::BuildMenusAndToolBars() {
    std::map<std::string, QMenu*> menus, submenus;
    // The menus appear in the order that Menus() gives, before any action is added.
    for (const std::string& m : commands_.Menus()) menus[m] = menuBar()->addMenu(Q(m));
    std::map<std::string, QActionGroup*> radio;
    for (const kv::Command& c : commands_.All()) {
        QMenu* menu = menus[c.Menu];
        if (!c.Submenu.empty()) {
            // Submenus are keyed by "menu/submenu", so the same submenu name in two menus gives
            // two separate submenus. The reference lets the first command that names one create
            // it.
            QMenu*& sub = submenus[c.Menu + "/" + c.Submenu];
            if (!sub) {
                // A separator flag on the first command of a submenu places the separator before
                // the submenu in its parent menu. On later commands, the separator goes inside the
                // submenu.
                if (c.SeparatorBefore) menu->addSeparator();
                sub = menu->addMenu(Q(c.Submenu));
                sub->setObjectName(Q("mnu" + c.Submenu));
            } else if (c.SeparatorBefore) {
                sub->addSeparator();
            }
            menu = sub;
        } else if (c.SeparatorBefore) {
            menu->addSeparator();
        }
        QAction* a = menu->addAction(Q(c.Caption));
        a->setObjectName(Q(c.Id));
        if (!c.Shortcut.empty()) a->setShortcut(QKeySequence(Q(c.Shortcut), QKeySequence::PortableText));
        a->setCheckable(c.Checkable);
        if (!c.RadioGroup.empty()) {
            // Actions with the same RadioGroup name share one QActionGroup, which is exclusive by
            // default, so checking one unchecks the others.
            QActionGroup*& group = radio[c.RadioGroup];
            if (!group) group = new QActionGroup(this);
            group->addAction(a);
        }
        if (c.NotAvailable) a->setToolTip(tr("Not available in this version"));
        // The id is copied so that the lambda does not refer to the loop's command.
        const std::string id = c.Id;
        connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
        // actions_ holds every action by command id; UpdateCommandStates, Action and the tool bars
        // below use it.
        actions_[c.Id] = a;
    }
    for (const char* bar : {"file", "edit", "view"}) {
        QToolBar* tb = addToolBar(QString(bar));
        tb->setObjectName(QString("tb") + bar);
        for (const kv::Command* c : commands_.ToolBarCommands(bar)) {
            // The tool bar reuses the menu's action, so enabling or checking it shows in both
            // places.
            QAction* a = actions_[c->Id];
            tb->addAction(a);
            if (!c->ToolCaption.empty()) {
                // The tool button shows its own short caption, the menu keeps its own.
                auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a));
                if (b) b->setText(Q(c->ToolCaption));
            }
        }
    }
    // The voyage, on-line, step and correction bars take a second row: in one
    // row with the others they need more than 1280 pixels.
    addToolBarBreak();
    QToolBar* voyage = addToolBar(tr("Voyage"));
    voyage->setObjectName("tbVoyage");
    cboVoyage_ = new QComboBox;
    cboVoyage_->setObjectName("cboVoyage");
    cboVoyage_->addItems({"SEAGOING", "HARBOUR"});
    voyage->addWidget(cboVoyage_);
    // Index 0 (SEAGOING) runs OptionSeaGoing and index 1 runs OptionHarbour; UpdateCommandStates
    // sets the index back from VoyageCond.
    connect(cboVoyage_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        RunCommand(i == 0 ? "OptionSeaGoing" : "OptionHarbour");
    });
    for (const char* bar : {"online", "step", "correction"}) {
        // Tool bars of work not in this version: shown by ship option, disabled.
        if (!kv::ToolBarVisible(bar, features_)) continue;
        QToolBar* tb = addToolBar(QString(bar));
        tb->setObjectName(QString("tb") + bar);
        // Each such bar starts disabled; the correction bar below is enabled again.
        tb->setEnabled(false);
        tb->setToolTip(tr("Not available in this version"));
        if (std::string(bar) == "online") {
            tb->addAction(tr("Online"));
            tb->addAction(tr("Offline"));
        } else if (std::string(bar) == "step") {
            for (const char* s : {"Init", "Prev", "Next", "Final"}) tb->addAction(tr(s));
        } else {
            // The trim and heel at which soundings are read.
            tb->setEnabled(true);
            tb->setToolTip({});
            edtTCorr_ = new QLineEdit;
            edtTCorr_->setObjectName("edtTCorr");
            edtHCorr_ = new QLineEdit;
            edtHCorr_->setObjectName("edtHCorr");
            for (auto [caption, edit] : {std::pair{"Trim", edtTCorr_}, std::pair{"Heel", edtHCorr_}}) {
                tb->addWidget(new QLabel(tr(caption)));
                edit->setMaximumWidth(70);
                tb->addWidget(edit);
                // editingFinished fires on Return or on losing focus, and either one applies both
                // edits together through ApplyCorrection.
                connect(edit, &QLineEdit::editingFinished, this, &TfrmMain::ApplyCorrection);
            }
        }
    }
}

void TfrmMain::BindCommands() {
    commands_.Bind("FileNew", [this] { kv::NewConditionCommand(state_, *this); });
    commands_.Bind("FileOpen", [this] { kv::OpenConditionCommand(state_, *this); });
    commands_.Bind("FileSave", [this] { kv::SaveConditionCommand(state_, *this); });
    commands_.Bind("FileSaveAs", [this] { kv::SaveConditionAsCommand(state_, *this); });
    commands_.Bind("FileExit", [this] { close(); });
    commands_.Bind("ViewWarningAlarm", [this] { ShowWarningAlarm(); });
    commands_.Bind("ViewVesselStatus", [this] { ShowPage("vessel"); });
    commands_.Bind("ViewIntact", [this] { SelectStabilityView(0); });
    commands_.Bind("ViewGrain", [this] { SelectStabilityView(1); });
    commands_.Bind("ViewLongitudinal", [this] { SelectStrengthView(0); });
    commands_.Bind("ViewFlooding", [this] { SelectStrengthView(1); });
    // The calculator path found at start-up is launched as a detached process with no arguments.
    commands_.Bind("ToolsCalculator", [this] { QProcess::startDetached(Q(calculator_), {}); });
    for (auto [id, cond] : {std::pair{"OptionSeaGoing", 0}, std::pair{"OptionHarbour", 1}}) {
        const int c = cond;
        commands_.Bind(id, [this, c] {
            // Choosing the current voyage condition again changes nothing. Otherwise the condition
            // is marked modified and recalculated.
            if (state_.LoadData.VoyageCond == c) return;
            state_.LoadData.VoyageCond = c;
            state_.ConditionModified = true;
            Recalculate();
        });
    }
    for (auto [id, mode] : {std::pair{"OptionMassNone", 0}, std::pair{"OptionMassOneHold", 1},
                            std::pair{"OptionMassAdjacent", 2}}) {
        const int m = mode;
        commands_.Bind(id, [this, m] {
            // The hold mass check mode only updates the action states here; nothing is
            // recalculated.
            state_.Calc.HoldMassCheckMode = m;
            UpdateCommandStates();
        });
    }
    commands_.Bind("EditUndo", [this] { UndoRedo(true); });
    commands_.Bind("EditRedo", [this] { UndoRedo(false); });
    for (const char* id : {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
        commands_.Bind(id, [this, id] { Clipboard(id); });
    commands_.Bind("EditDelete", [this] {
        // Delete discharges the selected bale items on the bale tab or the selected slots on the
        // container tab; on any other tab it does nothing.
        if (ActiveGroup() == kv::BaleGroup) views_->DischargeSelectedBale();
        else if (ActiveGroup() == kv::ContainerGroup) DischargeSelectedSlots();
    });
    commands_.Bind("HelpAbout", [this] { ShowAbout(); });
    // The dialog commands get the window's refresh steps as callbacks instead of the window
    // itself.
    DialogWindow dw;
    dw.Parent = this;
    dw.Recalculate = [this] { Recalculate(); };
    dw.ReloadGrids = [this] { ReloadAllGrids(); };
    dw.RefreshDisplay = [this] { RefreshDisplay(); };
    dw.ConstantSetsChanged = [this] { BuildConstantSetItems(); };
    dw.BaleCargoEdited = [this] { cycle_.BaleCargoEdited(editor_.Request); };
    // dialogs_ is created and binds its commands before HelpHelp and the container commands are
    // bound.
    dialogs_ = std::make_unique<DialogCommands>(state_, std::move(dw));
    dialogs_->Bind(commands_);
    commands_.Bind("HelpHelp", [this] { ShowHelp(); });
    BindContainerCommands();
}

void TfrmMain::ApplyFormCreateRules() {
    // The optional result items follow the ship's features. The flood-hold panel starts hidden and
    // RefreshResultPages shows it only for the flooding view.
    resultButtons_["Grain"]->setVisible(features_.GrainItem);
    resultButtons_["Flooding"]->setVisible(features_.HoldFloodingItem);
    resultButtons_["Torsion"]->setVisible(features_.TorsionalMomentItem);
    pnlFloodHold_->setVisible(false);
    if (features_.HoldFloodingItem) {
        // The flood-hold choices are the tanks of the first tank group, in list order; the chosen
        // combo index is stored as Calc.FloodHold.
        for (const kv::tank_rec& t : state_.TankGroup.Groups[0].Tanks) cboFloodHold_->addItem(Q(t.TankName.str()));
        if (cboFloodHold_->count() > 0) cboFloodHold_->setCurrentIndex(0);
    }
    // The window starts on the tab of group 0 and the vessel page.
    ShowInputTab(0);
    ShowPage("vessel");
}

// ---- commands ---------------------------------------------------------------

kv::CommandContext TfrmMain::Context() const {
    // A fresh snapshot is built on every call; nothing caches it.
    kv::CommandContext c;
    c.State = &state_;
    c.Features = &features_;
    c.Calculator = calculator_;
    // GridActive is false on a tab without a grid, such as the container page.
    c.GridActive = inputGrids_.count(ActiveGroup()) > 0;
    c.ContainerPage = ActiveGroup() == kv::ContainerGroup;
    c.CanUndo = editor_.CanUndo(ActiveGroup());
    c.CanRedo = editor_.CanRedo(ActiveGroup());
    c.ActiveGroup = ActiveGroup();
    // BaleSelected is counted only on the bale tab and keeps its default elsewhere.
    if (c.ActiveGroup == kv::BaleGroup) c.BaleSelected = int(views_->PlanSelection().size());
    return c;
}

bool TfrmMain::RunCommand(const std::string& id) {
    // The action states are updated whether or not the command ran.
    const bool ran = commands_.Run(id, Context());
    UpdateCommandStates();
    return ran;
}

const QAction* TfrmMain::Action(const std::string& id) const {
    auto it = actions_.find(id);
    // An unknown id gives nullptr.
    return it == actions_.end() ? nullptr : it->second;
}

void TfrmMain::UpdateCommandStates() {
    const kv::CommandContext ctx = Context();
    for (auto& [id, a] : actions_) {
        // Visibility, enabled state and check mark all come from the registry for the current
        // context.
        a->setVisible(commands_.IsVisible(id, ctx));
        a->setEnabled(commands_.IsEnabled(id, ctx));
        if (a->isCheckable()) a->setChecked(commands_.IsChecked(id, ctx));
    }
    // A VoyageCond of 1 shows HARBOUR; any other value shows SEAGOING.
    if (cboVoyage_) cboVoyage_->setCurrentIndex(state_.LoadData.VoyageCond == 1 ? 1 : 0);
    // A menu or submenu whose items are all hidden is hidden too ("Container"
    // on a ship without containers, "C.G. Calculation").
    std::function<bool(QMenu*)> anyShown = [&anyShown](QMenu* menu) {
        bool any = false;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) a->setVisible(anyShown(a->menu()));
            any |= a->isVisible();
        }
        return any;
    };
    for (QAction* top : menuBar()->actions())
        if (top->menu()) top->setVisible(anyShown(top->menu()));
}

// ---- the editing cycle's display ------------------------------------------

std::optional<std::string> TfrmMain::ChooseFile(const kv::FileDialogSpec& d) {
    // A set chooser_ replaces the dialog; OpenConditionFile uses this to open a named file without
    // asking.
    if (chooser_) return chooser_(d);
    QFileDialog dialog(this, Q(d.Title), Q(d.InitialDir), Q(d.Filter));
    // MustExist gives an open dialog limited to existing files; otherwise a save dialog that
    // accepts new names.
    dialog.setAcceptMode(d.MustExist ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(d.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!d.DefaultExt.empty()) dialog.setDefaultSuffix(Q(d.DefaultExt));
    // Cancelling, or accepting with no file selected, gives no value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

bool TfrmMain::OpenConditionFile(const std::string& fileName) {
    FileChooser saved = chooser_;
    // The lambda refers to fileName, which outlives it because chooser_ is restored before this
    // function returns.
    chooser_ = [&fileName](const kv::FileDialogSpec&) { return std::optional<std::string>(fileName); };
    const bool opened = kv::OpenConditionCommand(state_, *this);
    chooser_ = saved;
    UpdateCommandStates();
    return opened;
}

void TfrmMain::ConditionReplaced() {
    // A new or opened condition: every grid set up again, the history of the
    // old one dropped.
    editor_.ClearHistory();
    // The levels are derived again from the new condition's stored arrangement type and panel
    // list.
    tweenLevels_ = kv::LevelsFor(kv::StoredArrangementType(state_), state_.PanelList);
    for (auto& [group, grid] : inputGrids_) grid->SetGrid(kv::LoadGrid(state_, group));
    views_->ConditionReplaced();
    if (contEditor_) contEditor_->NoSlotShown();
    // The stored FloodHold is clamped into the combo's range: with 5 holds, a stored 7 shows index
    // 4 and a negative value shows index 0.
    if (cboFloodHold_->count() > 0) cboFloodHold_->setCurrentIndex(std::clamp(state_.Calc.FloodHold, 0, cboFloodHold_->count() - 1));
}

void TfrmMain::RefreshRow(int group, int item) {
    auto it = inputGrids_.find(group);
    if (it == inputGrids_.end()) return;
    // The row is refreshed on a copy of the grid data, and the whole copy is then set back.
    kv::GridData grid = it->second->Model()->Grid();
    kv::RefreshRow(state_, grid, group, item);
    it->second->SetGrid(grid);
}

void TfrmMain::ConditionSaved() { RefreshDisplay(); }

void TfrmMain::ReloadAllGrids() {
    // Every grid is reloaded from the state; the container page has no grid here.
    for (auto& [group, grid] : inputGrids_) grid->SetGrid(kv::LoadGrid(state_, group));
}

void TfrmMain::BuildConstantSetItems() {
    // One item per constant set in list order, "USER INPUT" first.
    auto* layout = static_cast<QHBoxLayout*>(grpDWC_->layout());
    // Only direct QToolButton children are removed, so the caption label stays first in the
    // layout.
    for (QToolButton* b : grpDWC_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        layout->removeWidget(b);
        delete b;
    }
    const std::vector<std::string> items = kv::ConstantSetItems(state_);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* b = new QToolButton(grpDWC_);
        b->setObjectName(QString("btnDWC%1").arg(i));
        b->setText(Q(items[i]));
        b->setAutoRaise(true);
        const int index = int(i);
        // Button i loads constant set i through LoadConstantSet.
        connect(b, &QToolButton::clicked, this, [this, index] { LoadConstantSet(index); });
        layout->addWidget(b);
    }
}

bool TfrmMain::LoadConstantSet(int index) {
    // The set is loaded through the edit cycle with the editor's request, and the actions are
    // updated whether or not it loaded.
    const bool loaded = kv::LoadConstantSetItem(cycle_, index, editor_.Request);
    UpdateCommandStates();
    return loaded;
}

// Every recalculation started from the window goes through the cycle with the editor's request.
void TfrmMain::Recalculate() { cycle_.Recalculate(editor_.Request); }

void TfrmMain::RefreshDisplay() {
    RefreshLeftPanel();
    // The active grid shows the new results (the constant grid its totals).
    ReloadGrid(ActiveGroup());
    RefreshResultPages();
    views_->Refresh();
    UpdateCommandStates();
}

namespace {

// A value label: its text, and its colours where the panel sets them.
void ShowPanelText(QLabel* l, const kv::PanelText& t) {
    // A missing label is skipped.
    if (!l) return;
    l->setText(Q(t.Text));
    QString style;
    // NoColor leaves that colour unset. With both unset the style is empty, which clears any
    // earlier one.
    if (t.Color != kv::NoColor) style += "background-color: " + FromBgr(t.Color).name() + ";";
    if (t.TextColor != kv::NoColor) style += "color: " + FromBgr(t.TextColor).name() + ";";
    // A style sheet is costly to apply: only when it changes.
    if (l->styleSheet() != style) l->setStyleSheet(style);
}

}  // namespace

void TfrmMain::RefreshLeftPanel() {
    const kv::StatusPanelData p = kv::StatusPanel(state_);
    // The panel data is stored back into the state before it is shown.
    kv::StorePanelState(state_, p);
    // "[*]" marks where Qt shows the modified mark that setWindowModified switches on.
    setWindowTitle(Q(p.Caption) + "[*]");
    setWindowModified(p.Modified);

    statusBox_->setTitle(Q(p.VesselStatusTitle));
    // An unknown name gives nullptr, which ShowPanelText skips.
    auto label = [this](const char* name) {
        auto it = labels_.find(name);
        return it == labels_.end() ? nullptr : it->second;
    };
    for (auto [name, text] : {std::pair{"lblTrim", &p.Trim}, std::pair{"lblHeel", &p.Heel},
                              std::pair{"lblDraft", &p.MeanDraft}, std::pair{"txtfDraft", &p.DraftFwd},
                              std::pair{"txtADraft", &p.DraftAft}, std::pair{"txtMPort", &p.DraftMidPort},
                              std::pair{"txtMStbd", &p.DraftMidStbd}, std::pair{"lblLCG", &p.LCG},
                              std::pair{"lblVCG", &p.VCG}, std::pair{"lblKMT", &p.KMT}, std::pair{"lblGM", &p.GM},
                              std::pair{"lblGoM", &p.GoM}})
        ShowPanelText(label(name), *text);

    pgsDisp_->setValue(p.BarPosition);
    // The bar's position and its shown percent are separate values from the panel data.
    pgsDisp_->setFormat(QString::number(p.DisplacementPercent) + "%");
    const QString barStyle = "QProgressBar::chunk { background: " + FromBgr(p.BarColor).name() + "; }";
    if (pgsDisp_->styleSheet() != barStyle) pgsDisp_->setStyleSheet(barStyle);
    for (auto [name, text] : {std::pair{"lblDisplacement", &p.Displacement}, std::pair{"lblDeadweight", &p.Deadweight},
                              std::pair{"lblLightWeight", &p.Lightweight}, std::pair{"lblcgotot", &p.CargoTotal},
                              std::pair{"lblOtherTot", &p.OtherTotal}, std::pair{"lblDeflection", &p.Deflection},
                              std::pair{"lblWindArea", &p.WindArea}, std::pair{"lblRollPeriod", &p.RollPeriod},
                              std::pair{"lblPermeability", &p.Permeability}, std::pair{"lblTankDraft", &p.TankDraft},
                              std::pair{"lblFloodJudge", &p.FloodingText}})
        SetLabel(name, Q(*text));
    const std::pair<const char*, const kv::StrengthBoxRow*> rows[] = {
        {"SF", &p.SFActual}, {"BM", &p.BMActual}, {"SFA", &p.SFAllow}, {"BMA", &p.BMAllow}};
    const char* frames[] = {"lblSFActFr", "lblBMActFr", "lblSFAllFr", "lblBMAlltFr"};
    // Even i are shear force rows and odd i bending moment rows, which picks the unit. For
    // example, i = 3 writes "lblBMA", "lblBMARate" and "lblBMAlltFr" with BMUnit.
    for (size_t i = 0; i < 4; ++i) {
        const QString stem = QString("lbl") + rows[i].first;
        const bool bm = i % 2 == 1;
        SetLabel(stem, Q(rows[i].second->Value) + " " + Q(bm ? p.BMUnit : p.SFUnit));
        SetLabel(stem + "Rate", Q(rows[i].second->Percent));
        SetLabel(frames[i], Q(rows[i].second->Frame));
    }

    ledStability_->SetLight(p.StabilityLight.OnColor, p.StabilityLight.OffColor, p.StabilityLight.Flashing);
    ledStrength_->SetLight(p.StrengthLight.OnColor, p.StrengthLight.OffColor, p.StrengthLight.Flashing);

    // Tab captions of groups 1 to 8.
    for (int i = 0; i < pcTanks_->count(); ++i) {
        const int group = pcTanks_->widget(i)->property("group").toInt();
        // Group g, from 1 to 8, takes its caption from TabCaptions[g - 1]; the tabs of groups 0
        // and 9 keep theirs.
        if (group >= 1 && group <= 8) pcTanks_->setTabText(i, Q(p.TabCaptions[size_t(group - 1)]));
    }

    // Status bar.
    // The message shown stays until the next tick while it is still a
    // message; otherwise the pane moves on at once (or clears).
    rotation_.SetMessages(p.Messages);
    const std::string shown = spMessage_->text().toStdString();
    if (p.Messages.empty() || std::find(p.Messages.begin(), p.Messages.end(), shown) == p.Messages.end())
        NextMessage();
    spOnlineStatus_->setText(Q(p.OnlineStatus));
    spSeaSG_->setText(Q(p.SeaDensity));
    spLoadLine_->setText(Q(p.LoadLine));

    // Items that follow the condition.
    resultButtons_["Grain"]->setVisible(p.GrainItemVisible);
    // The correction edits exist only when the correction bar was built.
    if (edtTCorr_) {
        const kv::CorrectionTexts t = kv::CorrectionBarTexts(state_);
        edtTCorr_->setText(Q(t.Trim));
        edtHCorr_->setText(Q(t.Heel));
    }
}

void TfrmMain::RefreshResultPages() {
    // Only the current page is refilled, 1 for stability and 2 for strength; the vessel page has
    // nothing to fill here.
    const int page = pcResult_->currentIndex();
    const bool percent = state_.Config.StrengthGraphMode == 1;
    if (page == 1) {
        pbStability_->SetChart(kv::StabilityChartView(kv::StabilityChart(state_)));
        // StabilityView 1 is grain: the grain lever table and criteria grid are shown and the
        // criteria notes hidden.
        if (state_.Calc.StabilityView == 1) {
            grdGZ_->SetGrid(kv::FillGrainGZGrid(state_));
            grdGrain_->SetGrid(kv::GrainCriteriaGrid(state_));
            stabilityGrids_->setCurrentIndex(1);
            criteriaNotes_->hide();
        } else {
            grdGZ_->SetGrid(kv::LeverTable(state_));
            grdStability_->SetGrid(kv::CriteriaGrid(state_));
            QStringList notes;
            for (const std::string& m : state_.Calc.CriteriaMessages) notes << Q(m);
            criteriaNotes_->setText(notes.join('\n'));
            criteriaNotes_->setVisible(!notes.isEmpty());
            stabilityGrids_->setCurrentIndex(0);
        }
    } else if (page == 2) {
        // StrengthView 1 is hold flooding, 2 is torsional moment, and any other value is
        // longitudinal.
        switch (state_.Calc.StrengthView) {
        case 1:
            pbStrength_->SetChart(kv::StrengthChart(state_, percent, true));
            grdFlood_->SetGrid(kv::FillStrengthGrid(state_, true));
            strengthGrids_->setCurrentWidget(grdFlood_);
            break;
        case 2:
            pbStrength_->SetChart(kv::TorsionChart(state_, percent));
            grdTMoment_->SetGrid(kv::FillTorsionGrid(state_));
            strengthGrids_->setCurrentWidget(grdTMoment_);
            break;
        default:
            pbStrength_->SetChart(kv::StrengthChart(state_, percent));
            grdStrength_->SetGrid(kv::FillStrengthGrid(state_));
            strengthGrids_->setCurrentWidget(grdStrength_);
        }
        pnlFloodHold_->setVisible(state_.Calc.StrengthView == 1);
    }
    // FitResultTables runs on every refresh, since the needed column widths can change with new
    // data.
    FitResultTables();
}

// Tick gives the next text from the messages set in RefreshLeftPanel.
void TfrmMain::NextMessage() { spMessage_->setText(Q(rotation_.Tick())); }

// ---- pages ----------------------------------------------------------------

void TfrmMain::ShowPage(const std::string& page) {
    // The result pages' other views by their own names.
    if (page == "grain" || page == "intact") return SelectStabilityView(page == "grain" ? 1 : 0);
    // Both selectors come back here with "stability" or "strength", which these first tests do not
    // catch.
    if (page == "flooding" || page == "torsion" || page == "longitudinal")
        return SelectStrengthView(page == "flooding" ? 1 : page == "torsion" ? 2 : 0);
    if (page == "stability" || page == "strength") {
        // The charts and their tables take the larger share of the height.
        const int h = mainSplit_->height();
        // With h = 800, a result area under 440 pixels is set to 480 over 320; a larger one is
        // left as it is.
        if (mainSplit_->sizes().value(0) < h * 11 / 20) mainSplit_->setSizes({h * 3 / 5, h - h * 3 / 5});
    }
    if (page == "stability") {
        pcResult_->setCurrentIndex(1);
        // The checked item follows the stored stability view.
        resultButtons_[state_.Calc.StabilityView == 1 ? "Grain" : "Intact"]->setChecked(true);
    } else if (page == "strength") {
        pcResult_->setCurrentIndex(2);
        const char* keys[] = {"Longitudinal", "Flooding", "Torsion"};
        // StrengthView is clamped to 0 to 2 to pick the item's key.
        resultButtons_[keys[std::clamp(state_.Calc.StrengthView, 0, 2)]]->setChecked(true);
    } else {
        pcResult_->setCurrentIndex(0);
        resultButtons_["Vessel"]->setChecked(true);
        // The plan and the bay view take most of the height.
        if (page == "plan" || page == "bay") {
            // "plan" opens the bale tab and "bay" the tab of group 9. With h = 800, the result
            // area gets 266 pixels and the input area 534.
            ShowInputTab(page == "plan" ? kv::BaleGroup : 9);
            const int h = mainSplit_->height();
            mainSplit_->setSizes({h / 3, h - h / 3});
        }
    }
    // The chosen page is refilled after every switch.
    RefreshResultPages();
}

void TfrmMain::FitResultTables() {
    // The tables beside the charts as wide as their columns need, up to half
    // the page, the charts the rest; once the officer has moved the line
    // between them it stays where it was put.
    auto fit = [](QSplitter* split, int need) {
        if (split->property("moved").toBool()) return;
        // want is the lesser of need and half the width. For width 1000 and need 620, want is 500,
        // so sizes [700, 300] become [500, 500] with the total kept.
        const int want = std::min(need, split->width() / 2);
        const QList<int> sizes = split->sizes();
        if (sizes.size() == 2 && sizes[1] != want) split->setSizes({sizes[0] + sizes[1] - want, want});
    };
    if (pcResult_->currentIndex() == 1) {
        // The stability stack holds only GridViews, so its current widget is cast directly.
        fit(stabilitySplit_, static_cast<GridView*>(stabilityGrids_->currentWidget())->NeededWidth());
    } else if (pcResult_->currentIndex() == 2) {
        auto* grid = static_cast<GridView*>(strengthGrids_->currentWidget());
        // The strength side must fit both the current grid and the right column's own minimum
        // width, which includes the "Graph by" box and the flood panel; it takes the wider of the
        // two.
        fit(strengthSplit_, std::max(grid->NeededWidth(), pnlFloodHold_->parentWidget()->minimumSizeHint().width()));
    }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e) {
    // A chart's page laid out anew (shown, or the window resized).
    if (e->type() == QEvent::Resize && (watched == stabilitySplit_ || watched == strengthSplit_)) FitResultTables();
    // The event is passed on to the base class, not consumed.
    return QMainWindow::eventFilter(watched, e);
}

void TfrmMain::SelectStabilityView(int view) {
    // The page switches before Recalculate, so any refresh of the result pages during it fills the
    // stability page. ShowPage then checks the item and refills the page.
    state_.Calc.StabilityView = view;
    pcResult_->setCurrentIndex(1);
    Recalculate();
    ShowPage("stability");
}

void TfrmMain::SelectStrengthView(int view) {
    // The page switches before Recalculate for the same reason, here for the strength page.
    state_.Calc.StrengthView = view;
    pcResult_->setCurrentIndex(2);
    Recalculate();
    ShowPage("strength");
}

// ---- the plan's place ---------------------------------------------------------

void TfrmMain::PlacePlan() {
    // Without a bale tab there is no plan splitter, and nothing is moved.
    if (!baleSplit_ || !mimicHost_) return;
    const int group = ActiveGroup();
    // Mimic mode applies only to groups 1 to 7; other tabs keep the plan above the bale grid.
    const bool mimic = mimic_ && group >= 1 && group <= 7;
    for (auto& [g, grid] : inputGrids_)
        if (g != kv::BaleGroup) grid->setVisible(!(mimic && g == group));
    QWidget* plan = views_->PlanPanel();
    if (mimic) {
        // setParent(nullptr) hides a widget, so the plan and the host are shown again after they
        // move.
        plan->setParent(nullptr);
        // The plan goes first in the host, with stretch 1, beside the mimic panel.
        static_cast<QHBoxLayout*>(mimicHost_->layout())->insertWidget(0, plan, 1);
        mimicHost_->setParent(nullptr);
        pcTanks_->currentWidget()->layout()->addWidget(mimicHost_);
        mimicHost_->show();
    } else if (plan->parentWidget() != baleSplit_) {
        mimicHost_->hide();
        plan->setParent(nullptr);
        baleSplit_->insertWidget(0, plan);
    }
    plan->show();
}

// ---- input grids -----------------------------------------------------------

void TfrmMain::PlanSelectionChanged() {
    // The grid follows the plan: the row of the first selected item or tank.
    const int group = ActiveGroup();
    GridView* grid = InputGrid(group);
    const int row = kv::PlanSelectionGridRow(state_, {group, views_->DisplayLevel()}, views_->PlanSelection());
    // A negative row means no matching item and leaves the selection as it is. Otherwise the grid
    // row minus FixedRows is the view row: row 5 with one fixed row selects view row 4.
    if (grid && row >= 0) grid->selectRow(row - grid->Model()->Grid().FixedRows);
    UpdateCommandStates();
}

GridView* TfrmMain::InputGrid(int group) const {
    auto it = inputGrids_.find(group);
    return it == inputGrids_.end() ? nullptr : it->second;
}

int TfrmMain::ActiveGroup() const {
    QWidget* page = pcTanks_ ? pcTanks_->currentWidget() : nullptr;
    // Before pcTanks_ exists, or when it has no page, the group is 0.
    return page ? page->property("group").toInt() : 0;
}

void TfrmMain::ShowInputTab(int group) {
    for (int i = 0; i < pcTanks_->count(); ++i)
        if (pcTanks_->widget(i)->property("group").toInt() == group) pcTanks_->setCurrentIndex(i);
}

void TfrmMain::ReloadGrid(int group) {
    // A group without a grid, such as the container page, is skipped.
    if (GridView* grid = InputGrid(group)) grid->SetGrid(kv::LoadGrid(state_, group));
}

bool TfrmMain::EditCell(int group, int row, int col, const std::string& text) {
    // Grid row i + 1 is item i; the core refreshes the row and the display.
    const kv::CellResult r = editor_.EditCell(group, row - 1, col, text);
    UpdateCommandStates();
    // Only an accepted cell returns true.
    return r == kv::CellResult::Accepted;
}

void TfrmMain::GridDoubleClicked(int group, int row, int col) {
    // Grid row i + 1 is item i, as in EditCell.
    editor_.DoubleClickCell(group, row - 1, col);
    UpdateCommandStates();
}

void TfrmMain::UndoRedo(bool undo) {
    const int group = ActiveGroup();
    const std::optional<kv::CellChange> change = undo ? editor_.Undo(group) : editor_.Redo(group);
    if (change) {
        // The tab and cell of the change are shown.
        ShowInputTab(change->Group);
        if (GridView* grid = InputGrid(change->Group)) {
            // Item i is grid row i + 1, shown at that row minus FixedRows: item 3 with one fixed
            // row is view row 3.
            const int row = change->Item + 1 - grid->Model()->Grid().FixedRows;
            grid->setCurrentIndex(grid->Model()->index(row, change->Column));
        }
    }
    UpdateCommandStates();
}

void TfrmMain::Clipboard(const std::string& id) {
    const int group = ActiveGroup();
    GridView* grid = InputGrid(group);
    if (!grid) return;
    // FixedRows turns the view's current row into a grid row for Paste.
    const int fixed = grid->Model()->Grid().FixedRows;
    if (id == "EditSelectAll") {
        grid->selectAll();
        return;
    }
    if (id == "EditPaste") {
        const QModelIndex at = grid->currentIndex();
        if (!at.isValid()) return;
        // The paste starts at the current cell's grid row (view row plus FixedRows) and column.
        editor_.Paste(group, at.row() + fixed, at.column(), QApplication::clipboard()->text().toStdString());
        UpdateCommandStates();
        return;
    }
    const kv::GridSelection sel = grid->SelectedBlock();
    if (sel.Empty()) return;
    // Cut and Copy both put the editor's text for the selected block on the clipboard; an empty
    // selection does nothing.
    QApplication::clipboard()->setText(Q(id == "EditCut" ? editor_.Cut(group, sel) : editor_.Copy(group, sel)));
}

void TfrmMain::ApplyCorrection() {
    if (!edtTCorr_ || !edtHCorr_) return;
    if (!kv::ApplyCorrectionBar(cycle_, edtTCorr_->text().toStdString(), edtHCorr_->text().toStdString(),
                                editor_.Request)) {
        // Nothing stored: the edits show the stored values again.
        const kv::CorrectionTexts t = kv::CorrectionBarTexts(state_);
        edtTCorr_->setText(Q(t.Trim));
        edtHCorr_->setText(Q(t.Heel));
    }
    UpdateCommandStates();
}

// ---- dialogs ----------------------------------------------------------------

void TfrmMain::ShowWarningAlarm() { ShowWarningAlarmDialog(state_, this); }
void TfrmMain::ShowHelp() { ShowHelpWindow(this); }
void TfrmMain::ShowAbout() { ShowAboutBox(state_, this); }

// ---- closing ----------------------------------------------------------------

bool TfrmMain::CloseQuery() {
    // A cancelled or failed save keeps the window open.
    if (!kv::PromptSaveChanges(state_, *this)) return false;
    // Without a message sink the window stays open.
    kv::MessageSink* sink = state_.Messages();
    if (!sink || sink->Ask("Do you want to exit?", kv::MsgButtons::OkCancel) != kv::MsgAnswer::Ok) return false;
    // Shut-down: the settings are kept for the next start.
    try {
        // The settings are written to config.cfg in the project directory under the program's
        // path.
        kv::WriteConfigFile(state_.Config, state_.ExePath + state_.ProjectDir + "config.cfg");
    } catch (const std::exception& e) {
        // A failed write is reported, and the window still closes.
        sink->ShowMessage(e.what());
    }
    return true;
}

void TfrmMain::closeEvent(QCloseEvent* e) {
    // closing_ lets any later close event through without asking again.
    if (closing_ || CloseQuery()) {
        closing_ = true;
        e->accept();
    } else {
        e->ignore();
    }
}

}  // namespace kvui
