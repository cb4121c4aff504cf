// What the EDI stowage messages share: the 23 header texts that the import
// fills and the export writes, the message kinds, the message function codes
// and the location qualifiers of the port slots.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv {

enum EdiHeaderIndex {
    HdrSender = 0,
    HdrRecipient = 1,
    HdrPrepared = 2,        // date/time of preparation, "YYMMDD:HHMM"
    HdrControlRef = 3,
    HdrAgreement = 4,
    HdrMessageRef = 5,
    HdrMessageTypeId = 6,
    HdrVersion = 7,
    HdrRelease = 8,
    HdrAgency = 9,
    HdrAssociation = 10,
    HdrDocumentNo = 11,
    HdrMessageType = 12,    // the message function as its text
    HdrCompiled = 13,       // message compilation time
    HdrDischargeVoyage = 14,
    HdrArrival = 15,        // actual time of arrival
    HdrDeparturePlace = 16,
    HdrDeparture = 17,      // estimated time of departure
    HdrNextPort = 18,
    HdrCarrier = 19,
    HdrCallSign = 20,
    HdrVesselName = 21,
    HdrLoadingVoyage = 22,
    EdiHeaderCount = 23
};

// The labels as the import shows them ("Sender", "Recipient", ...).
extern const char* const EdiHeaderLabels[EdiHeaderCount];
// Index of a label, or -1.
int EdiHeaderIndexOf(std::string_view label);

// The header of the last imported message, offered again by the export.
struct EdiHeader {
    std::array<std::string, EdiHeaderCount> Texts;
};

// Kinds of message. The kind says what the header shows; the location
// qualifiers of the ports follow the message type and association code.
enum class EdiKind : int {
    Unknown = -1,
    Baplie15 = 0,     // BAPLIE, association code SMDG15
    Baplie = 1,       // BAPLIE of another association code (SMDG20, ...)
    BaplieGroup = 3,  // BAPLIE after a functional group header UNG
    Movins = 4,
};

enum class EdiQualifiers { Smdg15, Smdg2x, Movins };

// The message identifier of a UNH segment and what the program makes of it.
struct EdiMessageId {
    std::string Type, Version, Release, Agency, Association;
    EdiKind Kind = EdiKind::Unknown;
    EdiQualifiers Qualifiers = EdiQualifiers::Smdg2x;
    // Why the message cannot be imported; empty when it can.
    std::string Refusal;
};
// Classifies a message from its UNH identifier; afterGroup: a UNG came first.
EdiMessageId ClassifyMessage(std::string type, std::string version, std::string release, std::string agency,
                             std::string association, bool afterGroup);
// "BAPLIE D:95B SMDG20" and the like.
std::string DescribeMessageId(const EdiMessageId& id);

// Message function codes of BGM and their texts, in the order of the
// export's list: "2", "3", "4", "5", "9", "22".
constexpr int MessageFunctionCount = 6;
extern const char* const MessageFunctionCodes[MessageFunctionCount];
extern const char* const MessageFunctionTexts[MessageFunctionCount];
constexpr int DefaultMessageFunction = 4;  // "First or basic message."
// The text of a code; an unknown code gives the code itself.
std::string MessageFunctionText(std::string_view code);
// The list index of a text or code, or -1.
int MessageFunctionIndex(std::string_view textOrCode);

// Port slot of a location qualifier in a container group, or -1. Qualifier
// "97" gives PortOfDischarge; the caller fills it only when still empty.
int PortSlotOfQualifier(EdiQualifiers table, std::string_view qualifier);

// Remark kinds of FTX (0 "AAA" ... 5 "ZZZ").
constexpr int RemarkKindCount = 6;
extern const char* const RemarkQualifiers[RemarkKindCount];
int RemarkKindOf(std::string_view qualifier);  // -1 when unknown

}  // namespace kv
