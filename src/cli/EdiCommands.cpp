// korvanel-cli edi-header FILE.edi [--json]
// korvanel-cli edi-import FILE.edi FILE.LCF --merge clear|keep|overwrite [--ports add|skip|cancel]
//                         [--port-name CODE=NAME]... [--out OUT.LCF] [--json]
// korvanel-cli edi-export FILE.LCF OUT.edi --version 1.5|2.0 [--header H.json] [--type CODE] [--json]
//
// edi-import works on the condition in memory and writes nothing unless
// --out is given; then the condition is written to OUT.LCF (through a
// temporary file), ports added to the ISO port database go into the
// geometry file and ports listed for the voyage into "Container.code".
// Unknown ports: --ports add answers Yes to All (the name from --port-name,
// else empty), skip No to All, cancel (the default) Cancel.
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/ContainerCli.h"
#include "containers/EdiExport.h"
#include "containers/EdiImport.h"
#include "containers/PortCodes.h"
#include "model/CodeFiles.h"
#include "numerics/Formats.h"

namespace kvcli {

namespace {

using json = nlohmann::ordered_json;

// Needs two leading dashes, so "-" and "-x" are taken as file names.
bool IsOption(const std::string& a) { return a.size() > 1 && a[0] == '-' && a[1] == '-'; }

// Takes a word that is not an option as the first or else the second file;
// false for an option or a third file.
bool TakeFile(const std::string& a, std::string& first, std::string& second) {
    // Example: "a.edi" fills first, "b.lcf" fills second, and a third word returns false because
    // second is already set.
    if (IsOption(a)) return false;
    std::string& f = first.empty() ? first : second;
    if (!f.empty()) return false;
    f = a;
    return true;
}

json NotesJson(const std::vector<kv::EdiNote>& notes) {
    json a = json::array();
    for (const kv::EdiNote& n : notes) a.push_back({{"Segment", n.Segment}, {"Text", ToUtf8(n.Text)}});
    return a;
}

json HeaderJson(const kv::EdiHeader& h) {
    json j;
    // Keys come from EdiHeaderLabels, one for each of the EdiHeaderCount texts. edi-export accepts
    // this object back.
    for (int i = 0; i < kv::EdiHeaderCount; ++i) j[kv::EdiHeaderLabels[i]] = ToUtf8(h.Texts[size_t(i)]);
    return j;
}

json MessageJson(const kv::EdiReadResult& r) {
    json j;
    j["MessageKind"] = int(r.Message.Kind);
    j["MessageType"] = ToUtf8(r.Message.Type);
    j["Version"] = ToUtf8(r.Message.Version);
    j["Release"] = ToUtf8(r.Message.Release);
    j["ControllingAgency"] = ToUtf8(r.Message.Agency);
    j["AssociationCode"] = ToUtf8(r.Message.Association);
    json refusal = json::array();
    for (const std::string& s : r.Refusal) refusal.push_back(ToUtf8(s));
    j["Refusal"] = refusal;
    return j;
}

// Runs a write; 0, or 1 after saying why it failed.
template <class Write>
int Attempt(CliContext& ctx, const char* cmd, Write&& write) {
    try {
        write();
    } catch (const std::exception& e) {
        ctx.Err << "korvanel-cli " << cmd << ": " << ToUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}

void PrintNotes(std::ostream& os, const std::vector<kv::EdiNote>& notes) {
    for (const kv::EdiNote& n : notes) os << "  " << ToUtf8(kv::FormatEdiNote(n)) << "\n";
}

}  // namespace

int CmdEdiHeader(CliContext& ctx, const std::vector<std::string>& args) {
    bool asJson = false;
    std::string file;
    for (const std::string& a : args) {
        if (a == "--json")
            asJson = true;
        else if (file.empty() && !IsOption(a))
            file = a;
        else
            return Usage(ctx, "edi-header", "unknown argument '" + a + "'");
    }
    if (file.empty()) return Usage(ctx, "edi-header", "an EDI file is needed");
    // Ship data is loaded for its container geometry, which the reader needs; no condition file is
    // opened.
    ctx.LoadShipData();
    const kv::EdiReadResult r = kv::ReadEdiFile(ctx.State->ContInfo, file);
    if (asJson) {
        json j;
        j["File"] = ToUtf8(file);
        j.update(MessageJson(r));
        j["Header"] = HeaderJson(r.Header);
        j["Positions"] = {{"OnDeck", r.Positions.OnDeck}, {"InHold", r.Positions.InHold},
                          {"Errors", r.Positions.Errors}, {"Total", r.Positions.Total()}};
        j["Messages"] = r.Messages;
        ctx.Out << j.dump(2) << "\n";
    } else {
        ctx.Out << "EDI message " << ToUtf8(file) << ": kind " << int(r.Message.Kind) << " ("
                << ToUtf8(kv::DescribeMessageId(r.Message)) << ")\n";
        for (const std::string& line : r.Refusal) ctx.Out << "  " << ToUtf8(line) << "\n";
        for (int i = 0; i < kv::EdiHeaderCount; ++i)
            ctx.Out << "  " << kv::EdiHeaderLabels[i] << " : " << ToUtf8(r.Header.Texts[size_t(i)]) << "\n";
    }
    // A refused message still gets its full report, but it exits with 1.
    return r.Refused() ? 1 : 0;
}

namespace {

// Answers the unknown-port question as the command line says, and the
// name prompt from --port-name.
class CliPorts : public kv::MessageSink, public kv::PortNameInput {
public:
    // The same answer is given to every question, whatever buttons are offered. Cancel is the
    // default when --ports is not given.
    kv::MsgAnswer answer = kv::MsgAnswer::Cancel;
    std::map<std::string, std::string> names;
    std::string current;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    kv::MsgAnswer Ask(const std::string& text, kv::MsgButtons) override {
        // The port code is taken as the question text up to its first space, or the whole text if
        // it has none. PortName then looks up this code and ignores its own argument.
        current = text.substr(0, text.find(' '));
        return answer;
    }
    std::optional<std::string> PortName(const std::string&) override {
        auto it = names.find(current);
        // An unlisted code gives an empty name rather than no value.
        return it == names.end() ? std::string() : it->second;
    }
    std::vector<std::string> messages;
};

}  // namespace

int CmdEdiImport(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "edi-import";
    std::string ediFile, lcfFile, out;
    bool asJson = false;
    // -1 means --merge was not given and -2 that its value was not recognized. The values 0 to 2
    // are cast to EdiMerge and also index EdiMergeTexts.
    int merge = -1;
    CliPorts ports;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--json") {
            asJson = true;
        } else if (a == "--merge") {
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            merge = v == "clear" ? 0 : v == "keep" ? 1 : v == "overwrite" ? 2 : -2;
            if (merge == -2) return Usage(ctx, cmd, "--merge takes clear, keep or overwrite, not '" + v + "'");
        } else if (a == "--ports") {
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            if (v == "add")
                ports.answer = kv::MsgAnswer::YesToAll;
            else if (v == "skip")
                ports.answer = kv::MsgAnswer::NoToAll;
            else if (v == "cancel")
                ports.answer = kv::MsgAnswer::Cancel;
            else
                return Usage(ctx, cmd, "--ports takes add, skip or cancel, not '" + v + "'");
        } else if (a == "--port-name") {
            if (!OptionValue(ctx, cmd, args, i, v)) return 2;
            if (v.find('=') == std::string::npos) return Usage(ctx, cmd, "--port-name needs CODE=NAME");
            // The text is split at the first '=': "ABC=Port=X" gives code "ABC" and name "Port=X".
            // A repeated code keeps the last name.
            ports.names[v.substr(0, v.find('='))] = v.substr(v.find('=') + 1);
        } else if (a == "--out") {
            if (!OptionValue(ctx, cmd, args, i, out)) return 2;
        } else if (!TakeFile(a, ediFile, lcfFile)) {
            return Usage(ctx, cmd, "unknown argument '" + a + "'");
        }
    }
    if (ediFile.empty() || lcfFile.empty()) return Usage(ctx, cmd, "an EDI file and a condition file are needed");
    if (merge < 0) return Usage(ctx, cmd, "--merge clear|keep|overwrite is needed");

    if (int rc = OpenForCalculation(ctx, cmd, lcfFile)) return rc;
    kv::KvState& s = *ctx.State;
    // A copy of the list before the import; a change in its size later decides whether the code
    // file is written.
    const std::vector<kv::portcode_rec> listedBefore = s.ContCodeList;
    const kv::EdiReadResult r = kv::ReadEdiFile(s.ContInfo, ediFile);
    // ports serves both as the message sink and as the name input. The ship data path is passed
    // only with --out; otherwise it is empty.
    const kv::EdiImportOutcome o = kv::CommitEdiImport(s, r, kv::EdiMerge(merge), ports, ports,
                                                       out.empty() ? std::string() : kv::ShipDataFilePath(s));
    std::string written;
    if (o.Committed) {
        // The cycle and any writing happen only after a committed import. If the condition write
        // fails, the code file is not attempted.
        RunEditingCycle(s);
        if (!out.empty()) {
            if (int rc = WriteCondition(ctx, cmd, out)) return rc;
            written = out;
            auto writeCodes = [&] { kv::WriteContainerCodeFile(s.ContCodeList, kv::PortCodeFilePath(s)); };
            if (s.ContCodeList.size() != listedBefore.size())
                if (int rc = Attempt(ctx, cmd, writeCodes)) return rc;
        }
    }
    if (asJson) {
        json j;
        j["File"] = ToUtf8(ediFile);
        j["Condition"] = ToUtf8(lcfFile);
        j.update(MessageJson(r));
        j["Merge"] = kv::EdiMergeTexts[merge];
        j["Imported"] = o.Committed;
        j["Failure"] = ToUtf8(o.Failure);
        j["Read"] = {{"OnDeck", r.Positions.OnDeck}, {"InHold", r.Positions.InHold},
                     {"Errors", r.Positions.Errors}, {"Total", r.Positions.Total()}};
        j["Counts"] = {{"OnDeck", o.OnDeck},   {"InHold", o.InHold},        {"Errors", r.Positions.Errors},
                       {"Total", o.Total()},   {"Skipped", o.Skipped},      {"Duplicates", r.Duplicates}};
        j["UnknownPorts"] = o.UnknownPorts;
        j["PortsAdded"] = o.PortsAdded;
        j["PortsListed"] = o.PortsListed;
        j["SharedSpace"] = o.SharedSpace;
        j["Errors"] = NotesJson(r.Errors);
        j["Warnings"] = NotesJson(r.Warnings);
        j["Written"] = written.empty() ? json(nullptr) : json(ToUtf8(written));
        if (o.Committed) {
            j["Deadweight"] = double(s.CalcData.Deadweight);
            j["Displacement"] = double(s.CalcData.Displacement);
        }
        ctx.Out << j.dump(2) << "\n";
    } else {
        ctx.Out << "EDI import of " << ToUtf8(ediFile) << " into " << ToUtf8(lcfFile) << " ("
                << ToUtf8(kv::DescribeMessageId(r.Message)) << ", " << kv::EdiMergeTexts[merge] << ")\n";
        if (!o.Committed) {
            for (const std::string& line : r.Refusal) ctx.Out << "  " << ToUtf8(line) << "\n";
            // For a message that was not refused, the failure text is the only explanation shown.
            if (!r.Refused()) ctx.Out << "  " << ToUtf8(o.Failure) << "\n";
        } else {
            ctx.Out << "  imported " << o.Total() << " (on deck " << o.OnDeck << ", in hold " << o.InHold
                    << "), errors " << r.Positions.Errors << ", skipped " << o.Skipped << ", duplicates "
                    << r.Duplicates << "\n";
            ctx.Out << "  displacement " << kv::FormatFloat("0.000", s.CalcData.Displacement) << " t\n";
        }
        for (const std::string& p : o.UnknownPorts) ctx.Out << "  port not in the ISO port database: " << p << "\n";
        for (const std::string& p : o.SharedSpace)
            ctx.Out << "  position " << ToUtf8(p) << " shares its space with a container of the overlapping bay\n";
        PrintNotes(ctx.Out, r.Errors);
        PrintNotes(ctx.Out, r.Warnings);
        ctx.Out << (written.empty() ? std::string("  nothing written (no --out)") : "  written to " + ToUtf8(written))
                << "\n";
    }
    // An import that was not committed exits with 1 after its report.
    return o.Committed ? 0 : 1;
}

int CmdEdiExport(CliContext& ctx, const std::vector<std::string>& args) {
    const char* cmd = "edi-export";
    std::string lcfFile, ediFile, headerFile, version, type;
    bool asJson = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            asJson = true;
        } else if (a == "--version") {
            if (!OptionValue(ctx, cmd, args, i, version)) return 2;
        } else if (a == "--header") {
            if (!OptionValue(ctx, cmd, args, i, headerFile)) return 2;
        } else if (a == "--type") {
            if (!OptionValue(ctx, cmd, args, i, type)) return 2;
        } else if (!TakeFile(a, lcfFile, ediFile)) {
            return Usage(ctx, cmd, "unknown argument '" + a + "'");
        }
    }
    if (lcfFile.empty() || ediFile.empty()) return Usage(ctx, cmd, "a condition file and an EDI file are needed");
    kv::EdiExportRequest req;
    // Only the exact texts "1.5" and "2.0" are accepted; the check comes before any file is read.
    if (version == "1.5")
        req.Version = kv::BaplieVersion::V15;
    else if (version == "2.0")
        req.Version = kv::BaplieVersion::V20;
    else
        return Usage(ctx, cmd, "--version 1.5 or --version 2.0 is needed");
    if (!type.empty()) {
        req.MessageFunction = kv::MessageFunctionIndex(type);
        if (req.MessageFunction < 0) return Usage(ctx, cmd, "--type takes 2, 3, 4, 5, 9 or 22, not '" + type + "'");
    }

    // The header: the object a JSON "Header" holds (as edi-header writes it),
    // or the file's object itself, keyed by the header labels.
    kv::EdiHeader header;
    if (!headerFile.empty()) {
        std::ifstream in(headerFile);
        if (!in) {
            ctx.Err << "korvanel-cli " << cmd << ": cannot read " << headerFile << "\n";
            return 1;
        }
        // Parsing without exceptions: bad JSON comes back as a discarded value instead of
        // throwing.
        json j = json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ctx.Err << "korvanel-cli " << cmd << ": " << headerFile << " is not a JSON object\n";
            return 1;
        }
        // When a "Header" object is present, all other keys are ignored, so the output of
        // edi-header --json can be passed as it is.
        if (j.contains("Header") && j["Header"].is_object()) j = j["Header"];
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = kv::EdiHeaderIndexOf(it.key());
            // An unknown label or a value that is not text is a usage error (exit 2), raised
            // before the condition is opened.
            if (index < 0) return Usage(ctx, cmd, "header field '" + it.key() + "' is not known");
            if (!it.value().is_string()) return Usage(ctx, cmd, "header field '" + it.key() + "' is not a text");
            header.Texts[size_t(index)] = it.value().get<std::string>();
        }
        // An explicit --type wins. Otherwise the header's message type is used when
        // MessageFunctionIndex recognizes it.
        if (type.empty()) {
            int f = kv::MessageFunctionIndex(header.Texts[kv::HdrMessageType]);
            if (f >= 0) req.MessageFunction = f;
        }
    }

    if (int rc = OpenForCalculation(ctx, cmd, lcfFile)) return rc;
    kv::KvState& s = *ctx.State;
    req.Now = kv::CurrentEdiTime();
    const kv::EdiExportResult r = kv::ExportBaplie(s, header, req);
    // The file is written only for a valid result; a write error exits with 1 before any report.
    if (r.Ok())
        if (int rc = Attempt(ctx, cmd, [&] { kv::WriteEdiFile(ediFile, r.Text); })) return rc;
    if (asJson) {
        json j;
        j["File"] = ToUtf8(ediFile);
        j["Version"] = version;
        j["Written"] = r.Ok();
        j["Problems"] = r.Problems;
        j["Containers"] = r.Containers;
        j["Segments"] = r.Segments;
        j["Warnings"] = r.Warnings;
        ctx.Out << j.dump(2) << "\n";
    } else if (r.Ok()) {
        ctx.Out << "BAPLIE " << version << " written to " << ToUtf8(ediFile) << ": " << r.Containers
                << " containers, " << r.Segments << " segments from UNH to UNT\n";
        for (const std::string& w : r.Warnings) ctx.Out << "  " << ToUtf8(w) << "\n";
    }
    // In JSON mode the report with Written false has already been printed; the problems still go
    // to the error stream, with exit 1.
    if (!r.Ok()) {
        ctx.Err << "korvanel-cli " << cmd << ": the message cannot be written:\n";
        for (const std::string& p : r.Problems) ctx.Err << "  " << ToUtf8(p) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace kvcli
