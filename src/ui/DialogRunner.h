// How the window runs its modal dialogs: exec() in the program; tests put a
// function in its place that works the dialog and closes it.
#pragma once

#include <QDialog>

#include <functional>

#include "base/Messages.h"
#include "model/kvGlobal.h"

namespace kvui {

using DialogRunner = std::function<int(QDialog&)>;

// Runs the dialog through the runner when one is given, else modally.
inline int RunModal(const DialogRunner& runner, QDialog& dialog) { return runner ? runner(dialog) : dialog.exec(); }

// The state's message sink, or one that drops messages and answers every
// question with Cancel when the state has none.
inline kv::MessageSink& MessagesOf(const kv::KvState& state) {
    struct Silent : kv::MessageSink {
        void ShowMessage(const std::string&) override {}
        kv::MsgAnswer Ask(const std::string&, kv::MsgButtons) override { return kv::MsgAnswer::Cancel; }
    };
    static Silent silent;
    return state.Messages() ? *state.Messages() : silent;
}

}  // namespace kvui
