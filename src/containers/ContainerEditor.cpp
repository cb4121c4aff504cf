/*
 * Backs the container information editor: it fills the editor's text fields from a stored
 * container, supplies the choice lists of its code fields, validates typed weights, ids and ports,
 * and turns the edited fields back into a container record. The usual path is ShowSlot to load,
 * the bundle and DG item edits on the editor's lists, CheckEditor to check the weight and turn
 * port abbreviations into codes, then BuildContainer with those values. Problems are reported
 * through the MessageSink and signalled by false or an empty optional, and a failed bundle or DG
 * edit leaves the editor's lists as they were.
 */
#include "containers/ContainerEditor.h"

#include <cmath>
#include <utility>

#include "containers/CheckDigit.h"
#include "containers/ContainerModel.h"
#include "containers/IsoCodes.h"
#include "containers/LabelText.h"
#include "model/CodeFiles.h"
#include "numerics/Formats.h"

namespace kv {

// Asked through MessageSink::Ask; only a Yes answer accepts the id.
const char* const UncorrectIdQuestion = "Uncorrect container id!\n\rproceed anyway?";

namespace {

// A number typed in an optional edit: its value, or 0 when it is not one.
Extended NumberOr0(const std::string& text) {
    Extended v = 0;
    // Text that is no number, or is not finite, becomes 0 instead of an error, so optional fields
    // never block building a container.
    return TryTextToFloat(text, v) && std::isfinite(double(v)) ? v : 0;
}

int32_t WholeOr0(const std::string& text) {
    const Extended v = NumberOr0(text);
    // Magnitudes of 2e9 or more become 0 so the int32 cast cannot overflow; fractions are
    // truncated toward zero, e.g. "12.7" gives 12.
    return std::fabs(double(v)) < 2e9 ? int32_t(v) : 0;
}

std::string NumberText(Extended v) { return FloatToStr(v); }

const char* const kHeightLabels[] = {"4'", "4'3\"", "8'", "8'6\"", "9'", "9'6\""};
const char* const kLengths20[] = {"10FT", "20FT"};
const char* const kLengths40[] = {"24FT", "24FT6", "30FT", "40FT", "41FT", "43FT", "45FT", "48FT", "49FT"};

// The weight is checked first, so a bad weight is reported before any question about the id; b is
// written only when both pass.
bool CheckedBundle(const std::string& weight, const std::string& id, bundle_rec& b, MessageSink& messages) {
    const std::optional<double> w = ParseEditorWeight(weight, messages);
    if (!w || !ConfirmContainerId(Trimmed(id), messages)) return false;
    b.weight = float(*w);
    b.container_id.set(Trimmed(id));
    return true;
}

// Unlike bundles, no id is checked here; the remark keeps at most 70 characters.
bool CheckedDgItem(const std::string& weight, const std::string& dgClass, const std::string& unNo,
                   const std::string& remark, dgitem_rec& d, MessageSink& messages) {
    const std::optional<double> w = ParseEditorWeight(weight, messages);
    if (!w) return false;
    d.weight = float(*w);
    d.dg_class.set(Trimmed(dgClass));
    d.un_no.set(Trimmed(unNo));
    d.remark.set(remark.substr(0, 70));
    return true;
}

}  // namespace

std::vector<CodeChoice> CodeListChoices(int tag, int bayKind, const std::vector<portcode_rec>& ports) {
    std::vector<CodeChoice> out;
    // Plain entries carry the fixed colours 0xFFFFFF and 0 and no description.
    auto plain = [&](const char* text) { out.push_back(CodeChoice{text, 0xFFFFFF, 0, {}}); };
    // An unknown tag gives an empty list.
    switch (tag) {
        case TagHeight:
            for (const char* h : kHeightLabels) plain(h);
            break;
        case TagLength:
            if (Is40ftBayKind(bayKind))
                for (const char* l : kLengths40) plain(l);
            else
                for (const char* l : kLengths20) plain(l);
            break;
        case TagPOL:
        case TagPOD:
            for (const portcode_rec& p : ports)
                out.push_back({p.abbreviation.str(), p.back_colour, p.font_colour, {}});
            break;
        case TagType:
            for (int i = 0; i < TypeGroupCount; ++i) {
                const TypeGroupInfo& g = TypeGroupAt(i);
                out.push_back({g.Group, TypeGroupBackColour(g.Group), TypeGroupTextColour(g.Group), g.Description});
            }
            break;
    }
    return out;
}

// Keeps the previous selection while it is still in range, otherwise the first entry; e.g.
// previous 4 with 3 choices gives 0, and an empty list gives -1.
int KeptChoiceIndex(int previous, size_t count) {
    if (count == 0) return -1;
    return previous >= 0 && size_t(previous) < count ? previous : 0;
}

// Lets a typed 1-based number pick a choice: " 2 " with three choices gives the second choice's
// text; "0", any non-digit, more than 9 digits or a number past the list returns the text
// unchanged, and the 9-digit cap keeps n from overflowing.
std::string ChoiceByNumber(const std::string& text, const std::vector<CodeChoice>& choices) {
    const std::string t = Trimmed(text);
    if (t.empty() || t.size() > 9) return text;
    size_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return text;
        n = n * 10 + size_t(c - '0');
    }
    return n >= 1 && n <= choices.size() ? choices[n - 1].Text : text;
}

// A non-empty length is reset to the default of the chosen bay's kind; when the length field has
// focus it is cleared instead.
void EditorBayChosen(ContainerEditor& editor, int bayKind, bool lengthFocused) {
    if (!editor.Length.empty()) editor.Length = DefaultLengthLabel(Is40ftBayKind(bayKind));
    if (lengthFocused) editor.Length.clear();
}

SlotDisplay ShowSlot(const std::string& position, const container_rec* c, const std::vector<portcode_rec>& ports) {
    SlotDisplay d;
    d.Caption = "Container Information [" + position + "]";
    d.OogCaption = "OOG";
    d.BnCaption = "BN";
    d.DgCaption = "DG";
    // An empty slot keeps the unmarked captions and HasContainer false.
    if (!c) return d;
    d.HasContainer = true;
    ContainerEditor& e = d.Editor;
    const std::string code = c->iso_code.str();
    e.ContID = c->container_id.str();
    e.Weight = FormatFloat("0.000#", c->weight);
    e.Height = DecodeHeight(code, HeightColumn::Label);
    e.Length = DecodeLength(code, LengthColumn::Label);
    e.Type = IsoTypeGroup(code);
    // A port not in the voyage list shows its code, so that nothing is lost.
    auto abbreviation = [&](int slot) {
        const std::string portCode = c->ports[size_t(slot)].str();
        const int i = FindPortCode(ports, portCode);
        return i >= 0 ? ports[size_t(i)].abbreviation.str() : Trimmed(portCode);
    };
    e.POL = abbreviation(PortOfLoading);
    e.POD = abbreviation(PortOfDischarge);
    e.Remark = c->remark.str();
    e.RemarkKind = c->remark_kind;
    e.Empty = c->empty != 0;
    e.LiveReefer = c->reefer != 0;
    e.Temp = NumberText(c->temperature);
    e.RangeMin = NumberText(c->temp_min);
    e.RangeMax = NumberText(c->temp_max);
    e.OverTop = std::to_string(c->over_top);
    e.OverFwd = std::to_string(c->over_front);
    e.OverAft = std::to_string(c->over_back);
    e.OverPort = std::to_string(c->over_left);
    e.OverStbd = std::to_string(c->over_right);
    if (c->bundles) e.Bundles = *c->bundles;
    if (c->dg_items) e.DgItems = *c->dg_items;
    // The "*" prefix marks the OOG, BN and DG pages that hold data; any non-zero overhang counts
    // as oversize.
    const bool oversize = c->over_top || c->over_front || c->over_back || c->over_left || c->over_right;
    if (oversize) d.OogCaption = "*OOG";
    if (!e.Bundles.empty()) d.BnCaption = "*BN";
    if (!e.DgItems.empty()) d.DgCaption = "*DG";
    d.ReeferPageToFront = e.Type == "RF";
    return d;
}

bool ConfirmContainerId(const std::string& id, MessageSink& messages) {
    // An empty id is accepted without asking; an invalid check digit asks, and both No and Cancel
    // reject it.
    if (id.empty() || IsoCheckDigitValid(id)) return true;
    return messages.Ask(UncorrectIdQuestion, MsgButtons::YesNoCancel) == MsgAnswer::Yes;
}

std::optional<double> ParseEditorWeight(const std::string& text, MessageSink& messages) {
    Extended v = 0;
    // Weights are stored in single precision: a weight beyond its range
    // would be stored as infinity.
    if (!TryTextToFloat(text, v) || !std::isfinite(float(v)) || v < 0) {
        messages.ShowMessage("Container weight [" + Trimmed(text) + "] is not a weight: a number of 0 or more is needed.");
        return std::nullopt;
    }
    return double(v);
}

bool AddBundle(ContainerEditor& e, const std::string& weight, const std::string& id, MessageSink& messages) {
    bundle_rec b;
    if (!CheckedBundle(weight, id, b, messages)) return false;
    e.Bundles.push_back(b);
    return true;
}

bool UpdateBundle(ContainerEditor& e, int index, const std::string& weight, const std::string& id,
                  MessageSink& messages) {
    // An out-of-range index returns false without any message.
    if (index < 0 || size_t(index) >= e.Bundles.size()) return false;
    bundle_rec b;
    if (!CheckedBundle(weight, id, b, messages)) return false;
    e.Bundles[size_t(index)] = b;
    return true;
}

bool DeleteBundle(ContainerEditor& e, int index) {
    if (index < 0 || size_t(index) >= e.Bundles.size()) return false;
    e.Bundles.erase(e.Bundles.begin() + index);
    return true;
}

bool AddDgItem(ContainerEditor& e, const std::string& weight, const std::string& dgClass, const std::string& unNo,
               const std::string& remark, MessageSink& messages) {
    dgitem_rec d;
    if (!CheckedDgItem(weight, dgClass, unNo, remark, d, messages)) return false;
    e.DgItems.push_back(d);
    return true;
}

bool UpdateDgItem(ContainerEditor& e, int index, const std::string& weight, const std::string& dgClass,
                  const std::string& unNo, const std::string& remark, MessageSink& messages) {
    if (index < 0 || size_t(index) >= e.DgItems.size()) return false;
    // Starting from the stored item keeps any fields that CheckedDgItem does not set.
    dgitem_rec d = e.DgItems[size_t(index)];
    if (!CheckedDgItem(weight, dgClass, unNo, remark, d, messages)) return false;
    e.DgItems[size_t(index)] = d;
    return true;
}

bool DeleteDgItem(ContainerEditor& e, int index) {
    if (index < 0 || size_t(index) >= e.DgItems.size()) return false;
    e.DgItems.erase(e.DgItems.begin() + index);
    return true;
}

std::optional<EditorValues> CheckEditor(const ContainerEditor& e, const std::vector<portcode_rec>& ports,
                                        MessageSink& messages) {
    EditorValues v;
    const std::optional<double> w = ParseEditorWeight(e.Weight, messages);
    if (!w) return std::nullopt;
    v.Weight = *w;
    // POL is checked before POD; a blank abbreviation is skipped, and the first unknown one stops
    // the check, so POD is not looked at when POL fails.
    for (auto [abbr, code] : {std::pair{&e.POL, &v.PolCode}, std::pair{&e.POD, &v.PodCode}}) {
        const std::string a = Trimmed(*abbr);
        if (a.empty()) continue;
        const int i = FindPortAbbreviation(ports, a);
        if (i < 0) {
            messages.ShowMessage("Unknown port abbreviation [" + a +
                                 "]: add the port in Container Code Setting first.");
            return std::nullopt;
        }
        *code = ports[size_t(i)].code.str();
    }
    return v;
}

// A given isoCode wins; otherwise the code is composed from the length, height and type fields,
// each falling back to its default when blank.
container_rec BuildContainer(const ContainerEditor& e, const EditorValues& values, const std::string& isoCode,
                             const continfo_rec& geo, const SlotRef& slot) {
    container_rec c;
    InitContainer(c);
    c.position.set(SlotPosition(geo, slot));
    c.weight = float(values.Weight);
    c.section = slot.section;
    c.ports[PortOfLoading].set(values.PolCode);
    c.ports[PortOfDischarge].set(values.PodCode);
    if (!Trimmed(isoCode).empty()) {
        c.iso_code.set(Trimmed(isoCode));
    } else {
        // A slot whose bay is outside the geometry is treated as a 20 ft bay for the default
        // length.
        const bool forty = slot.bay >= 0 && size_t(slot.bay) < geo.bays.size() &&
                           Is40ftBayKind(geo.bays[size_t(slot.bay)].bay_kind);
        const std::string length = Trimmed(e.Length).empty() ? DefaultLengthLabel(forty) : Trimmed(e.Length);
        const std::string height = Trimmed(e.Height).empty() ? DefaultHeightLabel : Trimmed(e.Height);
        const std::string type = Trimmed(e.Type).empty() ? DefaultTypeGroup : Trimmed(e.Type);
        c.iso_code.set(ComposeIsoCode(length, height, type));
    }
    c.container_id.set(Trimmed(e.ContID));
    c.empty = e.Empty ? 1 : 0;
    c.reefer = e.LiveReefer ? 1 : 0;
    // Temperatures and overhangs that are not numbers become 0 without a message.
    c.temperature = NumberOr0(e.Temp);
    c.temp_min = NumberOr0(e.RangeMin);
    c.temp_max = NumberOr0(e.RangeMax);
    c.over_top = WholeOr0(e.OverTop);
    c.over_front = WholeOr0(e.OverFwd);
    c.over_back = WholeOr0(e.OverAft);
    c.over_left = WholeOr0(e.OverPort);
    c.over_right = WholeOr0(e.OverStbd);
    // Same oversize rule as the OOG caption in ShowSlot: any non-zero overhang sets oog.
    c.oog = (c.over_top || c.over_front || c.over_back || c.over_left || c.over_right) ? 1 : 0;
    c.remark_kind = e.RemarkKind;
    // The container remark keeps at most 20 characters, while DG item remarks keep 70.
    c.remark.set(e.Remark.substr(0, 20));
    // Empty lists leave bundles and dg_items as InitContainer set them.
    if (!e.Bundles.empty()) c.bundles = e.Bundles;
    if (!e.DgItems.empty()) c.dg_items = e.DgItems;
    return c;
}

}  // namespace kv
