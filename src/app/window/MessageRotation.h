// The rotating message of the status bar: every tick of the message timer
// (5 s) shows the next line of the status message list, starting again at
// the first after the last; an empty list clears the pane.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kv {

inline constexpr int MessageTimerInterval = 5000;  // ms

class MessageRotation {
public:
    // The list as the last display refresh left it. The position is kept,
    // so a refresh that leaves the list as it was does not restart it; a
    // position beyond a shorter list starts again at the first line.
    void SetMessages(const std::vector<std::string>& messages);
    // A timer tick: the text the pane shows now.
    std::string Tick();
    // The line the next tick shows (0 for an empty list).
    size_t NextIndex() const { return messages_.empty() || next_ >= messages_.size() ? 0 : next_; }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    size_t next_ = 0;
};

}  // namespace kv
