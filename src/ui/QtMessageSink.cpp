/*
 * Shows the application's messages and questions as Qt message boxes, each titled with the
 * application name and parented to the widget the sink holds. Ask turns the requested button set
 * into standard buttons, adds "Yes to All" and "No to All" buttons for the two All sets, and maps
 * the button clicked back to an answer.
 */
#include "ui/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kvui {

void QtMessageSink::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, QApplication::applicationName(), QString::fromStdString(text));
}

kv::MsgAnswer QtMessageSink::Ask(const std::string& text, kv::MsgButtons buttons) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::NoButton, parent_);
    QPushButton* yesAll = nullptr;
    QPushButton* noAll = nullptr;
    switch (buttons) {
    case kv::MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case kv::MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case kv::MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case kv::MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case kv::MsgButtons::YesNoCancelAll:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        yesAll = box.addButton(QObject::tr("Yes to All"), QMessageBox::YesRole);
        noAll = box.addButton(QObject::tr("No to All"), QMessageBox::NoRole);
        break;
    case kv::MsgButtons::YesNoAll:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        noAll = box.addButton(QObject::tr("No to All"), QMessageBox::NoRole);
        yesAll = box.addButton(QObject::tr("Yes to All"), QMessageBox::YesRole);
        break;
    }
    // The added All buttons are checked first through clickedButton, because exec does not return
    // a standard button code for them; any other result, closing the box included, falls through
    // to Cancel.
    int r = box.exec();
    if (yesAll && box.clickedButton() == yesAll) return kv::MsgAnswer::YesToAll;
    if (noAll && box.clickedButton() == noAll) return kv::MsgAnswer::NoToAll;
    switch (r) {
    case QMessageBox::Ok: return kv::MsgAnswer::Ok;
    case QMessageBox::Yes: return kv::MsgAnswer::Yes;
    case QMessageBox::No: return kv::MsgAnswer::No;
    default: return kv::MsgAnswer::Cancel;
    }
}

}  // namespace kvui
