// UN/EDIFACT syntax: splits an interchange into segments, elements and
// components.
//
// Handled: the service string advice UNA (whatever separators it declares,
// also several interchanges one after the other, each with its own UNA); the
// release character before any character; segment terminators followed or
// not by line breaks; blanks, control characters and a byte-order mark
// before a segment tag. Line breaks inside a segment are dropped. Texts are
// handed out unescaped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The service characters of an interchange (the ISO 9735 defaults unless a
// UNA segment declares others).
struct EdiDelimiters {
    char component = ':';
    char element = '+';
    char decimal = '.';
    char release = '?';
    bool hasRelease = true;  // a blank in the UNA's release position: none
    char segment = '\'';
};

// One segment. Element 0 is the tag; a missing element or component reads
// as empty text. The views stay valid until the segment is filled again and
// while the tokenized data lives: a segment without release characters or
// line breaks is not copied.
class EdiSegment {
public:
    std::string_view Tag() const { return Get(0, 0); }
    size_t ElementCount() const { return elemFirst_.size(); }
    size_t ComponentCount(size_t element) const {
        if (element >= elemFirst_.size()) return 0;
        size_t next = element + 1 < elemFirst_.size() ? elemFirst_[element + 1] : start_.size();
        return next - elemFirst_[element];
    }
    std::string_view Get(size_t element, size_t component = 0) const {
        if (component >= ComponentCount(element)) return {};
        const size_t c = elemFirst_[element] + component;
        return std::string_view(base_ + start_[c], end_[c] - start_[c]);
    }
    // The element with its components joined by ':' (for display).
    std::string ElementText(size_t element) const;
    // The components of the element joined by the given text.
    std::string JoinedComponents(size_t element, std::string_view separator) const;

    size_t Number = 0;      // 1 for the first segment of the data (UNA not counted)
    size_t Offset = 0;      // byte offset of the tag in the data
    bool Terminated = true; // false for a rest of the data without terminator

private:
    friend class EdiTokenizer;
    const char* base_ = "";
    std::string text_;                 // the segment unescaped, when it had to be
    std::vector<uint32_t> start_, end_;  // of each component, from base_
    std::vector<uint32_t> elemFirst_;  // first component of each element
};

class EdiTokenizer {
public:
    explicit EdiTokenizer(std::string_view data) : data_(data) { MarkSpecial(); }

    // Fills seg with the next segment; false when only blanks are left. A
    // rest of the data that ends without a segment terminator is handed out
    // as a segment with Terminated == false.
    bool Next(EdiSegment& seg);

private:
    void SkipToTag();
    bool ReadUna();
    void MarkSpecial();

    std::string_view data_;
    bool special_[256] = {};  // characters that end a run of ordinary text
    size_t pos_ = 0;
    size_t count_ = 0;
    EdiDelimiters delim_;
};

}  // namespace kv
