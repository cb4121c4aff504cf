// "Environment Options" (TdlgConfig): fonts, units, colours and pictures,
// the load line zone, the warning limits and the container settings. OK
// stores them into the settings and writes "config.cfg".
#pragma once

#include <QDialog>

#include <array>

#include "app/forms/EnvOptionsDialog.h"
#include "model/kvGlobal.h"
#include "ui/QtMessageSink.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kvui {

class NumberEdit;

class TdlgConfig : public QDialog {
    Q_OBJECT
public:
    explicit TdlgConfig(kv::KvState& state, QWidget* parent = nullptr);
    // The controls as set now.
    kv::EnvOptionsFields Fields() const;

    // Replace the pickers (tests): a font, colour or picture chosen without
    // the system's dialogs; an empty result means cancelled.
    std::function<std::optional<QFont>(const QFont&)> FontPicker;
    std::function<std::optional<QColor>(const QColor&)> ColorPicker;
    std::function<QString(const QString& dir)> PicturePicker;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Load();
    void ShowZone();
    void ShowFontButton(int index);
    void ShowColor(QPushButton* b, int32_t color);
    void PickFont(int index);
    void PickColor(QPushButton* b, int32_t& color);
    void PickPicture(QLineEdit* field);
    kv::MessageSink& Messages();

    kv::KvState& state_;
    kv::EnvOptionsFields fields_;  // what the edits do not hold: fonts, colours
    kv::ZoneInfo zone_;
    QTabWidget* pages_;
    std::array<QPushButton*, 3> fontButtons_{};
    NumberEdit* edtSeaDensity_;
    QCheckBox* chkShowMax_;
    QButtonGroup *rgpXLabel_, *rgpLength_, *rgpVolume_, *rgpWeight_, *rgpDensity_, *rgpSFUnit_;
    QWidget* grpSFUnit_;
    QPushButton *btnSkyColor_, *btnSeaColor_;
    QLineEdit *edtSkyPicture_, *edtSeaPicture_;
    std::array<QPushButton*, 6> tankColorButtons_{};
    QComboBox* cboZone_;
    QLabel *lblFreeboardCaption_, *lblFreeboard_, *lblDraftCaption_, *lblDraft_, *lblDisp_, *lblDwt_;
    NumberEdit *edtMinDraftFwd_, *edtMaxDraft_, *edtByStern_, *edtByHead_, *edtMaxHeel_, *edtMaxGM_;
    NumberEdit *edtMaxWeight20_, *edtMaxWeight40_, *edtContVCG_, *edtHatchHeight_;
    QComboBox* cboMaxFont_;
    QLineEdit *edtViewWidth_, *edtViewHeight_;
    QtMessageSink sink_{this};
};

}  // namespace kvui
