#include "containers/EdiTokenizer.h"

namespace kv {

size_t EdiSegment::ComponentCount(size_t element) const {
    if (element >= elemFirst_.size()) return 0;
    size_t next = element + 1 < elemFirst_.size() ? elemFirst_[element + 1] : compEnd_.size();
    return next - elemFirst_[element];
}

std::string_view EdiSegment::Get(size_t element, size_t component) const {
    if (component >= ComponentCount(element)) return {};
    size_t c = elemFirst_[element] + component;
    size_t begin = c == 0 ? 0 : compEnd_[c - 1];
    return std::string_view(text_).substr(begin, compEnd_[c] - begin);
}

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

void EdiSegment::Clear() {
    text_.clear();
    compEnd_.assign(1, 0);
    elemFirst_.assign(1, 0);
    Number = 0;
    Offset = 0;
    Terminated = true;
}

void EdiSegment::NewElement() {
    elemFirst_.push_back(uint32_t(compEnd_.size()));
    compEnd_.push_back(uint32_t(text_.size()));
}

void EdiSegment::NewComponent() { compEnd_.push_back(uint32_t(text_.size())); }

namespace {

// Characters that may stand before a segment tag: blanks and control
// characters (line breaks, tabs, form feeds, an end-of-file mark).
bool IsFill(unsigned char c) { return c <= ' ' || c == 0x7F; }

}  // namespace

void EdiTokenizer::SkipToTag() {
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

bool EdiTokenizer::ReadUna() {
    // "UNA" and six service characters: component, element, decimal mark,
    // release, reserved, segment terminator.
    if (data_.size() - pos_ < 9 || data_.compare(pos_, 3, "UNA") != 0) return false;
    const char* s = data_.data() + pos_ + 3;
    delim_.component = s[0];
    delim_.element = s[1];
    delim_.decimal = s[2];
    delim_.release = s[3];
    delim_.hasRelease = s[3] != ' ';
    delim_.segment = s[5];
    pos_ += 9;
    sawUna_ = true;
    return true;
}

bool EdiTokenizer::Next(EdiSegment& seg) {
    for (;;) {
        SkipToTag();
        if (pos_ >= data_.size()) return false;
        if (!ReadUna()) break;
    }
    seg.Clear();
    seg.Offset = pos_;
    seg.Number = ++count_;
    seg.Terminated = false;
    const EdiDelimiters d = delim_;
    const char* p = data_.data();
    const size_t n = data_.size();
    size_t i = pos_;
    while (i < n) {
        char c = p[i++];
        if (c == d.segment) {
            seg.Terminated = true;
            break;
        }
        if (d.hasRelease && c == d.release) {
            if (i < n) seg.Append(p[i++]);
            continue;
        }
        if (c == d.element) {
            seg.NewElement();
        } else if (c == d.component) {
            seg.NewComponent();
        } else if (c != '\r' && c != '\n') {
            seg.Append(c);
        }
    }
    pos_ = i;
    return true;
}

void AppendEdiEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\'' || c == '+' || c == ':' || c == '?') out.push_back('?');
        out.push_back(c);
    }
}

std::string EdiEscape(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    AppendEdiEscaped(s, text);
    return s;
}

}  // namespace kv
