/*
 * Holds the tables and lookups that the EDI import and export share: header labels, message
 * function codes with their texts, FTX remark qualifiers, and the mapping from LOC qualifiers to
 * port slots. ClassifyMessage turns the parts of a UNH identifier into a kind and a qualifier
 * table, or into a refusal text built with DescribeMessageId. The lookups are linear scans over
 * small parallel arrays and give -1 when nothing matches; MessageFunctionText instead gives back
 * the code itself. Each array is sized by a count from the header and indexed in step with its
 * enum, so an entry added on one side must be added on the other.
 */
#include "containers/EdiHeader.h"

#include "model/LoadData.h"

namespace kv {

// Entry i is the label of header text i, so this order must follow EdiHeaderIndex;
// EdiHeaderIndexOf depends on it.
const char* const EdiHeaderLabels[EdiHeaderCount] = {
    "Sender",
    "Recipient",
    "Date/Time of preparation",
    "Control reference",
    "Communication agreement",
    "Message reference number",
    "Message type identifier",
    "Message type version No",
    "Message type release number",
    "Controling agency",
    "Association assigned code",
    "Document number",
    "Message type",
    "Message compilation time",
    "Discharge voyage number",
    "Actual time of arrival",
    "Place of departure",
    "Estimated time of departure",
    "Next port of call",
    "Carrier code",
    "Vessel call sign",
    "Vessel name",
    "Loading voyage number",
};

// The comparison is exact and case-sensitive: "sender" gives -1.
int EdiHeaderIndexOf(std::string_view label) {
    for (int i = 0; i < EdiHeaderCount; ++i)
        if (label == EdiHeaderLabels[i]) return i;
    return -1;
}

namespace {

// The year of a directory release such as "95B" or "13B", or -1.
int ReleaseYear(const std::string& release) {
    // The first two characters must be digits and the length must be three; the third character is
    // not checked. "95B" passes, while "D95" and "1995" give -1.
    if (release.size() != 3 || release[0] < '0' || release[0] > '9' || release[1] < '0' || release[1] > '9')
        return -1;
    int yy = (release[0] - '0') * 10 + (release[1] - '0');
    // Two-digit years from 90 upward count as 19xx and lower ones as 20xx: "95B" gives 1995, "13B"
    // gives 2013 and "01B" gives 2001.
    return yy >= 90 ? 1900 + yy : 2000 + yy;
}

}  // namespace

EdiMessageId ClassifyMessage(std::string type, std::string version, std::string release, std::string agency,
                             std::string association, bool afterGroup) {
    EdiMessageId id;
    id.Type = std::move(type);
    id.Version = std::move(version);
    id.Release = std::move(release);
    id.Agency = std::move(agency);
    id.Association = std::move(association);
    // MOVINS is accepted whatever its version, release or association code.
    if (id.Type == "MOVINS") {
        id.Kind = EdiKind::Movins;
        id.Qualifiers = EdiQualifiers::Movins;
        return id;
    }
    if (id.Type != "BAPLIE") {
        id.Refusal = "Message " + DescribeMessageId(id) +
                     ": only BAPLIE and MOVINS stowage messages can be imported.";
        return id;
    }
    // BAPLIE 3 (directory D.13B and later, SMDG3x) has another structure.
    const int year = id.Version == "D" ? ReleaseYear(id.Release) : -1;
    // rfind(..., 0) == 0 is a prefix test. A year is only found for version "D", so "SMDG31" is
    // refused by its prefix, D:13B by its year, and D:95B SMDG20 passes.
    if (id.Association.rfind("SMDG3", 0) == 0 || year >= 2013) {
        id.Refusal = "Message " + DescribeMessageId(id) +
                     " cannot be imported: only BAPLIE 1.5 (SMDG15), BAPLIE 2.x (D.95B, SMDG20 to SMDG22) "
                     "and MOVINS are read.";
        return id;
    }
    // Version "1" alone also selects the 1.5 qualifiers, even when the association code is empty.
    const bool smdg1 = id.Association.rfind("SMDG1", 0) == 0 || id.Version == "1";
    id.Qualifiers = smdg1 ? EdiQualifiers::Smdg15 : EdiQualifiers::Smdg2x;
    // A preceding UNG decides the kind, but the qualifier table still follows SMDG 1.5 or 2.x.
    id.Kind = afterGroup ? EdiKind::BaplieGroup : smdg1 ? EdiKind::Baplie15 : EdiKind::Baplie;
    return id;
}

std::string DescribeMessageId(const EdiMessageId& id) {
    std::string s = id.Type.empty() ? std::string("(no type)") : id.Type;
    s += " version " + (id.Version.empty() ? std::string("(none)") : id.Version);
    if (!id.Release.empty()) s += ":" + id.Release;
    s += ", association code " + (id.Association.empty() ? std::string("(none)") : id.Association);
    return s;
}

// Parallel to MessageFunctionTexts; DefaultMessageFunction 4 selects code "9".
const char* const MessageFunctionCodes[MessageFunctionCount] = {"2", "3", "4", "5", "9", "22"};
const char* const MessageFunctionTexts[MessageFunctionCount] = {
    "Message to add information to previous one.",
    "Delete from previous message.",
    "Message containin changes.",
    "Message replacing a previous one.",
    "First or basic message.",
    "Final message in a related series of messages.",
};

std::string MessageFunctionText(std::string_view code) {
    for (int i = 0; i < MessageFunctionCount; ++i)
        if (code == MessageFunctionCodes[i]) return MessageFunctionTexts[i];
    // An unknown code comes back unchanged, so the header still shows what the message gave.
    return std::string(code);
}

int MessageFunctionIndex(std::string_view textOrCode) {
    for (int i = 0; i < MessageFunctionCount; ++i)
        if (textOrCode == MessageFunctionTexts[i] || textOrCode == MessageFunctionCodes[i]) return i;
    return -1;
}

// "97" is tested before the table, so it maps in all three tables. The two 2.x-style tables differ
// only in the original-loading qualifier, "80" for MOVINS and "76" otherwise.
int PortSlotOfQualifier(EdiQualifiers table, std::string_view q) {
    if (q == "97") return PortOfDischarge;
    if (table == EdiQualifiers::Smdg15) {
        if (q == "6") return PortOfLoading;
        if (q == "12") return PortOfDischarge;
        if (q == "83") return PlaceOfDelivery;
        if (q == "63") return 3;
        if (q == "65") return 4;
        if (q == "69") return 5;
        if (q == "71") return 6;
        if (q == "74") return 7;
        return -1;
    }
    if (q == "9") return PortOfLoading;
    if (q == "11") return PortOfDischarge;
    if (q == "83") return PlaceOfDelivery;
    if (q == "64") return 3;
    if (q == "68") return 4;
    if (q == "70") return 5;
    if (q == "13") return TranshipmentPort;
    if (q == "152") return NextPod;
    if (q == (table == EdiQualifiers::Movins ? "80" : "76")) return OriginalPol;
    return -1;
}

// The position in this array is the remark kind number, 0 to 5.
const char* const RemarkQualifiers[RemarkKindCount] = {"AAA", "HAN", "CLR", "SIN", "AAI", "ZZZ"};

int RemarkKindOf(std::string_view q) {
    for (int i = 0; i < RemarkKindCount; ++i)
        if (q == RemarkQualifiers[i]) return i;
    return -1;
}

}  // namespace kv
