// The "Container Information" editor of the container page: what its edits
// hold, the choices of its code list, what a selected slot shows in it, its
// bundle and dangerous goods lists, and the container record it gives for a
// slot once its texts are checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "containers/ContainerPositions.h"
#include "model/ContInfo.h"
#include "model/LoadData.h"
#include "model/Messages.h"

namespace kv {

// The texts of the editor's controls, as typed.
struct ContainerEditor {
    std::string ContID;
    std::string Weight;  // t
    std::string Height;  // long height label, e.g. 8'6"
    std::string Length;  // "20FT" ...
    std::string POL, POD;  // port abbreviations of the voyage list
    std::string Type;      // type group, e.g. "DC"
    std::string Remark;
    int RemarkKind = 0;
    bool Empty = false;
    bool LiveReefer = false;
    std::string Temp, RangeMin, RangeMax;
    std::string OverTop, OverFwd, OverAft, OverPort, OverStbd;  // cm
    std::vector<bundle_rec> Bundles;
    std::vector<dgitem_rec> DgItems;
};

// The five edits that fill the code list (their tags).
enum EditorTag { TagHeight = 1, TagLength = 2, TagPOL = 3, TagPOD = 4, TagType = 5 };

struct CodeChoice {
    std::string Text;
    int BackColour = 0xFFFFFF;
    int TextColour = 0;
    std::string Hint;  // the type group's description
};

// The choices of the code list for an edit in a bay of the given kind.
std::vector<CodeChoice> CodeListChoices(int tag, int bayKind, const std::vector<portcode_rec>& ports);
// The previous selection when it is still valid, else the first item (-1
// for an empty list).
int KeptChoiceIndex(int previous, size_t count);
// Leaving an edit: a whole number N gives the N-th choice (from 1); any
// other text stays.
std::string ChoiceByNumber(const std::string& text, const std::vector<CodeChoice>& choices);
// A bay is chosen: a length edit that is not empty becomes "40FT" in a
// 40-ft bay and "20FT" otherwise; a focused length edit is emptied (its code
// list is refilled for the bay).
void EditorBayChosen(ContainerEditor& editor, int bayKind, bool lengthFocused);

// What a selected slot shows.
struct SlotDisplay {
    std::string Caption;  // "Container Information [" + position + "]"
    bool HasContainer = false;
    ContainerEditor Editor;             // the container's data when it has one
    std::string OogCaption, BnCaption, DgCaption;  // "*OOG" when in use, else "OOG" ...
    bool ReeferPageToFront = false;     // type group "RF"
};
SlotDisplay ShowSlot(const std::string& position, const container_rec* container,
                     const std::vector<portcode_rec>& ports);

// The id question: an id that is not empty and fails its ISO 6346 check
// digit asks "Uncorrect container id!\n\rproceed anyway?". True to go on.
bool ConfirmContainerId(const std::string& id, MessageSink& messages);
extern const char* const UncorrectIdQuestion;

// A weight typed in the editor: a finite number of 0 or more. Otherwise the
// refusal is shown and nothing is returned.
std::optional<double> ParseEditorWeight(const std::string& text, MessageSink& messages);

// Bundle page: add, update (index) and delete; the id is checked like the
// container id and the weight like the container weight. False when
// nothing changed.
bool AddBundle(ContainerEditor& e, const std::string& weight, const std::string& id, MessageSink& messages);
bool UpdateBundle(ContainerEditor& e, int index, const std::string& weight, const std::string& id,
                  MessageSink& messages);
bool DeleteBundle(ContainerEditor& e, int index);

// Dangerous goods page (remark cut to 70 characters).
bool AddDgItem(ContainerEditor& e, const std::string& weight, const std::string& dgClass, const std::string& unNo,
               const std::string& remark, MessageSink& messages);
bool UpdateDgItem(ContainerEditor& e, int index, const std::string& weight, const std::string& dgClass,
                  const std::string& unNo, const std::string& remark, MessageSink& messages);
bool DeleteDgItem(ContainerEditor& e, int index);

// The editor's texts checked once for a load: weight and the two ports.
struct EditorValues {
    double Weight = 0;
    std::string PolCode, PodCode;
};
// Refuses (with a message, nothing returned) a weight that is not a finite
// number of 0 or more and a port abbreviation that is not in the voyage list
// (an empty one means no port).
std::optional<EditorValues> CheckEditor(const ContainerEditor& e, const std::vector<portcode_rec>& ports,
                                        MessageSink& messages);

// The container the editor gives for a slot. isoCode, when not empty, is
// taken instead of the code composed from the length, height and type
// edits (whose empty parts take the defaults of the slot's bay).
container_rec BuildContainer(const ContainerEditor& e, const EditorValues& values, const std::string& isoCode,
                             const continfo_rec& geo, const SlotRef& slot);

}  // namespace kv
