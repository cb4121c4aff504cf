// "Container Search" and "Container List": the search filter over the
// containers of the condition, the list of the containers found with its
// counts, writing edited cells back and discharging the whole list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "containers/ContainerLoading.h"
#include "model/kvGlobal.h"

namespace kv {

// A check box of the search that asks for containers with a property, for
// containers without it, or leaves the property alone.
enum class TriState { Any, Yes, No };

// A range of two edits; it applies only when both hold a number.
struct NumberRange {
    std::string From, To;
};

struct SearchFilter {
    std::string Height = "*";       // long height label, "*" any
    std::string Length = "*";       // "20FT" ...
    std::string LoadingPort = "*";  // abbreviation of the voyage list
    std::string DischPort = "*";
    NumberRange Bay, Slot, Tier;    // bay label, row and tier parts of the position
    std::string Type = "*";         // type group
    std::string ContainerID;        // empty: any
    NumberRange Weight;
    TriState Empty = TriState::Any;
    TriState LiveReefer = TriState::Any;
    TriState OutOfGauge = TriState::Any;
    std::string ImdgClass, UnNo;    // empty: any
    NumberRange DgWeight;
};

// The captions of the three check boxes.
extern const char* const EmptyBoxCaption;       // "Empty Containers"
extern const char* const ReeferBoxCaption;      // "Live reefer Containers"
extern const char* const OutOfGaugeBoxCaption;  // "Out of gauge Containers"
extern const char* const NoContainersFound;     // "No Containers from search information"

// The choices of the search dialog's lists, "*" first.
std::vector<std::string> SearchHeightChoices();
std::vector<std::string> SearchLengthChoices();
std::vector<std::string> SearchPortChoices(const std::vector<portcode_rec>& ports);
std::vector<std::string> SearchTypeChoices();

// A container found (search_rec: position, bay and list index).
struct SearchHit {
    std::string position;
    int bay = -1;
    int listIndex = -1;
};

// The containers that pass every criterion, in bay and list order.
std::vector<SearchHit> SearchContainers(const KvState& state, const SearchFilter& filter);

// The count panel: per section (0 ON DECK, 1 IN HOLD, 2 TOTAL) and length
// (0 20-ft, 1 40-ft).
struct ContainerCounts {
    std::array<std::array<int, 2>, 3> total{}, highCube{}, reefer{};
    std::array<std::array<double, 2>, 3> weight{};
};

// One row of the list grid; columns "No", "POD", "Position", "Container
// ID", "Length", "Height", "Type", "Weight", "POL", "Carrier", "Remark".
constexpr int ListColumns = 11;
enum ListColumn {
    ColNo = 0, ColPOD = 1, ColPosition = 2, ColContainerID = 3, ColLength = 4, ColHeight = 5, ColType = 6,
    ColWeight = 7, ColPOL = 8, ColCarrier = 9, ColRemark = 10,
};
struct ContainerListRow {
    SearchHit hit;
    std::array<std::string, ListColumns> cells;  // the weight cell only once edited
    std::array<bool, ListColumns> edited{};
    float weight = 0;  // t, as stored
};

extern const char* const SaveListQuestion;       // "Container information was modified. Do you want save modified containers?"
extern const char* const DischargeListQuestion;  // "Searched Container will be discharge, Are you Sure?"

class ContainerListDialog {
public:
    // One row per container found; every container is counted: a size code
    // that gives no length counts by its bay (40-ft bay or not) and one that
    // gives no height as 8 ft, as the stack geometry takes them.
    void Fill(const KvState& state, const std::vector<SearchHit>& hits);

    const std::vector<ContainerListRow>& Rows() const { return rows_; }
    // The text of a cell as the grid shows it (weights "%.3f", formatted
    // when asked for: a list of thousands of boxes shows a screenful).
    std::string Cell(int row, int column) const;
    const ContainerCounts& Counts() const { return counts_; }
    // The count panel as shown: a header row, then "ON DECK [20/40]",
    // "IN HOLD [20/40]", "TOTAL [20/40]".
    std::array<std::array<std::string, 5>, 4> CountPanel() const;
    static const std::array<const char*, ListColumns>& Headers();

    bool Modified() const { return modified_; }
    // A cell edit. Only POD, Container ID, Weight, POL, Carrier and Remark
    // can be edited; a weight must be a number of 0 or more (anything else is
    // refused, as every numeric grid cell refuses it). False when refused.
    bool EditCell(int row, int column, const std::string& text);

    // OK: with edits, asks whether to save them; Yes writes the edited cells
    // back to the containers (ports and carrier 5 characters, id 11, remark
    // 20). Returns the bays changed (empty when nothing was written).
    std::vector<int> Ok(KvState& state, MessageSink& messages);

    // "Discharge": asks, then discharges every container of the list from the
    // top down with the flying container check, and refills the list with
    // the containers left.
    DischargeOutcome Discharge(KvState& state, MessageSink& messages);

private:
    std::vector<ContainerListRow> rows_;
    ContainerCounts counts_;
    bool modified_ = false;
};

}  // namespace kv
