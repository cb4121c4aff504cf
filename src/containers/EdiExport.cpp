#include "containers/EdiExport.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "containers/ContainerPositions.h"
#include "containers/LabelText.h"
#include "containers/SlotResolver.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

std::string Digits(std::string_view s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d.push_back(c);
        else if (c != ':' && c != ' ' && c != '-' && c != '/') return {};
    return d;
}

// Characters of the syntax level A (ISO 9735): upper-case letters, digits,
// blank and . , - ( ) / = plus the service characters, which are escaped.
bool IsLevelA(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case ' ': case '.': case ',': case '-': case '(': case ')': case '/': case '=':
        case '\'': case '+': case ':': case '?':
            return true;
    }
    return false;
}

// Builds segments with the default delimiters.
class Writer {
public:
    void Begin(const char* tag) {
        if (!text_.empty()) text_.push_back('\'');
        text_ += tag;
        ++segments_;
    }
    void Element() { text_.push_back('+'); }
    void Component() { text_.push_back(':'); }
    void Raw(std::string_view s) { text_ += s; }
    // A code: upper case.
    void Code(std::string_view s) { Put(s, true); }
    // A free text: as it is, apart from control characters.
    void Free(std::string_view s) { Put(s, false); }
    void Int(long long v) {
        char buf[24];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        text_.append(buf, p);
    }
    // Closes the last segment.
    std::string Finish() {
        text_.push_back('\'');
        return std::move(text_);
    }
    int Segments() const { return segments_; }
    bool LevelA() const { return levelA_; }
    std::string& Text() { return text_; }

private:
    void Put(std::string_view s, bool upper) {
        for (char ch : s) {
            unsigned char c = (unsigned char)ch;
            if (upper && c >= 'a' && c <= 'z') c = (unsigned char)(c - 'a' + 'A');
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = ' ';
            if (!IsLevelA(c)) levelA_ = false;
            // The service characters of the default delimiters are released.
            if (c == '\'' || c == '+' || c == ':' || c == '?') text_.push_back('?');
            text_.push_back(char(c));
        }
    }

    std::string text_;
    int segments_ = 0;
    bool levelA_ = true;
};

// A date/time text: its digits and the DTM format qualifier, or false.
bool DateTime(std::string_view text, std::string& digits, const char*& format) {
    digits = Digits(text);
    switch (digits.size()) {
        case 6: format = "101"; return true;
        case 10: format = "201"; return true;
        case 12: format = "203"; return true;
    }
    return false;
}

void AppendZeroPadded(std::string& out, std::string_view label, size_t width) {
    label = TrimView(label);
    if (label.size() < width) out.append(width - label.size(), '0');
    out += label;
}

// The labels of a resolved slot zero-padded to 3 + 2 + 2 characters, or the
// text with its blanks as zeros.
std::string PaddedPosition(const continfo_rec& geo, bool resolved, const SlotRef& s, std::string_view text) {
    std::string p;
    if (resolved) {
        const baycell_rec& bay = geo.bays[size_t(s.bay)];
        const cellinfo_rec& sec = bay.sections[size_t(s.section)];
        AppendZeroPadded(p, bay.bay_name.view(), 3);
        AppendZeroPadded(p, sec.row_names[size_t(s.row)].view(), 2);
        AppendZeroPadded(p, sec.tier_names[size_t(s.tier)].view(), 2);
        return p;
    }
    p = TrimText(text);
    for (char& c : p)
        if (c == ' ') c = '0';
    return p;
}

// Port slot qualifiers of the versions; "" where a version has none.
const char* const PortQualifiers15[PortSlots] = {"6", "12", "83", "63", "65", "69", "71", "74", "", "", ""};
const char* const PortQualifiers20[PortSlots] = {"9", "11", "83", "64", "68", "70", "", "", "13", "76", "152"};

// Counts of what a message could not carry, with the first positions.
struct Shortfall {
    int count = 0;
    std::string positions;
    void Add(const std::string& position) {
        if (++count <= 5) positions += (positions.empty() ? "" : ", ") + position;
    }
    void Report(std::vector<std::string>& warnings, const std::string& what) const {
        if (count == 0) return;
        warnings.push_back(std::to_string(count) + " " + what + " (" + positions + (count > 5 ? ", ..." : "") + ")");
    }
};

}  // namespace

std::string EdiPosition(const continfo_rec& geo, const std::string& position) {
    SlotRef s;
    const bool resolved = ParsePosition(geo, position, s) && s.Resolved();
    return PaddedPosition(geo, resolved, s, position);
}

EdiExportResult ExportBaplie(const KvState& state, const EdiHeader& header, const EdiExportRequest& req) {
    EdiExportResult res;
    const auto& h = header.Texts;
    auto text = [&](int i) { return TrimText(h[size_t(i)]); };
    const bool v20 = req.Version == BaplieVersion::V20;

    // The header: what a terminal needs, checked before anything is written.
    for (int i : {HdrSender, HdrRecipient, HdrDischargeVoyage, HdrDeparturePlace, HdrNextPort, HdrCarrier,
                  HdrCallSign})
        if (text(i).empty()) res.Problems.push_back(std::string(EdiHeaderLabels[i]) + " is empty");
    std::string nowDigits = Digits(req.Now);
    if (nowDigits.size() != 10) res.Problems.push_back("the current time is not known");
    std::string prepared = text(HdrPrepared).empty() ? nowDigits : Digits(text(HdrPrepared));
    if (prepared.size() != 10)
        res.Problems.push_back(std::string(EdiHeaderLabels[HdrPrepared]) + " '" + text(HdrPrepared) +
                               "' is not YYMMDD:HHMM");
    std::string compiled;
    const char* compiledFormat = "201";
    if (text(HdrCompiled).empty())
        compiled = nowDigits;
    else if (!DateTime(text(HdrCompiled), compiled, compiledFormat))
        res.Problems.push_back(std::string(EdiHeaderLabels[HdrCompiled]) + " '" + text(HdrCompiled) +
                               "' is not YYMMDDHHMM");
    std::string arrival, departure;
    const char *arrivalFormat = "201", *departureFormat = "201";
    for (auto [i, digits, format] : {std::tuple{HdrArrival, &arrival, &arrivalFormat},
                                     std::tuple{HdrDeparture, &departure, &departureFormat}})
        if (!text(i).empty() && !DateTime(text(i), *digits, *format))
            res.Problems.push_back(std::string(EdiHeaderLabels[i]) + " '" + text(i) + "' is not YYMMDDHHMM");
    if (text(HdrArrival).empty() && text(HdrDeparture).empty())
        res.Problems.push_back(std::string(EdiHeaderLabels[HdrArrival]) + " and " + EdiHeaderLabels[HdrDeparture] +
                               " are both empty");
    if (req.MessageFunction < 0 || req.MessageFunction >= MessageFunctionCount)
        res.Problems.push_back("the message type is not chosen");
    if (!res.Ok()) return res;

    const std::string controlRef = text(HdrControlRef).empty() ? nowDigits : text(HdrControlRef);
    const std::string messageRef = text(HdrMessageRef).empty() ? nowDigits : text(HdrMessageRef);
    const std::string documentNo = text(HdrDocumentNo).empty() ? messageRef : text(HdrDocumentNo);

    Writer w;
    w.Begin("UNH");
    w.Element();
    w.Code(messageRef);
    w.Raw(v20 ? "+BAPLIE:D:95B:UN:SMDG20" : "+BAPLIE:1:911:UN:SMDG15");
    w.Begin("BGM");
    w.Raw("+");
    w.Element();
    w.Code(documentNo);
    w.Element();
    w.Raw(MessageFunctionCodes[req.MessageFunction]);
    w.Begin("DTM");
    w.Raw("+137:");
    w.Raw(compiled);
    w.Component();
    w.Raw(compiledFormat);

    // Vessel and voyage.
    w.Begin("TDT");
    w.Raw("+20+");
    w.Code(text(HdrDischargeVoyage));
    auto vessel = [&] {
        w.Code(text(HdrCallSign));
        w.Raw(":103:ZZZ");
        if (!text(HdrVesselName).empty()) {
            w.Component();
            w.Free(text(HdrVesselName));
        }
    };
    auto carrier = [&] {
        w.Code(text(HdrCarrier));
        w.Raw(":172:ZZZ");
    };
    if (v20) {
        w.Raw("+++");
        carrier();
        w.Raw("+++");
        vessel();
    } else {
        w.Raw("++");
        vessel();
        w.Raw("++");
        carrier();
    }
    for (auto [q, i] : {std::pair{"+5+", HdrDeparturePlace}, std::pair{"+61+", HdrNextPort}}) {
        w.Begin("LOC");
        w.Raw(q);
        w.Code(text(i));
        w.Raw(":139:6");
    }
    for (auto [q, digits, format] : {std::tuple{"+178:", &arrival, arrivalFormat},
                                     std::tuple{"+133:", &departure, departureFormat}}) {
        if (digits->empty()) continue;
        w.Begin("DTM");
        w.Raw(q);
        w.Raw(*digits);
        w.Component();
        w.Raw(format);
    }
    if (!text(HdrLoadingVoyage).empty()) {
        w.Begin("RFF");
        w.Raw("+VON:");
        w.Code(text(HdrLoadingVoyage));
    }

    const char* const* qualifiers = v20 ? PortQualifiers20 : PortQualifiers15;
    Shortfall noQualifier, noPol, noPod, noClass;
    const continfo_rec& geo = state.ContInfo;
    const SlotResolver slots(geo);
    for (const auto& list : state.LoadData.BayLists)
        for (const container_rec& c : list) {
            ++res.Containers;
            SlotRef slot;
            const std::string position =
                PaddedPosition(geo, slots.Resolve(c.position.view(), slot), slot, c.position.view());
            w.Begin("LOC");
            w.Raw("+147+");
            w.Code(position);
            w.Raw("::5");
            if (!c.remark.view().empty()) {
                w.Begin("FTX");
                w.Element();
                w.Raw(RemarkQualifiers[c.remark_kind >= 0 && c.remark_kind < RemarkKindCount ? c.remark_kind : 0]);
                w.Raw("+++");
                w.Free(c.remark.view());
            }
            w.Begin("MEA");
            w.Raw("+WT++KGM:");
            w.Int(std::llround(double(c.weight) * 1000.0));
            if (c.oog) {
                if (c.dim_length != 0 || c.dim_width != 0 || c.dim_height != 0) {
                    w.Begin("DIM");
                    w.Raw("+1+CMT:");
                    w.Int(std::llround(double(c.dim_length * 100)));
                    w.Component();
                    w.Int(std::llround(double(c.dim_width * 100)));
                    w.Component();
                    w.Int(std::llround(double(c.dim_height * 100)));
                }
                // Over-dimensions: length in the first, width in the second,
                // height in the third value.
                const std::pair<const char*, int32_t> over[] = {{"+5+CMT:", c.over_front}, {"+6+CMT:", c.over_back},
                                                                {"+7+CMT::", c.over_right}, {"+8+CMT::", c.over_left},
                                                                {"+9+CMT:::", c.over_top}};
                for (auto [q, v] : over) {
                    if (v == 0) continue;
                    w.Begin("DIM");
                    w.Raw(q);
                    w.Int(v);
                }
            }
            if (c.reefer) {
                w.Begin("TMP");
                w.Raw("+2+");
                w.Raw(FloatToStr(c.temperature));
                w.Raw(":CEL");
                if (c.temp_min != 0 || c.temp_max != 0) {
                    w.Begin("RNG");
                    w.Raw(v20 ? "+4+CEL:" : "+ZZZ+CEL:");
                    w.Raw(FloatToStr(c.temp_min));
                    w.Component();
                    w.Raw(FloatToStr(c.temp_max));
                }
            }
            for (size_t slot = 0; slot < size_t(PortSlots); ++slot) {
                const std::string_view code = TrimView(c.ports[slot].view());
                if (code.empty()) {
                    if (slot == PortOfLoading) noPol.Add(position);
                    if (slot == PortOfDischarge) noPod.Add(position);
                    continue;
                }
                if (!*qualifiers[slot]) {
                    noQualifier.Add(position + " " + std::string(code));
                    continue;
                }
                w.Begin("LOC");
                w.Element();
                w.Raw(qualifiers[slot]);
                w.Element();
                w.Code(code);
            }
            w.Begin("RFF");
            if (!TrimView(c.reference.view()).empty()) {
                w.Raw("+ET:");
                w.Code(TrimView(c.reference.view()));
            } else {
                w.Raw("+BM:1");
            }
            w.Begin("EQD");
            w.Raw("+CN+");
            w.Code(TrimView(c.container_id.view()));
            w.Element();
            w.Code(TrimView(c.iso_code.view()));
            w.Raw(c.empty ? "+++4" : "+++5");
            if (c.bundles)
                for (const bundle_rec& b : *c.bundles) {
                    w.Begin("EQA");
                    w.Raw("+CN+");
                    w.Code(TrimView(b.container_id.view()));
                }
            if (!TrimView(c.carrier.view()).empty()) {
                w.Begin("NAD");
                w.Raw("+CA+");
                w.Code(TrimView(c.carrier.view()));
                w.Raw(":172");
            }
            if (c.dg_items)
                for (const dgitem_rec& d : *c.dg_items) {
                    const std::string cls = TrimText(d.dg_class.view());
                    if (cls.empty()) {
                        noClass.Add(position);
                        continue;
                    }
                    w.Begin("DGS");
                    w.Raw("+IMD+");
                    w.Code(cls);
                    std::string un = TrimText(d.un_no.view());
                    if (!un.empty()) {
                        if (un.size() < 4 && Digits(un) == un) un.insert(0, 4 - un.size(), '0');
                        w.Element();
                        w.Code(un);
                    }
                    const std::string remark = TrimText(d.remark.view());
                    if (!remark.empty() || d.weight != 0) {
                        w.Begin("FTX");
                        w.Raw(v20 ? "+AAC+++" : "+AAA+++");
                        // The manual asks for "NIL" where there is no text.
                        w.Free(remark.empty() ? std::string("NIL") : remark);
                        if (d.weight != 0) {
                            w.Component();
                            w.Raw(FormatFloat("0.###", Extended(d.weight) * 1000));  // kilograms
                        }
                    }
                }
        }
    w.Begin("UNT");
    res.Segments = w.Segments();
    w.Element();
    w.Int(res.Segments);
    w.Element();
    w.Code(messageRef);
    w.Begin("UNZ");
    w.Raw("+1+");
    w.Code(controlRef);
    std::string body = w.Finish();

    // The interchange header last: its syntax level covers every text.
    Writer unb;
    unb.Begin("UNB");
    unb.Element();
    unb.Code(text(HdrSender));
    unb.Element();
    unb.Code(text(HdrRecipient));
    unb.Element();
    unb.Raw(prepared.substr(0, 6));
    unb.Component();
    unb.Raw(prepared.substr(6, 4));
    unb.Element();
    unb.Code(controlRef);
    if (!text(HdrAgreement).empty()) {
        unb.Raw("+++++");
        unb.Code(text(HdrAgreement));
    }
    const bool levelA = w.LevelA() && unb.LevelA();
    res.Text = "UNB+" + std::string(levelA ? "UNOA:2" : "UNOC:3") + unb.Text().substr(3) + "'" + body;

    noQualifier.Report(res.Warnings, std::string("ports have no location qualifier in BAPLIE ") +
                                         (v20 ? "2.0" : "1.5") + " and were left out");
    noPol.Report(res.Warnings, "containers have no port of loading");
    noPod.Report(res.Warnings, "containers have no port of discharge");
    noClass.Report(res.Warnings, "dangerous goods entries have no class and were left out");
    return res;
}

void WriteEdiFile(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string CurrentEdiTime() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%y%m%d%H%M", &tm);
    return buf;
}

}  // namespace kv
