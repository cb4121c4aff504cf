// What every fuzz target does with its input: the input becomes one file of
// a copy of the sample data set, and the program runs on it as
// `korvanel-cli calc` does: start-up (every reader), a condition opened,
// every item brought up to date, the calculation cycle with torsion, grain
// and the flooding of every hold, and the warnings. A refusal by a reader is
// a correct outcome. The run then checks that no judgement flag is true
// while a value it judges is not a finite number; a violation, an exception
// that is not a refusal, a crash or a sanitizer report is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvfuzz {

// relativeFile: the file of the data set the input replaces, for example
// "Project/R549.LSI"; "Save/*.LCF" stands for the condition that is opened.
// The data set is the folder named by KORVANEL_FUZZ_DATA (made by
// korvanel-shipgen), copied once per process to a scratch folder.
void RunOnFile(const std::string& relativeFile, const uint8_t* data, size_t size);

}  // namespace kvfuzz
