/*
 * Environment Options dialog, with tabbed pages for fonts, sea density, graph labels, units, load
 * line zone, colours and pictures, container weights, warning limits and air draft. All values
 * live in one kv::EnvOptionsFields. On each showing, Load fills it with kv::LoadEnvOptions and
 * spreads it over the widgets. Fields gathers the widgets back into a copy, and accept passes that
 * copy to kv::StoreEnvOptions and writes config.cfg. Fonts and colours are edited directly in
 * fields_, through FontPicker and ColorPicker when they are set and through the Qt standard
 * dialogs otherwise.
 */
#include "ui/EnvOptionsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/ConfigFile.h"
#include "model/ViewData.h"
#include <QDialogButtonBox>

#include "ui/DialogParts.h"
#include "ui/QtColors.h"

namespace kvui {

namespace {

// Font style bits of a font record: bold 1, italic 2, underline 4, strike-out 8.
QFont FontOf(const kv::font_rec& f) {
    // The family comes from the record's name. A size of zero or below leaves Qt's default point
    // size.
    QFont font(QS(f.Name.str()));
    if (f.Size > 0) font.setPointSize(f.Size);
    // For example, a Style of 5 gives bold and underline.
    font.setBold(f.Style & 1);
    font.setItalic(f.Style & 2);
    font.setUnderline(f.Style & 4);
    font.setStrikeOut(f.Style & 8);
    return font;
}

void StoreFont(kv::font_rec& f, const QFont& font) {
    f.Name.set(font.family().toStdString());  // cut to the record's 50 characters
    // pointSize is -1 for a pixel-sized font; the record then keeps its old size.
    f.Size = font.pointSize() > 0 ? font.pointSize() : f.Size;
    // Bold with strike-out, for example, is stored as 1 | 8 = 9.
    f.Style = uint8_t((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                      (font.strikeOut() ? 8 : 0));
}

// Button ids are the caption positions, counted from 0. A field value n checks the n-th caption,
// and checkedId gives the same number back.
QButtonGroup* Radios(QWidget* parent, QBoxLayout* into, const char* name, std::initializer_list<const char*> captions) {
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    int id = 0;
    for (const char* c : captions) {
        auto* b = new QRadioButton(c, parent);
        group->addButton(b, id++);
        into->addWidget(b);
    }
    return group;
}

// The new button group goes back through group, and the box is the return value, so the caller
// keeps both.
QGroupBox* RadioBox(QWidget* parent, const char* caption, const char* name, std::initializer_list<const char*> captions,
                    QButtonGroup*& group) {
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    group = Radios(box, l, name, captions);
    return box;
}

// Converts to the BGR integer the fields use; FromBgr is the reverse, used for showing.
int32_t ToBgr(const QColor& c) { return kv::BgrOf(c.red(), c.green(), c.blue()); }

}  // namespace

TdlgConfig::TdlgConfig(kv::KvState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("dlgConfig");
    setWindowTitle("Environment Options");
    // The container parts depend on ship option 10, and the view size box also needs service mode.
    const bool containers = state.ShipInfo.OptionOn(10);
    const bool service = state.ServiceMode;
    // The captions below take the unit names that are current when the dialog is built.
    const QString lu = QS(state.Units.UnitNames[kv::UnitLength]);
    const QString wu = QS(state.Units.UnitNames[kv::UnitWeight]);
    auto* v = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    v->addWidget(pages_, 1);
    v->addWidget(OkCancelButtons(this));

    // ---- General
    auto* general = new QWidget;
    auto* gl = new QVBoxLayout(general);
    auto* fonts = new QGroupBox("Font", general);
    auto* fl = new QHBoxLayout(fonts);
    const char* fontCaptions[] = {"Status", "Stability", "Strength"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(fonts);
        b->setObjectName(QString("btnFont%1").arg(fontCaptions[i]));
        b->setToolTip(fontCaptions[i]);
        fl->addWidget(new QLabel(fontCaptions[i]));
        fl->addWidget(b, 1);
        fontButtons_[size_t(i)] = b;
        // Button i edits fields_.Fonts[i], so Status, Stability and Strength follow that index
        // order.
        connect(b, &QPushButton::clicked, this, [this, i] { PickFont(i); });
    }
    gl->addWidget(fonts);
    auto* sea = new QHBoxLayout;
    edtSeaDensity_ = new NumberEdit("edtSeaDensity", "0.0000", general);
    sea->addWidget(new QLabel("Sea water density"));
    sea->addWidget(edtSeaDensity_);
    sea->addStretch(1);
    gl->addLayout(sea);
    // When the edit is left, a valid density is replaced by its clamped value. Text that isn't a
    // number is left as it is, for Fields to ignore.
    connect(edtSeaDensity_, &QLineEdit::editingFinished, this, [this] {
        kv::Extended d = 0;
        if (edtSeaDensity_->Value(d)) edtSeaDensity_->SetValue(kv::ClampSeaDensity(d));
    });
    chkShowMax_ = new QCheckBox("Display maximum S.F and B.M  on graph", general);
    chkShowMax_->setObjectName("chkShowMax");
    gl->addWidget(chkShowMax_);
    auto* xl = new QHBoxLayout;
    xl->addWidget(new QLabel("X Label :"));
    rgpXLabel_ = Radios(general, xl, "rgpXLabel", {"Frame No", "Distance"});
    xl->addStretch(1);
    gl->addLayout(xl);
    auto* mf = new QHBoxLayout;
    cboMaxFont_ = new QComboBox(general);
    cboMaxFont_->setObjectName("cboMaxFont");
    // The combo is editable, so sizes outside 4 to 14 can be typed; the value is kept as text.
    cboMaxFont_->setEditable(true);
    for (int s = 4; s <= 14; ++s) cboMaxFont_->addItem(QString::number(s));
    mf->addWidget(new QLabel("Maximum Font : "));
    mf->addWidget(cboMaxFont_);
    mf->addStretch(1);
    gl->addLayout(mf);
    auto* viewSize = new QGroupBox("Container View Size Setting", general);
    auto* vl = new QHBoxLayout(viewSize);
    edtViewWidth_ = new QLineEdit(viewSize);
    edtViewWidth_->setObjectName("edtViewWidth");
    edtViewHeight_ = new QLineEdit(viewSize);
    edtViewHeight_->setObjectName("edtViewHeight");
    vl->addWidget(new QLabel("Width"));
    vl->addWidget(edtViewWidth_);
    vl->addWidget(new QLabel("Height"));
    vl->addWidget(edtViewHeight_);
    viewSize->setVisible(containers && service);
    gl->addWidget(viewSize);
    gl->addStretch(1);
    pages_->addTab(general, "General");

    // ---- Unit Setting
    auto* units = new QWidget;
    auto* ul = new QGridLayout(units);
    ul->addWidget(RadioBox(units, "Length", "rgpLength", {"m", "ft"}, rgpLength_), 0, 0);
    ul->addWidget(RadioBox(units, "Volume", "rgpVolume", {"CuM", "Bbls"}, rgpVolume_), 0, 1);
    ul->addWidget(RadioBox(units, "Weight", "rgpWeight", {"Mt", "Lt"}, rgpWeight_), 0, 2);
    ul->addWidget(RadioBox(units, "Density", "rgpDensity", {"S.G", "S.F"}, rgpDensity_), 1, 0);
    grpSFUnit_ = RadioBox(units, "Stowage Factor Unit", "rgpSFUnit", {"CuM/MT", "CuM/LT", "CuFT/MT", "CuFT/LT"},
                          rgpSFUnit_);
    ul->addWidget(grpSFUnit_, 1, 1, 1, 2);
    ul->setRowStretch(2, 1);
    // The stowage factor unit applies only while density is shown as S.F (id 1).
    connect(rgpDensity_, &QButtonGroup::idClicked, this, [this](int id) { grpSFUnit_->setEnabled(id == 1); });
    pages_->addTab(units, "Unit Setting");

    // ---- Variable
    auto* variable = new QWidget;
    auto* varl = new QVBoxLayout(variable);
    auto* zoneBox = new QGroupBox("Load Line", variable);
    auto* zl = new QGridLayout(zoneBox);
    cboZone_ = new QComboBox(zoneBox);
    cboZone_->setObjectName("cboZone");
    // The items are added before the change handler below is connected, so filling the combo
    // doesn't run the handler while edtMaxDraft_ is still unset.
    for (const std::string& z : kv::ZoneNames(state.ShipInfo)) cboZone_->addItem(QS(z));
    auto value = [&](const char* name) {
        auto* l = new QLabel(zoneBox);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    lblFreeboardCaption_ = new QLabel("Freeboard", zoneBox);
    lblFreeboard_ = value("lblFreeboard");
    lblDraftCaption_ = new QLabel("Draft", zoneBox);
    lblDraft_ = value("lblDraft");
    lblDisp_ = value("lblDisplacement");
    lblDwt_ = value("lblDeadweight");
    zl->addWidget(new QLabel("Zone"), 0, 0);
    zl->addWidget(cboZone_, 0, 1);
    zl->addWidget(lblFreeboardCaption_, 1, 0);
    zl->addWidget(lblFreeboard_, 1, 1);
    zl->addWidget(lblDraftCaption_, 2, 0);
    zl->addWidget(lblDraft_, 2, 1);
    zl->addWidget(new QLabel("Displacement"), 1, 2);
    zl->addWidget(lblDisp_, 1, 3);
    zl->addWidget(new QLabel("Deadweight"), 2, 2);
    zl->addWidget(lblDwt_, 2, 3);
    zl->setColumnStretch(4, 1);
    varl->addWidget(zoneBox);
    // A zone change reads the widgets into fields_ and hands fields_ to kv::ZoneStep for the new
    // zone figures. It then refills the maximum draft edit from fields_ and redraws the zone
    // labels.
    connect(cboZone_, &QComboBox::currentIndexChanged, this, [this] {
        fields_ = Fields();
        zone_ = kv::ZoneStep(state_.ShipInfo, state_.Units, fields_);
        edtMaxDraft_->SetValue(fields_.MaxDraft);
        ShowZone();
    });

    auto* look = new QGroupBox("Colour and Picture", variable);
    auto* ll = new QGridLayout(look);
    // Each colour button holds a pointer to its int32_t in fields_. fields_ is a member that is
    // only ever assigned to, so the pointer stays valid, and PickColor writes the choice straight
    // into it.
    auto colorButton = [&](const char* name, int32_t* color) {
        auto* b = new QPushButton(look);
        b->setObjectName(name);
        b->setFixedWidth(60);
        connect(b, &QPushButton::clicked, this, [this, b, color] { PickColor(b, *color); });
        return b;
    };
    auto pictureField = [&](const char* name) {
        auto* e = new QLineEdit(look);
        e->setObjectName(name);
        // Picture names are limited to 50 characters.
        e->setMaxLength(50);
        return e;
    };
    btnSkyColor_ = colorButton("btnSkyColor", &fields_.SkyColor);
    btnSeaColor_ = colorButton("btnSeaColor", &fields_.SeaColor);
    edtSkyPicture_ = pictureField("edtSkyPicture");
    edtSeaPicture_ = pictureField("edtSeaPicture");
    int row = 0;
    // The Sky and Sea rows are built alike: caption, colour button, picture name, and a browse
    // button that fills that row's name.
    for (auto [caption, button, field] : {std::tuple{"Sky", btnSkyColor_, edtSkyPicture_},
                                          std::tuple{"Sea", btnSeaColor_, edtSeaPicture_}}) {
        ll->addWidget(new QLabel(caption), row, 0);
        ll->addWidget(button, row, 1);
        ll->addWidget(field, row, 2);
        auto* browse = new QPushButton("...", look);
        browse->setFixedWidth(32);
        QLineEdit* f = field;
        connect(browse, &QPushButton::clicked, this, [this, f] { PickPicture(f); });
        ll->addWidget(browse, row, 3);
        ++row;
    }
    // Tank colours cover groups 2 to 7; fields_.TankColors[i] belongs to group i + 2.
    for (int i = 0; i < 6; ++i) {
        const int group = i + 2;
        const std::string name = state.TankGroup.Groups[size_t(group)].GroupName.str();
        tankColorButtons_[size_t(i)] =
            colorButton(QString("btnTankColor%1").arg(group).toUtf8().constData(), &fields_.TankColors[size_t(i)]);
        // A group without a name shows as "Group n". Three groups go on each row: for i = 4, the
        // label goes on row + 1 in column 2 and the button in column 3.
        ll->addWidget(new QLabel(QS(name.empty() ? "Group " + std::to_string(group) : name)), row + i / 3,
                      4 + (i % 3) * 2 - 4 + 0);
        ll->addWidget(tankColorButtons_[size_t(i)], row + i / 3, 1 + (i % 3) * 2 - 1 + 1);
    }
    varl->addWidget(look);

    auto* contWeight = new QGroupBox("Container weight ", variable);
    auto* cw = new QFormLayout(contWeight);
    edtMaxWeight20_ = new NumberEdit("edtMaxWeight20", "0.000", contWeight);
    edtMaxWeight40_ = new NumberEdit("edtMaxWeight40", "0.000", contWeight);
    cw->addRow("Maximum 20FT container weight (" + wu + ")", edtMaxWeight20_);
    cw->addRow("Maximum 40FT container weight (" + wu + ")", edtMaxWeight40_);
    contWeight->setVisible(containers);
    auto* contVcg = new QGroupBox("Container VCG Setting", variable);
    auto* cv = new QFormLayout(contVcg);
    edtContVCG_ = new NumberEdit("edtContVCG", "0.000", contVcg);
    cv->addRow("Average VCG of container (%)", edtContVCG_);
    contVcg->setVisible(containers);
    auto* contRow = new QHBoxLayout;
    contRow->addWidget(contWeight);
    contRow->addWidget(contVcg);
    varl->addLayout(contRow);
    varl->addStretch(1);
    pages_->addTab(variable, "Variable");

    // ---- Warning Limits
    auto* limits = new QWidget;
    auto* lf = new QGridLayout(limits);
    int lrow = 0;
    auto limit = [&](const char* name, const char* caption, const QString& unit) {
        auto* e = new NumberEdit(name, "0.000", limits);
        // The limits are editable only in service mode.
        e->setReadOnly(!service);
        lf->addWidget(new QLabel(caption), lrow, 0);
        lf->addWidget(e, lrow, 1);
        lf->addWidget(new QLabel(unit), lrow, 2);
        ++lrow;
        return e;
    };
    edtMinDraftFwd_ = limit("edtMinDraftFwd", "Minimum draft forward", lu);
    edtMaxDraft_ = limit("edtMaxDraft", "Maximum draft", lu);
    edtByStern_ = limit("edtByStern", "By stern", lu);
    edtByHead_ = limit("edtByHead", "By head", lu);
    edtMaxHeel_ = limit("edtMaxHeel", "Maximum Heel angle", "deg");
    edtMaxGM_ = limit("edtMaxGM", "Maximum GM", lu);
    lf->setRowStretch(lrow, 1);
    lf->setColumnStretch(3, 1);
    // textEdited fires only on typing, not on SetValue, so rewriting the value here doesn't run
    // the handler again. The text is rewritten only when the check changed the number.
    connect(edtByStern_, &QLineEdit::textEdited, this, [this] {
        kv::Extended t = 0;
        if (!edtByStern_->Value(t)) return;
        const kv::Extended checked = kv::CheckByStern(t, state_.ShipInfo.TrimSign);
        if (checked != t) edtByStern_->SetValue(checked);
    });
    connect(edtByHead_, &QLineEdit::textEdited, this, [this] {
        kv::Extended t = 0;
        if (!edtByHead_->Value(t)) return;
        const kv::Extended checked = kv::CheckByHead(t, state_.ShipInfo.TrimSign);
        if (checked != t) edtByHead_->SetValue(checked);
    });
    pages_->addTab(limits, "Warning Limits");

    // ---- Air Draft
    auto* air = new QWidget;
    auto* al = new QGridLayout(air);
    edtHatchHeight_ = new NumberEdit("edtHatchHeight", "0.000", air);
    edtHatchHeight_->setReadOnly(!service);
    al->addWidget(new QLabel("Height above BL to the cargo hatch"), 0, 0);
    al->addWidget(edtHatchHeight_, 0, 1);
    al->addWidget(new QLabel(lu), 0, 2);
    al->setRowStretch(1, 1);
    al->setColumnStretch(3, 1);
    pages_->addTab(air, "Air Draft");

    // The dialog opens on the General page.
    pages_->setCurrentIndex(0);
    resize(720, 560);
}

void TdlgConfig::showEvent(QShowEvent* e) {
    // The fields are reloaded on every showing, so edits from a cancelled showing are dropped.
    // Fonts are the exception, since PickFont has already put them in the config.
    Load();
    QDialog::showEvent(e);
}

void TdlgConfig::Load() {
    // zone_ is passed along here and is what ShowZone shows below.
    fields_ = kv::LoadEnvOptions(state_.Config, state_.Units, state_.ShipInfo, zone_);
    const kv::EnvOptionsFields& f = fields_;
    for (int i = 0; i < 3; ++i) ShowFontButton(i);
    edtSeaDensity_->SetValue(f.SeaDensity);
    chkShowMax_->setChecked(f.ShowMaxOnGraph);
    auto check = [](QButtonGroup* g, int id) {
        // An id with no button leaves the group as it was.
        if (QAbstractButton* b = g->button(id)) b->setChecked(true);
    };
    check(rgpXLabel_, f.XLabelMode);
    check(rgpLength_, f.LengthUnit);
    check(rgpVolume_, f.VolumeUnit);
    check(rgpWeight_, f.WeightUnit);
    check(rgpDensity_, f.DensityChoice);
    check(rgpSFUnit_, f.StowageFactorUnit);
    grpSFUnit_->setEnabled(f.StowageFactorEnabled);
    ShowColor(btnSkyColor_, f.SkyColor);
    ShowColor(btnSeaColor_, f.SeaColor);
    edtSkyPicture_->setText(QS(f.SkyPicture));
    edtSeaPicture_->setText(QS(f.SeaPicture));
    for (size_t i = 0; i < 6; ++i) ShowColor(tankColorButtons_[i], f.TankColors[i]);
    {
        // Signals are blocked so that setting the zone doesn't run the zone handler, which would
        // read half-filled edits into fields_.
        const QSignalBlocker block(cboZone_);
        // An index outside the list clears the selection (-1).
        cboZone_->setCurrentIndex(f.Zone >= 0 && f.Zone < cboZone_->count() ? f.Zone : -1);
    }
    ShowZone();
    edtMinDraftFwd_->SetValue(f.MinDraftFwd);
    edtMaxDraft_->SetValue(f.MaxDraft);
    edtByStern_->SetValue(f.ByStern);
    edtByHead_->SetValue(f.ByHead);
    edtMaxHeel_->SetValue(f.MaxHeel);
    edtMaxGM_->SetValue(f.MaxGM);
    edtMaxWeight20_->SetValue(f.MaxWeight20);
    edtMaxWeight40_->SetValue(f.MaxWeight40);
    edtContVCG_->SetValue(f.ContVCGPercent);
    edtHatchHeight_->SetValue(f.HatchHeight);
    cboMaxFont_->setCurrentText(QS(f.MaxFontSize));
    edtViewWidth_->setText(QS(f.ContViewWidth));
    edtViewHeight_->setText(QS(f.ContViewHeight));
}

void TdlgConfig::ShowZone() {
    lblFreeboardCaption_->setVisible(zone_.FreeboardShown);
    lblFreeboard_->setVisible(zone_.FreeboardShown);
    lblDraftCaption_->setVisible(zone_.DraftShown);
    lblDraft_->setVisible(zone_.DraftShown);
    const QString lu = " " + QS(state_.Units.UnitNames[kv::UnitLength]);
    const QString wu = " " + QS(state_.Units.UnitNames[kv::UnitWeight]);
    lblFreeboard_->setText(QS(zone_.Freeboard) + lu);
    lblDraft_->setText(QS(zone_.Draft) + lu);
    // Displacement and deadweight keep their previous text when the zone gives none.
    if (!zone_.Displacement.empty()) lblDisp_->setText(QS(zone_.Displacement) + wu);
    if (!zone_.Deadweight.empty()) lblDwt_->setText(QS(zone_.Deadweight) + wu);
}

kv::EnvOptionsFields TdlgConfig::Fields() const {
    kv::EnvOptionsFields f = fields_;  // fonts, colours and what no edit holds
    f.SeaDensity = edtSeaDensity_->ValueOr(f.SeaDensity);
    f.ShowMaxOnGraph = chkShowMax_->isChecked();
    // checkedId is -1 when no button is checked; it is stored as 0.
    f.XLabelMode = std::max(0, rgpXLabel_->checkedId());
    f.LengthUnit = std::max(0, rgpLength_->checkedId());
    f.VolumeUnit = std::max(0, rgpVolume_->checkedId());
    f.WeightUnit = std::max(0, rgpWeight_->checkedId());
    f.DensityChoice = std::max(0, rgpDensity_->checkedId());
    f.StowageFactorUnit = std::max(0, rgpSFUnit_->checkedId());
    // This is derived rather than read from the box, so it always matches the density choice.
    f.StowageFactorEnabled = f.DensityChoice == 1;
    f.SkyPicture = edtSkyPicture_->text().toStdString();
    f.SeaPicture = edtSeaPicture_->text().toStdString();
    f.Zone = cboZone_->currentIndex();
    // Each number keeps its previous value when the edit's text isn't a number.
    f.MinDraftFwd = edtMinDraftFwd_->ValueOr(f.MinDraftFwd);
    f.MaxDraft = edtMaxDraft_->ValueOr(f.MaxDraft);
    f.ByStern = edtByStern_->ValueOr(f.ByStern);
    f.ByHead = edtByHead_->ValueOr(f.ByHead);
    f.MaxHeel = edtMaxHeel_->ValueOr(f.MaxHeel);
    f.MaxGM = edtMaxGM_->ValueOr(f.MaxGM);
    f.MaxWeight20 = edtMaxWeight20_->ValueOr(f.MaxWeight20);
    f.MaxWeight40 = edtMaxWeight40_->ValueOr(f.MaxWeight40);
    f.ContVCGPercent = edtContVCG_->ValueOr(f.ContVCGPercent);
    f.HatchHeight = edtHatchHeight_->ValueOr(f.HatchHeight);
    // The maximum font and view sizes are kept as trimmed text and are not checked as numbers
    // here.
    f.MaxFontSize = cboMaxFont_->currentText().trimmed().toStdString();
    f.ContViewWidth = edtViewWidth_->text().trimmed().toStdString();
    f.ContViewHeight = edtViewHeight_->text().trimmed().toStdString();
    return f;
}

void TdlgConfig::accept() {
    // The sea water density is kept in range also when OK follows the typing
    // directly.
    kv::EnvOptionsFields f = Fields();
    f.SeaDensity = kv::ClampSeaDensity(f.SeaDensity);
    // StoreEnvOptions returns an error text, or an empty one on success. It is given the ship
    // info, config, units, load data and maximum displacement.
    const std::string error = kv::StoreEnvOptions(f, zone_, state_.ShipInfo, state_.Config, state_.Units,
                                                  state_.LoadData, state_.MaxDisplacement);
    if (!error.empty()) {
        Messages().ShowMessage(error);
        return;  // nothing stored; the dialog stays open
    }
    try {
        // The file is written only after the settings were stored. A write failure is reported,
        // but the dialog still closes.
        kv::WriteConfigFile(state_.Config, state_.ExePath + state_.ProjectDir + "config.cfg");
    } catch (const std::exception& e) {
        // The settings are in use; only the file could not be written.
        Messages().ShowMessage(e.what());
    }
    QDialog::accept();
}

void TdlgConfig::ShowFontButton(int index) {
    const kv::font_rec& r = fields_.Fonts[size_t(index)];
    QPushButton* b = fontButtons_[size_t(index)];
    b->setText(QS(r.Name.str()) + " " + QString::number(r.Size));
    b->setFont(FontOf(r));
}

void TdlgConfig::PickFont(int index) {
    const QFont current = FontOf(fields_.Fonts[size_t(index)]);
    std::optional<QFont> chosen;
    // A set FontPicker replaces the Qt font dialog; an empty optional means the choice was
    // cancelled.
    if (FontPicker) {
        chosen = FontPicker(current);
    } else {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, current, this);
        if (ok) chosen = f;
    }
    if (!chosen) return;
    // The font is kept at once, also when the dialog is cancelled later.
    StoreFont(fields_.Fonts[size_t(index)], *chosen);
    // The font is also copied into state_.Config at once, so it survives Cancel and the next Load.
    state_.Config.Fonts[size_t(index)] = fields_.Fonts[size_t(index)];
    ShowFontButton(index);
}

void TdlgConfig::ShowColor(QPushButton* b, int32_t color) {
    // The colour is shown as the button's background through a style sheet.
    b->setStyleSheet(QString("background-color: %1;").arg(FromBgr(color).name()));
}

void TdlgConfig::PickColor(QPushButton* b, int32_t& color) {
    std::optional<QColor> chosen;
    if (ColorPicker) {
        chosen = ColorPicker(FromBgr(color));
    } else {
        const QColor c = QColorDialog::getColor(FromBgr(color), this);
        // An invalid colour means the Qt dialog was cancelled.
        if (c.isValid()) chosen = c;
    }
    if (!chosen) return;
    // Writes through the reference into fields_, so Fields and accept pick the colour up.
    color = ToBgr(*chosen);
    ShowColor(b, color);
}

void TdlgConfig::PickPicture(QLineEdit* field) {
    // Browsing starts in the image folder under ExePath.
    const QString dir = QS(state_.ExePath + state_.ImageDir);
    const QString file = PicturePicker ? PicturePicker(dir)
                                       : QFileDialog::getOpenFileName(this, "Select picture file....", dir,
                                                                      "Image Files (*.*)");
    if (file.isEmpty()) return;
    // An empty result means the choice was cancelled. Otherwise only the file name is kept,
    // without its folder.
    field->setText(QFileInfo(file).fileName());
}

kv::MessageSink& TdlgConfig::Messages() {
    // Uses the state's sink if it has one, else the dialog's own.
    if (kv::MessageSink* m = state_.Messages()) return *m;
    return sink_;
}

}  // namespace kvui
