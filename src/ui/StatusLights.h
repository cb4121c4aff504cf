// A judgement light of the left panel: a round lamp with its caption, green
// or red, steady or flashing; a double click is reported.
#pragma once

#include <QWidget>

#include <cstdint>

class QTimer;

namespace kvui {

class JudgementLight : public QWidget {
    Q_OBJECT
public:
    JudgementLight(const QString& name, const QString& caption, QWidget* parent = nullptr);
    // Colours 0xBBGGRR: lit, and the colour a flashing light alternates with.
    void SetLight(int32_t onColor, int32_t offColor, bool flashing);
    int32_t OnColor() const { return on_; }
    bool Flashing() const { return flashing_; }
    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString caption_;
    int32_t on_ = 0, off_ = 0;
    bool flashing_ = false;
    bool lit_ = true;
    QTimer* flash_;
};

}  // namespace kvui
