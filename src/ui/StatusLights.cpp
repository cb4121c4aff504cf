/*
 * Paints one lamp with a bold caption under it, in a colour given as 0xBBGGRR and converted by
 * FromBgr. A 500 ms timer toggles lit_ between the on and off colours while flashing. A double
 * click is forwarded as a signal.
 */
#include "ui/StatusLights.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "ui/QtColors.h"

namespace kvui {

JudgementLight::JudgementLight(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), flash_(new QTimer(this)) {
    setObjectName(name);
    setToolTip(tr("Double-click: Warning Alarm Check"));
    flash_->setInterval(500);
    connect(flash_, &QTimer::timeout, this, [this] {
        lit_ = !lit_;
        update();
    });
}

void JudgementLight::SetLight(int32_t onColor, int32_t offColor, bool flashing) {
    on_ = onColor;
    off_ = offColor;
    flashing_ = flashing;
    // lit_ is reset so a steady light always shows the on colour, and a flashing one starts lit.
    lit_ = true;
    if (flashing) flash_->start();
    else flash_->stop();
    update();
}

QSize JudgementLight::sizeHint() const {
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(caption_) + 16, fm.height() * 3 + 8);
}

void JudgementLight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    // The lamp's diameter fits the width and the height left above the caption. For example, width
    // 60, height 50 and a 14 px font give min(52, 28) = 28.
    const int d = std::min(width() - 8, height() - fm.height() - 8);
    const QRectF lamp((width() - d) / 2.0, 2, d, d);
    p.setPen(QPen(Qt::darkGray, 1.5));
    p.setBrush(FromBgr(lit_ ? on_ : off_));
    p.drawEllipse(lamp);
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, int(lamp.bottom()) + 2, width(), fm.height() + 2), Qt::AlignHCenter, caption_);
}

void JudgementLight::mouseDoubleClickEvent(QMouseEvent* e) {
    emit doubleClicked();
    e->accept();
}

}  // namespace kvui
