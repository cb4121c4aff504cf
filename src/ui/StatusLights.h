// A judgement light of the left panel: a round lamp with its caption, green
// or red, steady or flashing; a double click is reported.
#pragma once

#include <QWidget>

#include "calc/Warnings.h"

class QTimer;

namespace kvui {

class JudgementLight : public QWidget {
    Q_OBJECT
public:
    JudgementLight(const QString& name, const QString& caption, QWidget* parent = nullptr);
    void SetState(const kv::LedState& state);
    const kv::LedState& State() const { return state_; }
    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString caption_;
    kv::LedState state_;
    bool lit_ = true;
    QTimer* flash_;
};

QColor LedQColor(kv::LedColor c, const QWidget* w);

}  // namespace kvui
