#include "containers/ImdgDatabase.h"

#include <cctype>

#include "containers/ImdgClasses.h"
#include "containers/LabelText.h"
#include "numerics/Formats.h"

namespace kv {

const char* const ImdgQueryMissing = "Input query to find imdg database";

namespace {

template <int N>
std::string Field(const imdg_rec& r, size_t offset) {
    return GetShort<N>(r.Raw.data(), offset).str();
}

std::string Fixed(const imdg_rec& r, size_t offset, size_t length) {
    std::string s(reinterpret_cast<const char*>(r.Raw.data() + offset), length);
    while (!s.empty() && ((unsigned char)s.back() <= ' ')) s.pop_back();
    return s;
}

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper((unsigned char)c));
    return u;
}

// A whole number of up to 9 digits, blanks around it allowed, or -1.
long WholeNumber(std::string_view s) { return DigitsValue(TrimView(s)); }

const char* const kPictures[22] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "2.1", "2.2", "2.3", "3", "4.1",
                                   "4.2", "4.3", "5.1", "5.2", "6.1", "6.2", "7.1", "7.2", "7.3", "8",   "9"};
constexpr int kMarinePollutantPicture = 22;

int PictureNamed(std::string_view name) {
    for (int i = 0; i < 22; ++i)
        if (name == kPictures[i]) return i;
    return -1;
}

}  // namespace

ImdgEntry DecodeImdgEntry(const imdg_rec& r) {
    ImdgEntry e;
    e.Key = Field<10>(r, 0);
    e.UnNo = Field<7>(r, 11);
    e.Name = Field<255>(r, 19);
    e.PrimaryClass = Field<7>(r, 275);
    e.SecondaryClass = Field<6>(r, 283);
    e.TertiaryClass = Field<6>(r, 290);
    e.MarinePollutant = Field<3>(r, 297);
    e.PackingGroup = Field<3>(r, 301);
    e.SpecialProvisions = Field<35>(r, 305);
    e.LimitedQuantities = Field<10>(r, 341);
    e.PackingInstructions = Field<20>(r, 352);
    e.PackingProvisions = Field<125>(r, 373);
    e.Nos = Field<10>(r, 499);
    e.Mfag = Field<10>(r, 510);
    e.Ems = Field<10>(r, 521);
    e.Stowage = Fixed(r, 532, 700);
    e.Properties = Fixed(r, 1232, 1600);
    return e;
}

bool ImdgQuery::Empty() const {
    return TrimView(UnNo).empty() && TrimView(Class).empty() && TrimView(Psn).empty();
}

std::vector<int> QueryImdgDatabase(const continfo_rec& geo, const ImdgQuery& q) {
    std::vector<int> hits;
    const std::string_view un = TrimView(q.UnNo), psn = TrimView(q.Psn);
    const long unValue = WholeNumber(un);
    std::string cls(TrimView(q.Class));
    if (Extended v = 0; !cls.empty() && TryTextToFloat(cls, v)) cls = FloatToStr(v);
    const std::string psnUpper = Upper(psn);
    for (size_t i = 0; i < geo.imdg_list.size(); ++i) {
        const ImdgEntry e = DecodeImdgEntry(geo.imdg_list[i]);
        if (!un.empty() && (unValue < 0 || WholeNumber(e.UnNo) != unValue)) continue;
        if (!cls.empty() && e.PrimaryClass.find(cls) == std::string::npos) continue;
        if (!psn.empty() && Upper(e.Name).find(psnUpper) == std::string::npos) continue;
        hits.push_back(int(i));
    }
    return hits;
}

std::vector<int> SearchImdgDatabase(const continfo_rec& geo, const ImdgQuery& query, MessageSink& messages) {
    if (query.Empty()) {
        messages.ShowMessage(ImdgQueryMissing);
        return {};
    }
    return QueryImdgDatabase(geo, query);
}

std::string ImdgResultLabel(size_t count) { return "Query results : " + std::to_string(count) + "Item(s) founded"; }

std::string ImdgResultLine(const ImdgEntry& e) { return e.UnNo + "  " + e.PrimaryClass + "  " + e.Name; }

std::vector<std::string> ImdgInformationLines(const ImdgEntry& e) {
    std::vector<std::string> lines{e.Name};
    const std::pair<const char*, const std::string*> fields[] = {
        {"UN Number :           ", &e.UnNo},
        {"Primary Class :       ", &e.PrimaryClass},
        {"Secondary Class :     ", &e.SecondaryClass},
        {"Tertiary Class :      ", &e.TertiaryClass},
        {"Marine Pollutant :    ", &e.MarinePollutant},
        {"Packing Group :       ", &e.PackingGroup},
        {"Special provisions :  ", &e.SpecialProvisions},
        {"Limited quantities :  ", &e.LimitedQuantities},
        {"Packing-Instructions :", &e.PackingInstructions},
        {"Packing-Provisions :  ", &e.PackingProvisions},
        {"NOS :                 ", &e.Nos},
        {"MFAG :                ", &e.Mfag},
        {"EMS :                 ", &e.Ems},
    };
    for (const auto& [label, value] : fields)
        if (!TrimView(*value).empty()) lines.push_back(std::string(label) + *value);
    lines.push_back("Stowage and segregation : ");
    lines.push_back(e.Stowage);
    lines.push_back("Prop. & observations: ");
    lines.push_back(e.Properties);
    return lines;
}

int ImdgClassPicture(const std::string& classText) {
    const std::string t = TrimText(classText);
    if (t.empty()) return -1;
    if (int p = PictureNamed(t.substr(0, 3)); p >= 0) return p;
    if (t[0] == '3') return PictureNamed("3");
    if (t[0] == '7') return PictureNamed("7.1");
    const int c = ImdgClassIndex(t);
    return c >= 0 ? PictureNamed(ImdgClassText(c)) : -1;
}

std::vector<int> ImdgPictures(const ImdgEntry& e) {
    std::vector<int> out;
    if (int p = ImdgClassPicture(e.PrimaryClass); p >= 0) out.push_back(p);
    const std::string_view mark = TrimView(e.MarinePollutant);
    if (mark == "P" || mark == "PP" || mark == "*") out.push_back(kMarinePollutantPicture);
    for (const std::string* c : {&e.SecondaryClass, &e.TertiaryClass})
        if (int p = ImdgClassPicture(*c); p >= 0) out.push_back(p);
    return out;
}

}  // namespace kv
