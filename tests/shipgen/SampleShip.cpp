/*
 * R549Data builds the sample ship's data set from ships/R549 once, on first call, and hands the
 * same instance to every caller. OpenedSample decodes a sample condition's bytes into a fresh
 * condition state, adopts it and prepares it through the edit cycle, the same way an opened
 * condition file is handled.
 */
#include "SampleShip.h"

#include <stdexcept>

#include "app/ConditionFile.h"
#include "app/EditCycle.h"
#include "shipgen/ConditionCompiler.h"

namespace kvtest {

const kv::shipgen::ShipDataSet& R549Data() {
    static const kv::shipgen::ShipDataSet d =
        kv::shipgen::BuildShipDataSet(std::string(KORVANEL_SOURCE_DIR) + "/ships/R549");
    return d;
}

kv::KvState OpenedSample(const kv::shipgen::SampleCondition& c) {
    kv::KvState s = kv::shipgen::ConditionState(R549Data());
    kv::BinReader r(c.bytes, c.fileName);
    kv::AdoptCondition(s, kv::DecodeConditionFile(s, r));
    kv::EditCycle(s).PrepareCondition();
    return s;
}

const kv::shipgen::SampleCondition& SampleNamed(const std::string& name) {
    for (const kv::shipgen::SampleCondition& c : R549Data().conditions)
        if (c.fileName.find(name) != std::string::npos) return c;
    throw std::runtime_error("no sample condition " + name);
}

}  // namespace kvtest
