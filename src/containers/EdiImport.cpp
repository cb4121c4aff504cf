/*
 * Reads a BAPLIE or MOVINS interchange into a plan, then commits that plan to the loading
 * condition as a separate step. The Reader walks the tokenized segments once. Service segments
 * (UNB, UNG, UNH, UNT, UNE, UNZ) track the envelopes and check their counts. Segments outside a
 * container group fill the header texts while the first message is open. Each LOC with qualifier
 * 147 opens a group whose segments fill one container record at a ship slot, and a group at a slot
 * already met is merged into the earlier unit. CommitEdiImport picks placements by merge mode,
 * asks about unknown ports, writes the geometry file when ports were added, and only then changes
 * bay lists and cell states.
 */
#include "containers/EdiImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "containers/BayGeometry.h"
#include "containers/ContainerModel.h"
#include "containers/EdiTokenizer.h"
#include "containers/LabelText.h"
#include "containers/PortCodes.h"
#include "containers/SlotResolver.h"
#include "containers/SlotRules.h"
#include "model/CodeFiles.h"
#include "model/ContainerGeometryFile.h"
#include "numerics/Formats.h"

namespace kv {

std::string FormatEdiNote(const EdiNote& note) {
    // Segment 0 marks a note about the file as a whole, as Finish uses it, so the note gets no
    // prefix.
    if (note.Segment == 0) return note.Text;
    return "Segment " + std::to_string(note.Segment) + ": " + note.Text;
}

const char* const EdiMergeTexts[3] = {"Clear stowage info.", "Keep original info.", "Overwrite new info."};

std::string UnknownPortQuestion(const std::string& code) {
    return code + " code name is not found in ISO port code database, do you want add " + code + " code in database?";
}

std::string PortNamePrompt(const std::string& code) { return "Input port name of " + code + " code"; }

namespace {

std::string Upper(std::string_view s) {
    std::string u(s);
    // Only ASCII letters change and other bytes stay as they are, so the result does not depend on
    // the locale.
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

// A numeric data element value: blanks around, an optional sign, digits
// with a decimal point or a decimal comma (ISO 9735 allows both).
bool EdiNumber(std::string_view text, Extended& v) {
    std::string_view t = TrimView(text);
    // Anything over 40 characters is refused, so the copy always fits the 48-byte buffer.
    if (t.empty() || t.size() > 40) return false;
    char buf[48];
    size_t n = 0;
    // A decimal comma becomes a point: "12,5" reads as 12.5. Only one leading "+" is removed; a
    // minus sign is left for TryPlainDecimal.
    for (char c : t) buf[n++] = c == ',' ? '.' : c;
    std::string_view s(buf, n);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    return TryPlainDecimal(s, v);
}

// Degrees Celsius from a value and its unit; false for a unit that is
// neither Celsius nor Fahrenheit.
bool Celsius(Extended value, std::string_view unit, Extended& celsius) {
    // A missing unit is taken as Celsius.
    if (unit.empty() || unit == "CEL") {
        celsius = value;
        return true;
    }
    if (unit == "FAH") {
        // For example, 41 FAH gives (41 - 32) / 1.8 = 5 degrees.
        celsius = (value - 32) / 1.8L;
        return true;
    }
    return false;
}

// A container number as one string: blanks between owner code, serial
// number and check digit dropped.
std::string NormalisedId(std::string_view id) {
    std::string s;
    s.reserve(id.size());
    // Every byte up to and including the space is dropped, control characters too: "ABCU 123456 7"
    // becomes "ABCU1234567".
    for (char c : id)
        if ((unsigned char)c > ' ') s.push_back(c);
    return s;
}

// A break-bulk reference: "BB" + port code + five digits is kept without the
// "BB" that only repeats the equipment qualifier.
std::string BreakBulkId(std::string_view ref) {
    std::string s(TrimView(ref));
    // Only a reference of exactly 12 characters that begins with "BB" loses those two letters,
    // leaving 10. Every other reference is kept trimmed.
    if (s.size() == 12 && s.compare(0, 2, "BB") == 0) s.erase(0, 2);
    return s;
}

constexpr Extended PoundsToKg = 0.45359237L;  // the international pound

// A three-letter segment tag as one number, for a switch; 0 for any other.
constexpr uint32_t TagCode(std::string_view tag) {
    // Three bytes are packed into 24 bits, so distinct tags get distinct values. Being constexpr,
    // the function can serve as a case label; a tag such as "UN" or "UNBX" gives 0 and matches no
    // case.
    return tag.size() == 3 ? uint32_t((unsigned char)tag[0]) << 16 | uint32_t((unsigned char)tag[1]) << 8 |
                                 uint32_t((unsigned char)tag[2])
                           : 0;
}

class Reader {
public:
    Reader(const continfo_rec& geo, EdiReadResult& r) : geo_(geo), r_(r), slots_(geo) {
        // One entry per slot, -1 until a group is placed there.
        unitOfSlot_.assign(slots_.SlotCount(), -1);
    }

    void Run(std::string_view data) {
        r_.Bytes = data.size();
        // Room for the groups of a typical message, so that the records are
        // not moved while the vector grows.
        r_.Units.reserve(data.size() / 96 + 16);
        // The loop stops at the first segment without a terminator. After a refusal it returns
        // without Finish, so no end-of-file warnings are added.
        EdiTokenizer tok(data);
        EdiSegment seg;
        while (tok.Next(seg)) {
            if (!seg.Terminated) {
                Unterminated(seg);
                break;
            }
            // Segments without a tag are skipped before Segment, so they are not counted against
            // UNT.
            if (seg.Tag().empty()) continue;
            Segment(seg);
            if (r_.Refused()) return;
        }
        Finish();
    }

private:
    enum class Part { Container, Equipment, Dangerous };

    void Warn(size_t segment, std::string text) { r_.Warnings.push_back({segment, std::move(text)}); }

    // ---- header -----------------------------------------------------------

    bool HeaderOpen() const { return r_.Messages <= 1 && !firstMessageDone_; }
    void SetHeader(int index, std::string value) {
        // The first value wins: a repeated header segment, or a later message once HeaderOpen is
        // false, never overwrites a text.
        if (!HeaderOpen() || headerSet_[size_t(index)]) return;
        r_.Header.Texts[size_t(index)] = std::move(value);
        headerSet_[size_t(index)] = true;
    }

    // ---- the segments -----------------------------------------------------

    void Segment(const EdiSegment& s) {
        const std::string_view tag = s.Tag();
        // The count is raised before the dispatch so that UNT counts itself; Unh resets it to 1
        // for its own segment.
        if (inMessage_) ++segmentsInMessage_;
        const uint32_t t = TagCode(tag);
        // Service segments are handled even outside a message and inside a skipped message, so the
        // envelope counts stay right.
        switch (t) {
            case TagCode("UNB"): return Unb(s);
            case TagCode("UNG"): return Ung(s);
            case TagCode("UNH"): return Unh(s);
            case TagCode("UNT"): return Unt(s);
            case TagCode("UNE"): return Une(s);
            case TagCode("UNZ"): return Unz(s);
        }
        if (!inMessage_) {
            // Only the first such segment is warned about.
            if (!outsideWarned_) Warn(s.Number, "segment " + std::string(tag) + " outside a message is ignored");
            outsideWarned_ = true;
            return;
        }
        if (skipMessage_) return;
        if (t == TagCode("LOC")) {
            // A LOC with qualifier 147 always closes the open group and starts a new one.
            if (s.Get(1) == "147") return StartGroup(s);
            // Before the first group, qualifiers 5 and 61 fill the departure place and the next
            // port; other LOC segments there are dropped.
            if (!pending_) {
                if (s.Get(1) == "5") SetHeader(HdrDeparturePlace, Upper(s.Get(2)));
                if (s.Get(1) == "61") SetHeader(HdrNextPort, Upper(s.Get(2)));
                return;
            }
            return Port(s);
        }
        if (t == TagCode("HAN")) {
            // HAN closes the open group, so segments that follow it go to HeaderSegment until the
            // next LOC+147 opens a group.
            EndGroup();
            if (s.Get(1) != "LOA")
                Warn(s.Number, "handling group HAN+" + std::string(s.Get(1)) +
                                   ": its stowage cells are read as containers on board");
            return;
        }
        // With no open group, a segment can only feed the header.
        if (!pending_) return HeaderSegment(s);
        switch (t) {
            case TagCode("FTX"): return Ftx(s);
            case TagCode("MEA"): return Mea(s);
            case TagCode("DIM"): return Dim(s);
            case TagCode("TMP"): return Tmp(s);
            case TagCode("RNG"): return Rng(s);
            case TagCode("RFF"): return Rff(s);
            case TagCode("EQD"): return Eqd(s);
            case TagCode("EQA"): return Eqa(s);
            case TagCode("NAD"): return Nad(s);
            case TagCode("DGS"): return Dgs(s);
        }
        // GID, GDS, EQN and the rest carry nothing the program keeps.
    }

    void HeaderSegment(const EdiSegment& s) {
        const std::string_view tag = s.Tag();
        if (tag == "BGM") {
            SetHeader(HdrDocumentNo, std::string(s.Get(2)));
            SetHeader(HdrMessageType, MessageFunctionText(s.Get(3)));
        } else if (tag == "DTM") {
            std::string_view q = s.Get(1);
            if (q == "137") SetHeader(HdrCompiled, std::string(s.Get(1, 1)));
            if (q == "178") SetHeader(HdrArrival, std::string(s.Get(1, 1)));
            if (q == "133") SetHeader(HdrDeparture, std::string(s.Get(1, 1)));
        } else if (tag == "TDT") {
            const bool v15 = table_ == EdiQualifiers::Smdg15;
            // The component layout depends on the table: 1.5 has the carrier in element 6 and the
            // vessel in element 4, other tables use 5 and 8. In both, component 0 of the vessel
            // element is the call sign and component 3 is the name.
            const size_t carrier = v15 ? 6 : 5, vessel = v15 ? 4 : 8;
            SetHeader(HdrDischargeVoyage, std::string(s.Get(2)));
            SetHeader(HdrCarrier, std::string(s.Get(carrier)));
            SetHeader(HdrCallSign, std::string(s.Get(vessel, 0)));
            SetHeader(HdrVesselName, std::string(s.Get(vessel, 3)));
        } else if (tag == "RFF" && s.Get(1) == "VON") {
            SetHeader(HdrLoadingVoyage, std::string(s.Get(1, 1)));
        }
    }

    void Unb(const EdiSegment& s) {
        // A new envelope closes an open message as if its UNT were missing, keeping its last
        // group.
        if (inMessage_) EndMessageWithoutTrailer(s.Number);
        if (inInterchange_) Warn(s.Number, "the interchange before this UNB has no UNZ");
        inInterchange_ = true;
        ++interchanges_;
        messagesInInterchange_ = 0;
        groupsInInterchange_ = 0;
        // The sender is upper-cased; the recipient is kept as written.
        SetHeader(HdrSender, Upper(s.Get(2)));
        SetHeader(HdrRecipient, std::string(s.Get(3)));
        SetHeader(HdrPrepared, s.ElementText(4));
        SetHeader(HdrControlRef, std::string(s.Get(5)));
        SetHeader(HdrAgreement, std::string(s.Get(10)));
        // Kept apart from the header text because SetHeader stops filling after the first message,
        // while Unz compares against the latest UNB.
        controlRef_ = std::string(s.Get(5));
    }

    void Ung(const EdiSegment& s) {
        if (inMessage_) EndMessageWithoutTrailer(s.Number);
        inGroup_ = true;
        messagesInGroup_ = 0;
        ++groupsInInterchange_;
    }

    void Unh(const EdiSegment& s) {
        if (inMessage_) EndMessageWithoutTrailer(s.Number);
        inMessage_ = true;
        segmentsInMessage_ = 1;
        messageRef_ = std::string(s.Get(1));
        messageStart_ = s.Number;
        ++messagesInInterchange_;
        if (inGroup_) ++messagesInGroup_;
        // Components 0 to 4 of element 2 are type, version, release, agency and association code.
        EdiMessageId id = ClassifyMessage(std::string(s.Get(2, 0)), std::string(s.Get(2, 1)),
                                          std::string(s.Get(2, 2)), std::string(s.Get(2, 3)),
                                          std::string(s.Get(2, 4)), inGroup_);
        // Only the first UNH sets r_.Message and the identity texts. A refusal here refuses the
        // whole file; a later message that cannot be read is only skipped with a warning.
        if (!sawMessage_) {
            sawMessage_ = true;
            r_.Message = id;
            SetHeader(HdrMessageRef, messageRef_);
            SetHeader(HdrMessageTypeId, id.Type);
            SetHeader(HdrVersion, id.Version);
            SetHeader(HdrRelease, id.Release);
            SetHeader(HdrAgency, id.Agency);
            SetHeader(HdrAssociation, id.Association);
            if (!id.Refusal.empty()) {
                r_.Refusal.push_back("Unknown EDI message");
                r_.Refusal.push_back(id.Refusal);
                // inMessage_ stays true here, but Run stops at once because the result is refused.
                return;
            }
        }
        skipMessage_ = !id.Refusal.empty();
        if (skipMessage_) {
            Warn(s.Number, id.Refusal + " It is left out.");
            return;
        }
        ++r_.Messages;
        // The qualifier table follows the latest accepted message, so later messages of another
        // version are read with their own qualifiers.
        table_ = id.Qualifiers;
    }

    void EndMessageWithoutTrailer(size_t segment) {
        // The open group is ended before the warning, so its unit is kept.
        EndGroup();
        Warn(segment, "message " + messageRef_ + " (from segment " + std::to_string(messageStart_) +
                          ") ends without UNT; its last container group may be incomplete");
        CloseMessage();
    }

    void CloseMessage() {
        inMessage_ = false;
        skipMessage_ = false;
        // The header closes only after a real UNH, so a stray UNT before any message does not
        // close it.
        if (sawMessage_) firstMessageDone_ = true;
    }

    void Unt(const EdiSegment& s) {
        if (!inMessage_) {
            Warn(s.Number, "UNT without a message");
            return;
        }
        EndGroup();
        Extended count = 0;
        // A count that is not a number and a count that differs both give the same warning, e.g.
        // UNT+25 for 24 segments counted.
        if (!EdiNumber(s.Get(1), count) || count != Extended(segmentsInMessage_))
            Warn(s.Number, "UNT of message " + messageRef_ + " gives " + std::string(s.Get(1)) +
                               " segments, the message has " + std::to_string(segmentsInMessage_));
        if (s.Get(2) != messageRef_)
            Warn(s.Number, "UNT names message " + std::string(s.Get(2)) + ", the message is " + messageRef_);
        CloseMessage();
    }

    void Une(const EdiSegment& s) {
        if (inMessage_) EndMessageWithoutTrailer(s.Number);
        Extended count = 0;
        // Messages are counted per group in Unh, only while inGroup_ is set.
        if (!EdiNumber(s.Get(1), count) || count != Extended(messagesInGroup_))
            Warn(s.Number, "UNE gives " + std::string(s.Get(1)) + " messages, the group has " +
                               std::to_string(messagesInGroup_));
        inGroup_ = false;
    }

    void Unz(const EdiSegment& s) {
        if (inMessage_) EndMessageWithoutTrailer(s.Number);
        if (inGroup_) {
            Warn(s.Number, "the functional group ends without UNE");
            inGroup_ = false;
        }
        // With functional groups UNZ counts the groups, else the messages.
        const int expected = groupsInInterchange_ > 0 ? groupsInInterchange_ : messagesInInterchange_;
        Extended count = 0;
        if (!EdiNumber(s.Get(1), count) || count != Extended(expected))
            Warn(s.Number, "UNZ gives " + std::string(s.Get(1)) + (groupsInInterchange_ > 0 ? " groups" : " messages") +
                               ", the interchange has " + std::to_string(expected));
        if (s.Get(2) != controlRef_)
            Warn(s.Number, "UNZ names interchange " + std::string(s.Get(2)) + ", the UNB gives " + controlRef_);
        inInterchange_ = false;
    }

    void Unterminated(const EdiSegment& s) {
        // A closing UNZ that only lacks its terminator is taken as it is.
        if (s.Tag() == "UNZ" && !inMessage_) {
            Warn(s.Number, "the last segment has no segment terminator");
            Unz(s);
            return;
        }
        // Ending inside an open envelope means the file was cut off, so it is refused. Text after
        // a closed interchange only warns, and only once a message has been seen.
        if (inMessage_ || inInterchange_) {
            r_.Refusal.push_back("The file ends inside segment " + std::to_string(s.Number) +
                                 " (no segment terminator after it): it is truncated. Nothing was imported.");
            return;
        }
        if (sawMessage_) Warn(s.Number, "text after the end of the interchange is ignored");
    }

    void Finish() {
        if (r_.Refused()) return;
        // Works like EndMessageWithoutTrailer but with segment 0, because the end of the file has
        // no segment number.
        if (inMessage_) {
            EndGroup();
            Warn(0, "message " + messageRef_ + " (from segment " + std::to_string(messageStart_) +
                        ") ends without UNT; its last container group may be incomplete");
            CloseMessage();
        }
        // A file with no UNH at all is refused even when it held other segments.
        if (!sawMessage_) {
            r_.Refusal.push_back("Unknown EDI message");
            r_.Refusal.push_back("The file holds no message header (UNH): it is not an EDI message.");
            return;
        }
        if (inInterchange_) Warn(0, "the interchange ends without UNZ");
        if (interchanges_ == 0) Warn(0, "the file has no interchange header (UNB)");
    }

    // ---- container groups ---------------------------------------------------

    void StartGroup(const EdiSegment& s) {
        // The previous group is finished before the per-group state is reset.
        EndGroup();
        pending_ = true;
        part_ = Part::Container;
        // Rank 0 means no gross weight has been read yet; Mea raises it.
        weightRank_ = 0;
        sawEqd_ = false;
        groupSegment_ = s.Number;
        const std::string_view text = TrimView(s.Get(2, 0));
        // An unknown position counts as an error, but its segments are still read into scratch_.
        // This keeps them out of HeaderSegment and out of the previous record.
        valid_ = slots_.Resolve(text, slot_);
        if (!valid_) {
            ++r_.Positions.Errors;
            r_.Errors.push_back({s.Number, "position '" + std::string(text) + "' is not a slot of this ship"});
            // The group's segments are read into a record that is dropped.
            InitContainer(scratch_);
            cur_ = &scratch_;
            return;
        }
        (slot_.section == OnDeck ? r_.Positions.OnDeck : r_.Positions.InHold)++;
        // The record is built in its place in the plan.
        r_.Units.emplace_back();
        EdiUnit& u = r_.Units.back();
        u.Slot = slot_;
        u.Segment = s.Number;
        cur_ = &u.Record;
        cur_->position.set(slots_.Position(slot_));
        cur_->section = slot_.section;
    }

    void EndGroup() {
        if (!pending_) return;
        pending_ = false;
        if (!valid_) return;
        // A unit without any gross weight is still kept, with 0 t.
        if (weightRank_ == 0)
            Warn(groupSegment_, "position " + std::string(TrimView(cur_->position.view())) +
                                    " has no gross weight; it is imported with 0 t");
        // The first group at a slot records its unit, which is the last one in Units. A later
        // group at the same slot is merged into that unit: groups of 10 t and 12 t become one unit
        // of 22 t.
        int& unit = unitOfSlot_[slots_.Index(slot_)];
        if (unit < 0) {
            unit = int(r_.Units.size()) - 1;
            return;
        }
        EdiUnit& u = r_.Units[size_t(unit)];
        // MergeInto must run before pop_back, because cur_ points at the record that pop_back
        // removes.
        MergeInto(u, *cur_);
        ++r_.Duplicates;
        Warn(groupSegment_, "position " + std::string(TrimView(cur_->position.view())) + " was given before (segment " +
                                std::to_string(u.Segment) + "): both make one unit of " +
                                FormatFloat("0.000", u.Record.weight) + " t, the later one listed as a bundle");
        r_.Units.pop_back();
    }

    static void MergeInto(EdiUnit& u, const container_rec& c) {
        container_rec& t = u.Record;
        // Groups counts how many groups were merged into this unit.
        ++u.Groups;
        t.weight += c.weight;
        // The later group becomes one bundle entry with its own weight and id, followed by any
        // bundles it had itself.
        if (!t.bundles) t.bundles.emplace();
        bundle_rec b;
        b.weight = c.weight;
        b.container_id = c.container_id;
        t.bundles->push_back(b);
        if (c.bundles) t.bundles->insert(t.bundles->end(), c.bundles->begin(), c.bundles->end());
        if (c.dg_items) {
            if (!t.dg_items) t.dg_items.emplace();
            t.dg_items->insert(t.dg_items->end(), c.dg_items->begin(), c.dg_items->end());
        }
        // Reefer data comes from the later group only when the earlier one had none.
        if (!t.reefer && c.reefer) {
            t.reefer = 1;
            t.temperature = c.temperature;
            t.temp_min = c.temp_min;
            t.temp_max = c.temp_max;
        }
        // Out-of-gauge sizes and dimensions take the larger value of the two groups.
        t.oog |= c.oog;
        t.over_front = std::max(t.over_front, c.over_front);
        t.over_back = std::max(t.over_back, c.over_back);
        t.over_right = std::max(t.over_right, c.over_right);
        t.over_left = std::max(t.over_left, c.over_left);
        t.over_top = std::max(t.over_top, c.over_top);
        t.dim_length = std::max(t.dim_length, c.dim_length);
        t.dim_width = std::max(t.dim_width, c.dim_width);
        t.dim_height = std::max(t.dim_height, c.dim_height);
    }

    // Stores a text in a field of N characters; a longer text is listed and
    // left out rather than cut into some other value.
    template <int N>
    bool Store(ShortString<N>& field, std::string_view value, size_t segment, const char* what) {
        // A text that is too long leaves the field as it was and gives false, so callers can skip
        // dependent steps.
        if (value.size() > size_t(N)) {
            Warn(segment, std::string(what) + " '" + std::string(value) + "' is longer than " + std::to_string(N) +
                              " characters and is not kept");
            return false;
        }
        field.set(value);
        return true;
    }

    void Port(const EdiSegment& s) {
        const int slot = PortSlotOfQualifier(table_, s.Get(1));
        // Qualifiers with no slot in the current table are ignored.
        if (slot < 0) return;
        const std::string_view code = TrimView(s.Get(2, 0));
        // An empty code and these two codes leave the slot as it is.
        if (code.empty() || code == "XXOPT" || code == "XXOPE") return;
        // "97" never replaces a discharge port already set, but the table's own discharge
        // qualifier can still overwrite a "97" value that came first.
        if (s.Get(1) == "97" && !cur_->ports[size_t(slot)].view().empty()) return;
        Store(cur_->ports[size_t(slot)], code, s.Number, "port code");
    }

    void Ftx(const EdiSegment& s) {
        // After EQD, FTX describes the equipment and is dropped. After DGS, it describes the last
        // dangerous goods item.
        if (part_ == Part::Equipment) return;
        if (part_ == Part::Dangerous) {
            // The list is never empty here, because only Dgs sets Part::Dangerous and it always
            // pushes an item.
            dgitem_rec& d = cur_->dg_items->back();
            std::string_view text = TrimView(s.Get(4, 0));
            if (text == "NIL") text = {};
            if (text.size() > 70) {
                Warn(s.Number, "dangerous goods text cut to 70 characters");
                text = text.substr(0, 70);
            }
            d.remark.set(text);
            Extended kg = 0;
            if (!TrimView(s.Get(4, 1)).empty()) {
                // The weight is given in kilograms and kept in tonnes: "1500" gives 1.5. A value
                // that is blank is not read and gives no warning.
                if (EdiNumber(s.Get(4, 1), kg) && kg >= 0)
                    d.weight = float(kg / 1000);
                else
                    Warn(s.Number, "dangerous goods weight '" + std::string(s.Get(4, 1)) +
                                       "' is not a weight and is not read");
            }
            return;
        }
        // An unknown qualifier keeps the previous remark kind, but the text is still read.
        int kind = RemarkKindOf(s.Get(1));
        if (kind >= 0) cur_->remark_kind = kind;
        // All components of element 4 are joined with spaces, then trimmed and cut to 20
        // characters.
        const std::string joined = s.JoinedComponents(4, " ");
        std::string text(TrimView(joined));
        if (text.size() > 20) {
            Warn(s.Number, "remark '" + text + "' cut to 20 characters");
            text.resize(20);
        }
        cur_->remark.set(text);
    }

    void Mea(const EdiSegment& s) {
        const std::string_view q = s.Get(1), what = s.Get(2);
        int rank = 0;
        // VGM has rank 2 and a plain gross weight rank 1. Only a higher rank replaces a weight, so
        // the first weight of each rank wins: WT 20000 KGM then VGM 21000 KGM gives 21 t.
        if (q == "VGM" || what == "VGM")
            rank = 2;
        else if ((q == "WT" && (what.empty() || what == "G")) || (q == "AAE" && what == "G"))
            rank = 1;
        if (rank == 0 || rank <= weightRank_) return;
        const std::string_view unit = s.Get(3, 0);
        Extended factor = 0;
        if (unit == "KGM")
            factor = 1;
        else if (unit == "LBR")
            factor = PoundsToKg;
        else if (unit == "TNE")
            factor = 1000;
        if (factor == 0) {
            Warn(s.Number, "weight unit '" + std::string(unit) + "' is not known; the weight is not read");
            return;
        }
        Extended v = 0;
        if (!EdiNumber(s.Get(3, 1), v) || v < 0) {
            Warn(s.Number, "weight '" + std::string(s.Get(3, 1)) + "' is not a weight and is not read");
            return;
        }
        // Converted to tonnes: 44092 LBR gives 44092 × 0.45359237 / 1000 ≈ 20.0 t.
        cur_->weight = float(v * factor / 1000);
        weightRank_ = rank;
    }

    void Dim(const EdiSegment& s) {
        const std::string_view q = s.Get(1), unit = s.Get(2, 0);
        Extended cm = 0;  // centimetres per unit
        // A missing unit is taken as centimetres.
        if (unit.empty() || unit == "CMT")
            cm = 1;
        else if (unit == "INH")
            cm = 2.54L;
        else if (unit == "MTR")
            cm = 100;
        else if (unit == "MMT")
            cm = 0.1L;
        const bool gross = q == "1" || q == "10";
        const bool over = q == "5" || q == "6" || q == "7" || q == "8" || q == "9";
        // Other qualifiers are ignored before the unit is checked, so an odd unit on them gives no
        // warning.
        if (!gross && !over) return;
        if (cm == 0) {
            Warn(s.Number, "dimension unit '" + std::string(unit) + "' is not known; the dimensions are not read");
            return;
        }
        Extended v[3] = {0, 0, 0};
        bool has[3];
        for (size_t i = 0; i < 3; ++i) {
            const std::string_view t = s.Get(2, i + 1);
            has[i] = !TrimView(t).empty() && EdiNumber(t, v[i]) && v[i] >= 0;
            if (!TrimView(t).empty() && !has[i])
                Warn(s.Number, "dimension '" + std::string(t) + "' is not a length and is not read");
            v[i] *= cm;
        }
        auto whole = [](Extended x) { return int32_t(std::lround(double(x))); };
        if (gross) {
            // Gross dimensions are kept in metres: CMT:1219:244:259 gives 12.19, 2.44 and 2.59.
            if (has[0]) cur_->dim_length = v[0] / 100;
            if (has[1]) cur_->dim_width = v[1] / 100;
            if (has[2]) cur_->dim_height = v[2] / 100;
        } else if (q == "5" && has[0]) {
            // Overhangs are kept in whole centimetres: 10 INH gives 25.4 and is rounded to 25.
            cur_->over_front = whole(v[0]);
        } else if (q == "6" && has[0]) {
            cur_->over_back = whole(v[0]);
        } else if (q == "7" && has[1]) {
            cur_->over_right = whole(v[1]);
        } else if (q == "8" && has[1]) {
            cur_->over_left = whole(v[1]);
        } else if (q == "9" && has[2]) {
            cur_->over_top = whole(v[2]);
        }
        // Any gross or overhang DIM marks the unit out of gauge, even when none of its values
        // could be read.
        cur_->oog = 1;
    }

    void Tmp(const EdiSegment& s) {
        // TMP marks the unit as a reefer even when its temperature cannot be read.
        cur_->reefer = 1;
        Extended v = 0, c = 0;
        if (!EdiNumber(s.Get(2, 0), v)) {
            Warn(s.Number, "live reefer: the set temperature '" + std::string(s.Get(2, 0)) +
                               "' is not a number and is not kept");
            return;
        }
        if (!Celsius(v, s.Get(2, 1), c)) {
            Warn(s.Number, "live reefer: temperature unit '" + std::string(s.Get(2, 1)) +
                               "' is not known; the set temperature is not kept");
            return;
        }
        cur_->temperature = c;
    }

    void Rng(const EdiSegment& s) {
        const std::string_view unit = s.Get(2, 0);
        // Components 1 and 2 are the minimum and maximum. A blank one is skipped, so a range can
        // set only one bound.
        for (size_t i = 1; i <= 2; ++i) {
            const std::string_view t = s.Get(2, i);
            if (TrimView(t).empty()) continue;
            Extended v = 0, c = 0;
            if (!EdiNumber(t, v) || !Celsius(v, unit, c)) {
                Warn(s.Number, "temperature range value '" + std::string(t) + "' " + std::string(unit) +
                                   " cannot be read");
                continue;
            }
            (i == 1 ? cur_->temp_min : cur_->temp_max) = c;
        }
    }

    void Rff(const EdiSegment& s) {
        // Only references with qualifier ET are read.
        if (s.Get(1, 0) != "ET") return;
        const std::string_view ref = TrimView(s.Get(1, 1));
        if (ref.empty()) {
            // An empty ET reference clears one read before it.
            cur_->reference.set("");
            return;
        }
        Store(cur_->reference, ref, s.Number, "reference");
    }

    void Eqd(const EdiSegment& s) {
        const std::string_view q = s.Get(1);
        // Container numbers lose their inner blanks; other equipment ids go through BreakBulkId.
        const std::string id = q == "CN" ? NormalisedId(s.Get(2, 0)) : BreakBulkId(s.Get(2, 0));
        if (sawEqd_) {
            // A second piece of equipment in the same group rides along as a
            // bundle entry rather than replacing the first.
            Warn(s.Number, "second equipment '" + id + "' in one container group is kept as a bundle entry");
            AddBundle(id, s.Number);
            return;
        }
        sawEqd_ = true;
        part_ = Part::Equipment;
        Store(cur_->container_id, id, s.Number, "equipment id");
        const std::string_view iso = TrimView(s.Get(3, 0));
        Store(cur_->iso_code, iso, s.Number, "size-type code");
        const std::string_view full = s.Get(6);
        // Element 6 sets the empty flag only for "4" and "5"; any other value leaves it as it was.
        if (full == "4") cur_->empty = 1;
        if (full == "5") cur_->empty = 0;
    }

    void AddBundle(const std::string& id, size_t segment) {
        bundle_rec b;
        // An id too long for the field is not bundled at all.
        if (!Store(b.container_id, id, segment, "bundled equipment id")) return;
        if (!cur_->bundles) cur_->bundles.emplace();
        cur_->bundles->push_back(b);
    }

    void Eqa(const EdiSegment& s) {
        if (s.Get(1) != "CN") return;
        AddBundle(NormalisedId(s.Get(2, 0)), s.Number);
    }

    // A later NAD in the same group overwrites the carrier.
    void Nad(const EdiSegment& s) { Store(cur_->carrier, TrimView(s.Get(2, 0)), s.Number, "carrier code"); }

    void Dgs(const EdiSegment& s) {
        // From here on, FTX segments of the group describe this item.
        part_ = Part::Dangerous;
        dgitem_rec d;
        Store(d.dg_class, TrimView(s.Get(2, 0)), s.Number, "dangerous goods class");
        Store(d.un_no, TrimView(s.Get(3, 0)), s.Number, "UN number");
        if (!cur_->dg_items) cur_->dg_items.emplace();
        cur_->dg_items->push_back(d);
    }

    const continfo_rec& geo_;
    EdiReadResult& r_;
    SlotResolver slots_;
    std::vector<int> unitOfSlot_;  // unit of each slot met, by SlotResolver::Index

    // One flag per header text, so each text is set at most once.
    std::array<bool, EdiHeaderCount> headerSet_{};
    bool sawMessage_ = false, firstMessageDone_ = false;
    bool inInterchange_ = false, inGroup_ = false, inMessage_ = false, skipMessage_ = false;
    bool outsideWarned_ = false;
    int interchanges_ = 0, messagesInInterchange_ = 0, groupsInInterchange_ = 0, messagesInGroup_ = 0;
    size_t segmentsInMessage_ = 0, messageStart_ = 0;
    std::string messageRef_, controlRef_;
    EdiQualifiers table_ = EdiQualifiers::Smdg2x;

    bool pending_ = false, valid_ = false, sawEqd_ = false;
    Part part_ = Part::Container;
    int weightRank_ = 0;
    size_t groupSegment_ = 0;
    SlotRef slot_;
    // Points into r_.Units.back() or at scratch_. Units may grow only in StartGroup, and by then
    // the previous group is already closed.
    container_rec* cur_ = nullptr;  // the record of the group being read
    container_rec scratch_;         // ... when its position is not a slot
};

}  // namespace

EdiReadResult ReadEdi(const continfo_rec& geo, std::string_view data) {
    EdiReadResult r;
    Reader(geo, r).Run(data);
    return r;
}

EdiReadResult ReadEdiFile(const continfo_rec& geo, const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        // A read failure becomes a refusal instead of an exception, so callers handle it like any
        // other refused file.
        bytes = ReadWholeFile(path);
    } catch (const std::exception& e) {
        EdiReadResult r;
        r.Refusal.push_back(std::string("Cannot read ") + path + ": " + e.what());
        return r;
    }
    return ReadEdi(geo, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// ---- commit -----------------------------------------------------------------

namespace {

struct Placement {
    const EdiUnit* Unit;
    int Bay;
    int Index;  // in the bay's list when overwriting, else -1
};

// The list index of the container in each slot (by SlotResolver::Index),
// -1 for a free slot.
std::vector<int> OccupantsOf(const KvState& state, const SlotResolver& slots) {
    // Only the first list entry at a slot counts. Entries that do not resolve, or resolve into
    // another bay, are skipped.
    std::vector<int> occ(slots.SlotCount(), -1);
    const auto& lists = state.LoadData.BayLists;
    for (size_t b = 0; b < lists.size() && b < state.ContInfo.bays.size(); ++b)
        for (size_t i = 0; i < lists[b].size(); ++i) {
            SlotRef s;
            if (!slots.Resolve(lists[b][i].position.view(), s) || s.bay != int(b)) continue;
            int& o = occ[slots.Index(s)];
            if (o < 0) o = int(i);
        }
    return occ;
}

}  // namespace

EdiImportOutcome CommitEdiImport(KvState& state, const EdiReadResult& plan, EdiMerge merge, MessageSink& messages,
                                 PortNameInput& names, const std::string& geometryPath) {
    EdiImportOutcome out;
    if (plan.Refused()) {
        // The last refusal line holds the detailed reason.
        out.Failure = plan.Refusal.back();
        return out;
    }
    if (plan.Units.empty()) {
        out.Failure = "No container of the file has a position on this ship: nothing was imported.";
        return out;
    }
    continfo_rec& geo = state.ContInfo;
    // The lists are grown to the bay count so that every placement's bay index is valid.
    if (state.LoadData.BayLists.size() < geo.bays.size()) state.LoadData.BayLists.resize(geo.bays.size());

    // Where each unit goes, decided before anything changes.
    std::vector<Placement> placements;
    placements.reserve(plan.Units.size());
    const SlotResolver slots(geo);
    // Clear needs no occupants, because all lists are emptied before units are placed.
    const std::vector<int> occ = merge == EdiMerge::Clear ? std::vector<int>() : OccupantsOf(state, slots);
    for (const EdiUnit& u : plan.Units) {
        const SlotRef& s = u.Slot;
        const int existing = merge == EdiMerge::Clear ? -1 : occ[slots.Index(s)];
        // Keep skips a unit whose slot is taken. Overwrite keeps the list index so that the entry
        // is replaced in place.
        if (existing >= 0 && merge == EdiMerge::Keep) {
            ++out.Skipped;
            continue;
        }
        placements.push_back({&u, s.bay, existing});
    }

    // Ports of the units placed, once per code in the order met.
    std::vector<std::string> codes;
    for (const Placement& p : placements)
        for (const auto& port : p.Unit->Record.ports) {
            const std::string_view code = TrimView(port.view());
            if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.emplace_back(code);
        }
    std::vector<port_rec> added;
    std::vector<std::string> listed;
    // Ok stands for "no answer yet"; any answer other than YesToAll or NoToAll means the next code
    // is asked about again.
    MsgAnswer last = MsgAnswer::Ok;  // none yet
    bool cancelled = false;
    auto inDatabase = [&](const std::string& code) {
        if (geo.FindPort(code) >= 0) return true;
        for (const port_rec& p : added)
            if (p.code.view() == code) return true;
        return false;
    };
    for (const std::string& code : codes) {
        if (!cancelled && !inDatabase(code)) {
            MsgAnswer a = last;
            // After YesToAll or NoToAll, no further question is asked and that answer is reused.
            if (last != MsgAnswer::YesToAll && last != MsgAnswer::NoToAll)
                a = messages.Ask(UnknownPortQuestion(code), MsgButtons::YesNoCancelAll);
            last = a;
            if (a == MsgAnswer::Cancel) {
                cancelled = true;
            } else if (a == MsgAnswer::Yes || a == MsgAnswer::YesToAll) {
                // If no name is given, the port is not added and is reported as unknown.
                if (std::optional<std::string> name = names.PortName(PortNamePrompt(code))) {
                    port_rec p;
                    p.code.set(code);
                    p.name.set(*name);
                    added.push_back(p);
                }
            }
        }
        // After a cancel, the remaining codes are still checked and reported as unknown, but none
        // is added to the voyage list.
        if (!inDatabase(code)) out.UnknownPorts.push_back(code);
        if (!cancelled) listed.push_back(code);
    }

    // The geometry file first: if it cannot be written nothing has changed.
    if (!added.empty()) {
        const size_t before = geo.port_list.size();
        geo.port_list.insert(geo.port_list.end(), added.begin(), added.end());
        // With an empty path the ports are added in memory only, and GeometryWritten stays false.
        if (!geometryPath.empty()) {
            try {
                WriteContainerGeometry(geometryPath, geo);
                out.GeometryWritten = true;
            } catch (const std::exception& e) {
                geo.port_list.resize(before);
                out.Failure = std::string("The port database could not be written: ") + e.what() +
                              ". Nothing was imported.";
                return out;
            }
        }
        for (const port_rec& p : added) out.PortsAdded.push_back(p.code.str());
    }
    // Codes new to the voyage list: named from the port database, black on white.
    for (const std::string& code : listed) {
        if (FindPortCode(state.ContCodeList, code) >= 0) continue;
        const int db = geo.FindPort(code);
        state.ContCodeList.push_back(MakePortCode(code, IsoPortAbbreviation(code),
                                                  db >= 0 ? geo.port_list[size_t(db)].name.str() : std::string(),
                                                  std::string(), 0xFFFFFF));
        out.PortsListed.push_back(code);
    }

    auto& lists = state.LoadData.BayLists;
    if (merge == EdiMerge::Clear) {
        // Under Clear, every cell marked 2 (the state a placed unit gets below) goes back to 1,
        // and all lists are emptied.
        for (baycell_rec& b : geo.bays)
            for (cellinfo_rec& s : b.sections)
                for (auto& row : s.cells)
                    for (cell_rec& c : row)
                        if (c.state == 2) c.state = 1;
        for (auto& list : lists) list.clear();
    }
    // Each list is reserved once for its new entries before they are pushed.
    std::vector<size_t> newInBay(lists.size(), 0);
    for (const Placement& p : placements)
        if (p.Index < 0) ++newInBay[size_t(p.Bay)];
    for (size_t b = 0; b < lists.size(); ++b) lists[b].reserve(lists[b].size() + newInBay[b]);
    for (const Placement& p : placements) {
        auto& list = lists[size_t(p.Bay)];
        if (p.Index >= 0)
            CopyContainer(list[size_t(p.Index)], p.Unit->Record);
        else
            list.push_back(p.Unit->Record);
        if (cell_rec* cell = SlotCell(geo, p.Unit->Slot)) cell->state = 2;
        (p.Unit->Slot.section == OnDeck ? out.OnDeck : out.InHold)++;
    }
    // Every bay is recomputed, not only the bays that received units.
    for (size_t b = 0; b < geo.bays.size(); ++b)
        UpdateBayGeometry(geo, state.LoadData, int(b), state.Config.ContVCGPercent, &slots);
    for (const Placement& p : placements)
        if (SlotBlocked(geo, p.Unit->Slot)) out.SharedSpace.push_back(slots.Position(p.Unit->Slot));
    state.ConditionModified = true;
    out.Committed = true;
    return out;
}

}  // namespace kv
