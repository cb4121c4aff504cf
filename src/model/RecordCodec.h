// Stored records described once. Each record type with a fixed byte image has
// one field table, RecordLayout<R>::Fields(v, r), that names every field with
// its offset in the image and how a calculation uses it. The same table reads
// the image (DecodeRecord), writes it back (EncodeRecord) and checks the
// values a file may hold (CheckRecord), so an offset is written in one place.
//
// A layout may also name the record's raw image (static Image(r)): it is
// copied in before the fields are read and put out before they are written,
// so fillers and unnamed bytes come back exactly as they were read.
#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/BinaryStream.h"
#include "numerics/Formats.h"

namespace kv {

template <class R>
struct RecordLayout;  // specialised once per record type, next to its readers

// How the program uses a stored field.
struct FieldUse {
    enum Kind { Kept, Number, NonNegative, Choice };
    Kind kind = Kept;
    int32_t lo = 0, hi = 0;  // Choice: the values allowed
};
// Stored and carried; no calculation reads it.
inline constexpr FieldUse Kept{FieldUse::Kept};
// Enters a calculation: a finite number in a valid encoding.
inline constexpr FieldUse Number{FieldUse::Number};
// A number of 0 or more (a value below 0 by no more than the 1e-5 tolerance
// of the input checks counts as 0).
inline constexpr FieldUse NonNegative{FieldUse::NonNegative};
// An integer code with its allowed values lo..hi.
constexpr FieldUse Choice(int32_t lo, int32_t hi) { return FieldUse{FieldUse::Choice, lo, hi}; }

// The name of a field, with the index of an element of an array field.
struct FieldName {
    const char* name;
    int index = -1;
    FieldName(const char* n) : name(n) {}  // NOLINT: a plain field
    FieldName(const char* n, size_t i) : name(n), index(int(i)) {}
    std::string Text() const { return index < 0 ? name : std::string(name) + "[" + std::to_string(index) + "]"; }
};

// An Int32 count stored in front of a list: read into `count`, written as
// the stored count while it still describes the list (StoredCount).
template <class I, class L>
struct ListCount {
    I& count;
    const L& list;
};
template <class I, class L>
ListCount<I, L> CountOf(I& count, const L& list) {
    return {count, list};
}

inline int32_t StoredCount(int32_t stored, size_t held) {
    if (held == 0 && stored <= 0) return stored;
    if (stored > 0 && size_t(stored) == held) return stored;
    return int32_t(held);
}

namespace codec {

template <class T>
struct IsShort : std::false_type {};
template <int N>
struct IsShort<ShortString<N>> : std::true_type {};

template <class R>
concept HasImage = requires(R& r) { RecordLayout<std::remove_const_t<R>>::Image(r); };

// Reads the fields from an image.
class Reader {
public:
    explicit Reader(const uint8_t* p) : p_(p) {}
    template <class T>
    void operator()(size_t off, T& v, FieldName, FieldUse = Kept) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, int32_t>) v = GetInt32(p_, off);
        else if constexpr (std::is_same_v<U, uint8_t>) v = p_[off];
        else if constexpr (std::is_same_v<U, float>) v = GetSingle(p_, off);
        else if constexpr (std::is_same_v<U, double>) v = GetDouble(p_, off);
        else if constexpr (std::is_same_v<U, Extended>) v = GetExt(p_, off);
        else if constexpr (IsShort<U>::value) std::memcpy(v.raw.data(), p_ + off, v.raw.size());
        else static_assert(sizeof(U) == 0, "field type without a stored form");
    }
    template <class I, class L>
    void operator()(size_t off, ListCount<I, L> c, FieldName, FieldUse = Kept) {
        c.count = GetInt32(p_, off);
    }
    template <size_t N>
    void Bytes(size_t off, std::array<uint8_t, N>& b) {
        std::memcpy(b.data(), p_ + off, N);
    }
    template <class R>
    void Nested(size_t off, R& r, FieldName);

private:
    const uint8_t* p_;
};

// Writes the fields into an image.
class Writer {
public:
    explicit Writer(uint8_t* p) : p_(p) {}
    template <class T>
    void operator()(size_t off, const T& v, FieldName, FieldUse = Kept) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, int32_t>) PutInt32(p_, off, v);
        else if constexpr (std::is_same_v<U, uint8_t>) p_[off] = v;
        else if constexpr (std::is_same_v<U, float>) PutSingle(p_, off, v);
        else if constexpr (std::is_same_v<U, double>) PutDouble(p_, off, v);
        else if constexpr (std::is_same_v<U, Extended>) PutExt(p_, off, v);
        else if constexpr (IsShort<U>::value) std::memcpy(p_ + off, v.raw.data(), v.raw.size());
        else static_assert(sizeof(U) == 0, "field type without a stored form");
    }
    template <class I, class L>
    void operator()(size_t off, ListCount<I, L> c, FieldName, FieldUse = Kept) {
        PutInt32(p_, off, StoredCount(c.count, c.list.size()));
    }
    template <size_t N>
    void Bytes(size_t off, const std::array<uint8_t, N>& b) {
        std::memcpy(p_ + off, b.data(), N);
    }
    template <class R>
    void Nested(size_t off, const R& r, FieldName);

private:
    uint8_t* p_;
};

// Checks the values of a decoded record against the uses of its fields and
// throws RecordError naming the place and the field at the first one that a
// file may not hold.
class Checker {
public:
    explicit Checker(const std::function<std::string()>& place) : place_(place) {}
    template <class T>
    void operator()(size_t, const T& v, FieldName name, FieldUse use = Kept) {
        using U = std::remove_cv_t<T>;
        if (use.kind == FieldUse::Kept) return;
        if constexpr (std::is_same_v<U, int32_t>) {
            if (use.kind == FieldUse::Choice && (v < use.lo || v > use.hi))
                Fail(name, "is " + std::to_string(v) + ", not one of " + std::to_string(use.lo) + " to " +
                               std::to_string(use.hi));
        } else if constexpr (std::is_same_v<U, Extended>) {
            uint8_t b[16];
            std::memcpy(b, &v, sizeof v);
            const ExtendedKind k = ClassifyExtended(b);
            if (!IsFiniteKind(k)) Fail(name, std::string("holds no valid number (") + ExtendedKindName(k) + ")");
            Sign(double(v), name, use);
        } else if constexpr (std::is_same_v<U, double> || std::is_same_v<U, float>) {
            if (std::isnan(v)) Fail(name, "holds no valid number (NaN)");
            if (std::isinf(v)) Fail(name, "holds no valid number (infinity)");
            Sign(double(v), name, use);
        }
    }
    template <class I, class L>
    void operator()(size_t, ListCount<I, L>, FieldName, FieldUse = Kept) {}
    template <size_t N>
    void Bytes(size_t, const std::array<uint8_t, N>&) {}
    template <class R>
    void Nested(size_t, const R& r, FieldName);

    [[noreturn]] void Fail(const FieldName& name, const std::string& what) const {
        throw RecordError(place_() + ", field " + name.Text() + " " + what);
    }

private:
    void Sign(double v, const FieldName& name, FieldUse use) const {
        // Within the 1e-5 tolerance of the input checks a value counts as 0.
        if (use.kind == FieldUse::NonNegative && v < -1e-5) Fail(name, "is negative (" + Shown(v) + ")");
    }
    static std::string Shown(double v) { return FloatToStr(v); }
    const std::function<std::string()>& place_;
};

}  // namespace codec

// Reads the record from its stored image (Size bytes): the raw image first
// when the layout keeps one, then every named field.
template <class R>
void DecodeRecord(const uint8_t* image, R& r) {
    if constexpr (codec::HasImage<R>) {
        auto& raw = RecordLayout<R>::Image(r);
        std::memcpy(raw.data(), image, raw.size());
    }
    codec::Reader v(image);
    RecordLayout<R>::Fields(v, r);
}
template <class R>
R DecodeRecord(const uint8_t* image) {
    R r;
    DecodeRecord(image, r);
    return r;
}

// Writes the record into its stored image: the raw image, then the fields.
template <class R>
void EncodeRecord(const R& r, uint8_t* image) {
    if constexpr (codec::HasImage<const R>) {
        const auto& raw = RecordLayout<R>::Image(r);
        std::memcpy(image, raw.data(), raw.size());
    }
    codec::Writer v(image);
    RecordLayout<R>::Fields(v, r);
}

// Throws RecordError ("<place>, field <name> ...") at the first field whose
// value a file may not hold for its use. `place` names the file and the
// record; it is only called when there is something to report.
template <class R>
void CheckRecord(const R& r, const std::function<std::string()>& place) {
    codec::Checker v(place);
    RecordLayout<R>::Fields(v, r);
}

namespace codec {

template <class R>
void Reader::Nested(size_t off, R& r, FieldName) {
    DecodeRecord(p_ + off, r);
}
template <class R>
void Writer::Nested(size_t off, const R& r, FieldName) {
    EncodeRecord(r, p_ + off);
}
template <class R>
void Checker::Nested(size_t, const R& r, FieldName name) {
    const std::string field = name.Text();
    const std::function<std::string()> inner = [&] { return place_() + ", " + field; };
    CheckRecord(r, inner);
}

}  // namespace codec

}  // namespace kv
