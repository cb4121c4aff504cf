// Shared by the EDI tests: the message fixtures of data/, the sample ship's
// geometry and conditions, and a port name prompt answered from a queue.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "containers/EdiImport.h"
#include "model/ConditionFile.h"
#include "SampleFixture.h"

namespace kvtest {

inline std::string EdiFixturePath(const std::string& name) {
    return std::string(KORVANEL_SOURCE_DIR) + "/tests/containers/data/" + name;
}

inline std::string EdiFixture(const std::string& name) {
    std::ifstream in(EdiFixturePath(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stowage geometry of the sample ship, and a state that holds only that
// geometry and an empty condition: enough for reading and writing messages.
inline const kv::continfo_rec& SampleGeometry() {
    static const kv::continfo_rec g = EmptySample().ContInfo;
    return g;
}

inline kv::KvState GeometryOnly() {
    kv::KvState s;
    s.ContInfo = SampleGeometry();
    kv::SizeConditionArrays(s);
    return s;
}

// The sample ship with the condition FULL CONTAINERS (456 containers) opened.
inline kv::KvState FullSample() { return OpenSampleCondition("FULL CONTAINERS"); }

// Port names for the name prompt, from a queue; an empty queue cancels.
class QueuedNames : public kv::PortNameInput {
public:
    std::optional<std::string> PortName(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (names.empty()) return std::nullopt;
        std::string n = names.front();
        names.erase(names.begin());
        return n;
    }
    std::vector<std::string> names;
    std::vector<std::string> prompts;
};

// A whole interchange around the given container groups (segments without
// terminators), with correct trailer counts.
inline std::string Interchange(const std::vector<std::string>& groupSegments,
                               const std::string& messageId = "BAPLIE:D:95B:UN:SMDG20") {
    std::vector<std::string> segs = {"UNH+1+" + messageId, "BGM++1+9", "DTM+137:2401011200:201",
                                     "TDT+20+V1+++KVL:172:20+++CALL:103::SHIP", "LOC+5+DEHAM",
                                     "LOC+61+NLRTM", "DTM+133:2401012200:201"};
    segs.insert(segs.end(), groupSegments.begin(), groupSegments.end());
    std::string text = "UNB+UNOA:2+A+B+240101:1200+9'";
    for (const std::string& s : segs) text += s + "'";
    text += "UNT+" + std::to_string(segs.size() + 1) + "+1'UNZ+1+9'";
    return text;
}

// The first container of the read plan at a position such as "0090782".
inline const kv::container_rec* UnitAt(const kv::EdiReadResult& r, const kv::continfo_rec& geo,
                                       const std::string& position) {
    kv::SlotRef want;
    if (!kv::ParsePosition(geo, position, want)) return nullptr;
    for (const kv::EdiUnit& u : r.Units)
        if (u.Slot == want) return &u.Record;
    return nullptr;
}

}  // namespace kvtest
