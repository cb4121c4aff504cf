// Shared by the EDI tests: the message fixtures of data/, the sample ship's
// conditions, and a message sink that records questions and answers them
// from a queue.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "containers/EdiImport.h"
#include "model/ConditionFile.h"
#include "shipgen/Builders.h"
#include "shipgen/HullGeometry.h"
#include "shipgen/SampleShip.h"
#include "shipgen/ShipDefinition.h"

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

// The stowage geometry of the sample ship alone (quick to build), and a state
// that holds only that geometry and an empty condition: enough for reading
// and writing messages.
inline const kv::continfo_rec& SampleGeometry() {
    static const kv::continfo_rec g = [] {
        const kv::shipgen::ShipDefinition def =
            kv::shipgen::LoadShipDefinition(std::string(KORVANEL_SOURCE_DIR) + "/ships/R549");
        const kv::shipgen::Hull hull = kv::shipgen::Hull::FromJson(def.Hull);
        return kv::shipgen::BuildContainerGeometry(hull, def.Containers, def.Ports, def.DangerousGoods);
    }();
    return g;
}

inline kv::KvState GeometryOnly() {
    kv::KvState s;
    s.ContInfo = SampleGeometry();
    kv::SizeConditionArrays(s);
    return s;
}

// The whole sample ship with the condition LIGHTSHIP (no containers) or FULL
// CONTAINERS (456 containers) opened.
inline kv::KvState EmptySample() { return OpenedSample(SampleNamed("LIGHTSHIP")); }
inline kv::KvState FullSample() { return OpenedSample(SampleNamed("FULL CONTAINERS")); }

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
