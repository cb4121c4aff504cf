#include "base/BinaryStream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

static_assert(sizeof(float) == 4 && sizeof(double) == 8);

std::string ReadBeyondEndMessage(const std::string& fileName) {
    return "Read beyond end of file: " + fileName;
}

ExtendedKind ClassifyExtended(const uint8_t* b) {
    uint64_t mantissa;
    uint16_t signExp;
    std::memcpy(&mantissa, b, 8);
    std::memcpy(&signExp, b + 8, 2);
    const unsigned exponent = signExp & 0x7FFFu;
    const bool integerBit = (mantissa >> 63) != 0;
    const uint64_t fraction = mantissa & 0x7FFFFFFFFFFFFFFFull;
    if (exponent == 0) {
        if (integerBit) return ExtendedKind::PseudoDenormal;
        return fraction == 0 ? ExtendedKind::Zero : ExtendedKind::Denormal;
    }
    if (exponent == 0x7FFF) {
        if (!integerBit) return fraction == 0 ? ExtendedKind::PseudoInfinity : ExtendedKind::PseudoNaN;
        return fraction == 0 ? ExtendedKind::Infinity : ExtendedKind::NaN;
    }
    return integerBit ? ExtendedKind::Normal : ExtendedKind::Unnormal;
}

bool IsFiniteKind(ExtendedKind k) {
    return k == ExtendedKind::Zero || k == ExtendedKind::Denormal || k == ExtendedKind::Normal;
}

const char* ExtendedKindName(ExtendedKind k) {
    switch (k) {
        case ExtendedKind::Zero: return "zero";
        case ExtendedKind::Denormal: return "denormal";
        case ExtendedKind::Normal: return "normal";
        case ExtendedKind::Infinity: return "infinity";
        case ExtendedKind::NaN: return "NaN";
        case ExtendedKind::Unnormal: return "unnormal";
        case ExtendedKind::PseudoDenormal: return "pseudo-denormal";
        case ExtendedKind::PseudoInfinity: return "pseudo-infinity";
        case ExtendedKind::PseudoNaN: return "pseudo-NaN";
    }
    return "?";
}

BinReader::BinReader(std::vector<uint8_t> data, std::string fileName)
    : data_(std::move(data)), fileName_(std::move(fileName)) {}

BinReader BinReader::FromFile(const std::string& path) {
    return BinReader(ReadWholeFile(path), path);
}

void BinReader::ThrowBeyondEnd() const { throw IoError(ReadBeyondEndMessage(fileName_)); }

void BinReader::Bytes(void* dst, size_t n) {
    if (n > remaining()) {
        pos_ = data_.size();
        ThrowBeyondEnd();
    }
    if (n) std::memcpy(dst, data_.data() + pos_, n);
    pos_ += n;
}

std::vector<uint8_t> BinReader::Bytes(size_t n) {
    if (n > remaining()) ThrowBeyondEnd();
    std::vector<uint8_t> v(data_.begin() + pos_, data_.begin() + pos_ + n);
    pos_ += n;
    return v;
}

void BinReader::Skip(size_t n) {
    if (n > remaining()) {
        pos_ = data_.size();
        ThrowBeyondEnd();
    }
    pos_ += n;
}

uint8_t BinReader::Byte() {
    uint8_t b;
    Bytes(&b, 1);
    return b;
}

int32_t BinReader::Int32() {
    uint8_t b[4];
    Bytes(b, 4);
    return GetInt32(b, 0);
}

float BinReader::Single() {
    uint8_t b[4];
    Bytes(b, 4);
    return GetSingle(b, 0);
}

double BinReader::Double() {
    uint8_t b[8];
    Bytes(b, 8);
    return GetDouble(b, 0);
}

Extended BinReader::Ext() {
    uint8_t b[10];
    Bytes(b, 10);
    return GetExt(b, 0);
}

void BinReader::RequireRecords(int64_t count, size_t minRecordBytes) {
    if (count <= 0) return;
    // Compare without overflow: count * minRecordBytes > remaining.
    if (minRecordBytes == 0) return;
    if (uint64_t(count) > remaining() / minRecordBytes) ThrowBeyondEnd();
}

int32_t BinReader::Count(size_t minRecordBytes, int32_t* stored) {
    int32_t n = Int32();
    if (stored) *stored = n;
    if (n <= 0) return 0;
    RequireRecords(n, minRecordBytes);
    return n;
}

void BinWriter::Bytes(const void* src, size_t n) {
    auto p = static_cast<const uint8_t*>(src);
    buf_.insert(buf_.end(), p, p + n);
}

void BinWriter::Int32(int32_t v) {
    uint8_t b[4];
    PutInt32(b, 0, v);
    Bytes(b, 4);
}

void BinWriter::Single(float v) {
    uint8_t b[4];
    PutSingle(b, 0, v);
    Bytes(b, 4);
}

void BinWriter::Double(double v) {
    uint8_t b[8];
    PutDouble(b, 0, v);
    Bytes(b, 8);
}

void BinWriter::Ext(Extended v) {
    uint8_t b[10];
    PutExt(b, 0, v);
    Bytes(b, 10);
}

void BinWriter::SaveToFile(const std::string& path) const { WriteFileAtomically(path, buf_); }

// The machine is little-endian (x86-64), so the byte images are copied as they
// stand; the static_assert below keeps anyone from building this elsewhere.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian host required");

int32_t GetInt32(const uint8_t* block, size_t offset) {
    int32_t v;
    std::memcpy(&v, block + offset, 4);
    return v;
}
float GetSingle(const uint8_t* block, size_t offset) {
    float v;
    std::memcpy(&v, block + offset, 4);
    return v;
}
double GetDouble(const uint8_t* block, size_t offset) {
    double v;
    std::memcpy(&v, block + offset, 8);
    return v;
}
Extended GetExt(const uint8_t* block, size_t offset) {
    // The 10 bytes go into the low bytes of the long double unchanged; the
    // x87 load and store of a 10-byte value never alter its bits, so NaN
    // payloads, denormals and signed zeros come back as they went in.
    Extended v = 0;
    std::memset(&v, 0, sizeof v);
    std::memcpy(&v, block + offset, 10);
    return v;
}
void PutInt32(uint8_t* block, size_t offset, int32_t v) { std::memcpy(block + offset, &v, 4); }
void PutSingle(uint8_t* block, size_t offset, float v) { std::memcpy(block + offset, &v, 4); }
void PutDouble(uint8_t* block, size_t offset, double v) { std::memcpy(block + offset, &v, 8); }
void PutExt(uint8_t* block, size_t offset, Extended v) { std::memcpy(block + offset, &v, 10); }

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError("Cannot open file " + path);
    std::vector<uint8_t> data;
    in.seekg(0, std::ios::end);
    std::streamoff len = in.tellg();
    if (len < 0) throw IoError("I/O error reading " + path);
    in.seekg(0, std::ios::beg);
    data.resize(size_t(len));
    if (len > 0 && !in.read(reinterpret_cast<char*>(data.data()), len))
        throw IoError("I/O error reading " + path);
    return data;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

namespace {

std::string Reason(int err) { return std::strerror(err); }

// The process's file creation mask, read once (it can only be read by
// setting it).
mode_t CurrentUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += k;
        n -= size_t(k);
    }
    return true;
}

}  // namespace

// The bytes go to a new file of a unique name beside the target (created
// exclusively, so that nothing planted under that name is written through),
// which takes the target's permissions, is flushed to the disk and then
// renamed over the target; the folder is flushed after the rename, so that a
// power loss leaves the old file or the new one, never an empty one. A
// symbolic link is followed: its target is replaced, the link stays. Saves
// into one folder are serialised by a lock on the folder, so that two saves
// of one file never both report success for a file only one of them wrote.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::weakly_canonical(target, ec);
        if (ec) throw IoError("Cannot follow the link " + path + ": " + ec.message());
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.string();

    Fd dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) throw IoError("Cannot write " + path + ": " + Reason(errno));
    if (::flock(dir.fd, LOCK_EX) != 0) throw IoError("Cannot lock the folder of " + path + ": " + Reason(errno));

    struct stat old {};
    const bool exists = ::stat(name.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) throw IoError("Cannot replace " + path + ": it is not a regular file");
    if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.c_str(), W_OK) != 0))
        throw IoError("Cannot replace " + path + ": the file is read-only");

    std::string tmp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    Fd out;
    out.fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (out.fd < 0) throw IoError("Cannot create a file beside " + path + ": " + Reason(errno));
    auto fail = [&](const std::string& what, int err) {
        ::unlink(tmp.c_str());
        throw IoError(what + " " + path + ": " + Reason(err));
    };
    const mode_t mode = exists ? (old.st_mode & 07777) : mode_t(0666 & ~CurrentUmask());
    if (::fchmod(out.fd, mode) != 0) fail("Cannot set the permissions of", errno);
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)!::fchown(out.fd, old.st_uid, old.st_gid);  // kept where allowed
    if (!WriteAll(out.fd, bytes.data(), bytes.size())) fail("I/O error writing", errno);
    if (::fsync(out.fd) != 0) fail("I/O error writing", errno);
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) fail("I/O error writing", errno);
    if (::rename(tmp.c_str(), name.c_str()) != 0) fail("Cannot replace file", errno);
    if (::fsync(dir.fd) != 0) throw IoError("I/O error writing " + path + ": " + Reason(errno));
}

}  // namespace kv
