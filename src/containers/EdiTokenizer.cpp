#include "containers/EdiTokenizer.h"

namespace kv {

std::string EdiSegment::JoinedComponents(size_t element, std::string_view separator) const {
    std::string s;
    size_t n = ComponentCount(element);
    for (size_t c = 0; c < n; ++c) {
        if (c > 0) s += separator;
        s += Get(element, c);
    }
    return s;
}

std::string EdiSegment::ElementText(size_t element) const {
    std::string s = JoinedComponents(element, ":");
    // Trailing empty components add nothing to the text.
    while (!s.empty() && s.back() == ':') s.pop_back();
    return s;
}

namespace {

// Characters that may stand before a segment tag: blanks and control
// characters (line breaks, tabs, form feeds, an end-of-file mark).
bool IsFill(unsigned char c) { return c <= ' ' || c == 0x7F; }

}  // namespace

void EdiTokenizer::SkipToTag() {
    // The common case: a tag follows at once.
    if (pos_ < data_.size() && (unsigned char)data_[pos_] > ' ' && (unsigned char)data_[pos_] < 0x7F) return;
    for (;;) {
        while (pos_ < data_.size() && IsFill((unsigned char)data_[pos_])) ++pos_;
        // A byte-order mark (UTF-8) before a tag.
        if (data_.size() - pos_ >= 3 && (unsigned char)data_[pos_] == 0xEF &&
            (unsigned char)data_[pos_ + 1] == 0xBB && (unsigned char)data_[pos_ + 2] == 0xBF) {
            pos_ += 3;
            continue;
        }
        return;
    }
}

void EdiTokenizer::MarkSpecial() {
    for (bool& b : special_) b = false;
    for (char c : {delim_.component, delim_.element, delim_.segment, '\r', '\n'}) special_[(unsigned char)c] = true;
    if (delim_.hasRelease) special_[(unsigned char)delim_.release] = true;
}

bool EdiTokenizer::ReadUna() {
    // "UNA" and six service characters: component, element, decimal mark,
    // release, reserved, segment terminator.
    if (data_[pos_] != 'U' || data_.size() - pos_ < 9 || data_.compare(pos_, 3, "UNA") != 0) return false;
    const char* s = data_.data() + pos_ + 3;
    delim_.component = s[0];
    delim_.element = s[1];
    delim_.decimal = s[2];
    delim_.release = s[3];
    delim_.hasRelease = s[3] != ' ';
    delim_.segment = s[5];
    pos_ += 9;
    MarkSpecial();
    return true;
}

bool EdiTokenizer::Next(EdiSegment& seg) {
    for (;;) {
        SkipToTag();
        if (pos_ >= data_.size()) return false;
        if (!ReadUna()) break;
    }
    seg.Offset = pos_;
    seg.Number = ++count_;
    seg.Terminated = false;
    seg.start_.assign(1, 0);
    seg.end_.clear();
    seg.elemFirst_.assign(1, 0);
    const EdiDelimiters d = delim_;
    const char* p = data_.data();
    const size_t n = data_.size();
    const size_t first = pos_;
    size_t i = pos_;
    // The components are read in place; only a release character or a line
    // break makes a copy (from then on with the escapes resolved).
    bool copy = false;
    auto at = [&]() { return uint32_t(copy ? seg.text_.size() : i - first); };
    auto startCopy = [&]() {
        if (!copy) seg.text_.assign(p + first, i - first);
        copy = true;
    };
    while (i < n) {
        const size_t run = i;
        while (i < n && !special_[(unsigned char)p[i]]) ++i;
        if (copy && i > run) seg.text_.append(p + run, i - run);
        if (i >= n) break;
        const char c = p[i];
        if (c == d.segment) {
            seg.end_.push_back(at());
            seg.Terminated = true;
            ++i;
            break;
        }
        if (d.hasRelease && c == d.release) {
            startCopy();
            if (++i < n) seg.text_.push_back(p[i++]);
            continue;
        }
        if (c == d.element || c == d.component) {
            seg.end_.push_back(at());
            ++i;
            if (c == d.element) seg.elemFirst_.push_back(uint32_t(seg.start_.size()));
            seg.start_.push_back(at());
            continue;
        }
        startCopy();  // a line break, dropped
        ++i;
    }
    if (!seg.Terminated) seg.end_.push_back(at());
    seg.base_ = copy ? seg.text_.data() : p + first;
    pos_ = i;
    return true;
}

}  // namespace kv
