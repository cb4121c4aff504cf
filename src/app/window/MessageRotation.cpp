/*
 * Holds the message list and a position; each Tick returns the line at the position and advances
 * it, wrapping round.
 */
#include "app/window/MessageRotation.h"

namespace kv {

void MessageRotation::SetMessages(const std::vector<std::string>& messages) {
    messages_ = messages;
    if (next_ >= messages_.size()) next_ = 0;
}

std::string MessageRotation::Tick() {
    if (messages_.empty()) {
        next_ = 0;
        return {};
    }
    if (next_ >= messages_.size()) next_ = 0;
    std::string shown = messages_[next_];
    // With three lines the position runs 0, 1, 2, then back to 0.
    next_ = (next_ + 1) % messages_.size();
    return shown;
}

}  // namespace kv
