/*
 * Builds three secondary windows. The warning-alarm dialog draws its lights from the core's
 * WarningAlarmDialog state. The help browser shows the built-in manual. The About box names the
 * version and the ship.
 */
#include "ui/HelpWindows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/forms/WarningAlarmDialog.h"
#include "app/window/WindowColors.h"
#include "base/Version.h"
#include "ui/StatusLights.h"

// The manual is built into the window's library; a static library needs its
// resources registered by hand.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace kvui {

void ShowWarningAlarmDialog(const kv::KvState& state, QWidget* parent) {
    // The core logic is created with the ship's info, then activated with the current calculation,
    // before any light is read.
    kv::WarningAlarmDialog logic;
    logic.FormCreate(state.ShipInfo);
    logic.FormActivate(state.Calc);

    QDialog d(parent);
    d.setObjectName("dlgWarningAlarm");
    d.setWindowTitle(kv::WarningAlarmCaption);
    auto* v = new QVBoxLayout(&d);
    auto* row = new QHBoxLayout;
    // Each group box holds one JudgementLight per listed light, named "led" plus its number, with
    // the colours, flashing and visibility the core gives. The boxes sit side by side.
    auto group = [&](const char* caption, std::initializer_list<kv::AlarmLight> lights) {
        auto* box = new QGroupBox(caption);
        auto* h = new QHBoxLayout(box);
        for (kv::AlarmLight which : lights) {
            auto* led = new JudgementLight(QString("led%1").arg(int(which)), kv::AlarmLightCaptions[size_t(which)]);
            const kv::LedState& l = logic.Light(which);
            led->SetLight(kv::LedColorValue(l.OnColor), kv::LedColorValue(l.OffColor), l.Flashing);
            led->setVisible(l.Visible);
            led->setMinimumSize(led->sizeHint());
            h->addWidget(led);
        }
        row->addWidget(box);
    };
    group(kv::WarningAlarmStabilityGroup, {kv::AlarmIntactStability, kv::AlarmGrainStability});
    group(kv::WarningAlarmStrengthGroup, {kv::AlarmMinForwardDraft, kv::AlarmCargoMassLimit, kv::AlarmStrength});
    v->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    v->addWidget(buttons);
    // Modal run; the dialog lives on the stack and takes its child widgets with it when the
    // function returns.
    d.exec();
}

QString ManualText() {
    InitHelpResources();
    QFile f(":/docs/manual.md");
    // A missing resource gives a short Markdown note instead of the manual.
    if (!f.open(QIODevice::ReadOnly)) return QObject::tr("# Help\n\nThe manual is missing from this build.");
    return QString::fromUtf8(f.readAll());
}

void ShowHelpWindow(QWidget* parent) {
    // Closing the browser deletes it and nulls the QPointer, so the next call builds a new one;
    // while it is open, the same window is raised instead.
    static QPointer<QTextBrowser> browser;
    if (!browser) {
        browser = new QTextBrowser(parent);
        browser->setWindowFlag(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setObjectName("helpBrowser");
        browser->setWindowTitle(QObject::tr("KORVANEL Help"));
        browser->setOpenExternalLinks(true);
        browser->setMarkdown(ManualText());
        browser->resize(760, 640);
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
}

void ShowAboutBox(const kv::KvState& state, QWidget* parent) {
    // The About text is rich text, so the ship's name is HTML-escaped.
    QMessageBox::about(parent, QObject::tr("About Korvanel"),
                       QObject::tr("<h3>KORVANEL %1</h3><p>Loading computer</p><p>Ship: %2</p>")
                           .arg(kv::ProgramVersion())
                           .arg(QString::fromStdString(state.ShipInfo.ShipName.str()).toHtmlEscaped()));
}

}  // namespace kvui
