#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "TestSupport.h"
#include "base/BinaryStream.h"
#include "numerics/FiniteNumber.h"

using namespace kv;

namespace {

std::array<uint8_t, 10> ExtBytes(uint64_t mantissa, uint16_t signExp) {
    std::array<uint8_t, 10> b{};
    std::memcpy(b.data(), &mantissa, 8);
    std::memcpy(b.data() + 8, &signExp, 2);
    return b;
}

}  // namespace

// Every 10-byte pattern, whatever it means to the FPU, must come back bit for bit.
TEST(BinaryStream, ExtendedEdgeValuesRoundTripBitForBit) {
    const std::vector<std::array<uint8_t, 10>> cases = {
        ExtBytes(0, 0x8000),                          // -0
        ExtBytes(0, 0x0000),                          // +0
        ExtBytes(1, 0x0000),                          // smallest denormal
        ExtBytes(0x7FFFFFFFFFFFFFFFull, 0x0000),      // largest denormal
        ExtBytes(0x8000000000000001ull, 0x0000),      // pseudo-denormal
        ExtBytes(0x8000000000000000ull, 0x7FFF),      // +inf
        ExtBytes(0x8000000000000000ull, 0xFFFF),      // -inf
        ExtBytes(0xC000000000001234ull, 0x7FFF),      // quiet NaN with payload
        ExtBytes(0x8000000000005678ull, 0xFFFF),      // signalling NaN with payload, negative
        ExtBytes(0x0000000000000001ull, 0x4000),      // unnormal
        ExtBytes(0x8000000000000000ull, 0x3FFF),      // 1.0
    };
    for (const auto& c : cases) {
        BinReader r(std::vector<uint8_t>(c.begin(), c.end()), "x.bin");
        Extended v = r.Ext();
        BinWriter w;
        w.Ext(v);
        std::vector<uint8_t> back = w.data();
        EXPECT_EQ(back, std::vector<uint8_t>(c.begin(), c.end()));
    }
    BinReader one(std::vector<uint8_t>(cases.back().begin(), cases.back().end()), "x");
    EXPECT_EQ(one.Ext(), 1.0L);
}

TEST(BinaryStream, PrimitivesAndShortStringsRoundTrip) {
    BinWriter w;
    w.Int32(-123456);
    w.Single(2.5f);
    w.Double(-0.1);
    ShortString<5> s;
    s.raw = {3, 'A', 'B', 'C', 0xEE, 0xFF};  // bytes after the text are carried
    w.Short(s);
    w.Zeros(3);
    BinReader r(w.data(), "p.bin");
    EXPECT_EQ(r.Int32(), -123456);
    EXPECT_EQ(r.Single(), 2.5f);
    EXPECT_EQ(r.Double(), -0.1);
    auto s2 = r.Short<5>();
    EXPECT_EQ(s2.str(), "ABC");
    EXPECT_EQ(s2.raw, s.raw);
    r.Skip(3);
    EXPECT_TRUE(r.atEnd());
    // A length byte beyond the capacity reads at most the capacity.
    ShortString<2> bad;
    bad.raw = {9, 'x', 'y'};
    EXPECT_EQ(bad.str(), "xy");
}

TEST(BinaryStream, ShortReadNamesTheFile) {
    BinReader r(std::vector<uint8_t>{1, 2, 3}, "/tmp/some/R549.LSI");
    try {
        r.Int32();
        FAIL() << "no error";
    } catch (const IoError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Read beyond end of file"), std::string::npos);
        EXPECT_NE(m.find("/tmp/some/R549.LSI"), std::string::npos);
    }
}

// Counts that promise more bytes than the file holds stop the read before any
// allocation; counts of 0 or less read nothing.
TEST(BinaryStream, CountsAreBoundedByTheBytesLeft) {
    struct Case { int32_t count; size_t recordBytes; size_t bytesAfter; bool ok; int32_t expect; };
    const Case cases[] = {
        {0, 48, 0, true, 0},
        {-5, 48, 0, true, 0},
        {2, 48, 96, true, 2},
        {3, 48, 96, false, 0},
        {0x7FFFFFFF, 1, 100, false, 0},
        {0x7FFFFFFF, 2832, 0, false, 0},
    };
    for (const auto& c : cases) {
        BinWriter w;
        w.Int32(c.count);
        w.Zeros(c.bytesAfter);
        BinReader r(w.data(), "c.bin");
        int32_t stored = 0;
        if (c.ok) {
            EXPECT_EQ(r.Count(c.recordBytes, &stored), c.expect);
            EXPECT_EQ(stored, c.count);
        } else {
            EXPECT_THROW(r.Count(c.recordBytes), IoError) << c.count;
        }
    }
}

TEST(BinaryStream, AtomicSaveReplacesOnlyAfterACompleteWrite) {
    kvtest::TempDir dir;
    std::string path = dir.file("a.bin");
    WriteFileAtomically(path, {1, 2, 3});
    EXPECT_EQ(kvtest::ReadBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    WriteFileAtomically(path, {9});
    EXPECT_EQ(kvtest::ReadBytes(path), (std::vector<uint8_t>{9}));
    // A target in a folder that does not exist fails and leaves nothing behind.
    EXPECT_THROW(WriteFileAtomically(dir.file("missing/b.bin"), {1}), IoError);
    EXPECT_THROW(ReadWholeFile(dir.file("nothing.bin")), IoError);
}

// Every 10-byte pattern falls into one kind; only zero, denormal and normal
// are numbers a calculation may take.
TEST(BinaryStream, ExtendedBitPatternsAreClassified) {
    struct Case {
        std::array<uint8_t, 10> bytes;
        ExtendedKind kind;
    } cases[] = {
        {ExtBytes(0, 0x8000), ExtendedKind::Zero},
        {ExtBytes(1, 0x0000), ExtendedKind::Denormal},
        {ExtBytes(0x8000000000000001ull, 0x0000), ExtendedKind::PseudoDenormal},
        {ExtBytes(0x8000000000000000ull, 0x3FFF), ExtendedKind::Normal},
        {ExtBytes(0xFFFFFFFFFFFFFFFFull, 0x7FFE), ExtendedKind::Normal},
        {ExtBytes(0x0000000000000001ull, 0x4000), ExtendedKind::Unnormal},
        {ExtBytes(0x7FFFFFFFFFFFFFFFull, 0x0001), ExtendedKind::Unnormal},
        {ExtBytes(0x8000000000000000ull, 0xFFFF), ExtendedKind::Infinity},
        {ExtBytes(0xC000000000001234ull, 0x7FFF), ExtendedKind::NaN},
        {ExtBytes(0x8000000000005678ull, 0xFFFF), ExtendedKind::NaN},
        {ExtBytes(0, 0x7FFF), ExtendedKind::PseudoInfinity},
        {ExtBytes(0x4000000000000000ull, 0xFFFF), ExtendedKind::PseudoNaN},
    };
    for (const Case& c : cases) {
        const ExtendedKind k = ClassifyExtended(c.bytes.data());
        EXPECT_EQ(k, c.kind) << ExtendedKindName(c.kind);
        const bool number = c.kind == ExtendedKind::Zero || c.kind == ExtendedKind::Denormal ||
                            c.kind == ExtendedKind::Normal;
        EXPECT_EQ(IsFiniteKind(k), number) << ExtendedKindName(c.kind);
        Extended v = 0;
        std::memcpy(&v, c.bytes.data(), 10);
        EXPECT_EQ(IsFiniteNumber(v), number) << ExtendedKindName(c.kind);
    }
    // What the FPU makes of an unnormal in the first sum.
    Extended unnormal = 0;
    std::memcpy(&unnormal, ExtBytes(0x0000000000000001ull, 0x4000).data(), 10);
    EXPECT_TRUE(std::isnan(unnormal + 1));
}

// ---- saving ------------------------------------------------------------------

TEST(BinaryStream, SaveKeepsPermissionsAndRefusesReadOnlyFiles) {
    kvtest::TempDir dir;
    const std::string path = dir.file("c.LCF");
    kvtest::WriteBytes(path, {1});
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteFileAtomically(path, {2, 3});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(kvtest::ReadBytes(path), (std::vector<uint8_t>{2, 3}));

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    try {
        WriteFileAtomically(path, {4});
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(kvtest::ReadBytes(path), (std::vector<uint8_t>{2, 3}));
}

// A link is followed: its target gets the new bytes and the link stays a
// link. A link planted where the old program put its temporary file is not
// written through.
TEST(BinaryStream, SaveFollowsALinkAndWritesNothingThroughOtherLinks) {
    kvtest::TempDir dir, elsewhere;
    const std::string target = elsewhere.file("real.LCF");
    kvtest::WriteBytes(target, {1});
    const std::string link = dir.file("c.LCF");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string victim = elsewhere.file("victim");
    kvtest::WriteBytes(victim, {7, 7, 7});
    ASSERT_EQ(::symlink(victim.c_str(), (link + ".tmp~").c_str()), 0);
    ASSERT_EQ(::symlink(victim.c_str(), (target + ".tmp~").c_str()), 0);

    WriteFileAtomically(link, {5, 6});
    EXPECT_EQ(kvtest::ReadBytes(target), (std::vector<uint8_t>{5, 6}));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(kvtest::ReadBytes(victim), (std::vector<uint8_t>{7, 7, 7}));
    // Nothing else is left in either folder.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().filename() != "c.LCF.tmp~";
    EXPECT_EQ(files, 1u);
}

TEST(BinaryStream, SaveErrorsGiveTheSystemsReason) {
    kvtest::TempDir dir;
    try {
        WriteFileAtomically(dir.file("missing/b.bin"), {1});
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOENT)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing/b.bin"), std::string::npos) << e.what();
    }
    // A folder in the way of the file.
    std::filesystem::create_directory(dir.file("sub"));
    EXPECT_THROW(WriteFileAtomically(dir.file("sub"), {1}), IoError);
}

// Two saves of one file at the same time: each one either succeeds with its
// bytes complete in the file at that moment, or fails; the file always holds
// one of the two images whole, and no temporary file is left behind.
TEST(BinaryStream, ConcurrentSavesNeverMixOrLoseTheirBytes) {
    kvtest::TempDir dir;
    const std::string path = dir.file("c.LCF");
    const std::vector<uint8_t> a(200000, 0xAA), b(100000, 0xBB);
    std::atomic<int> failures{0};
    auto saver = [&](const std::vector<uint8_t>& bytes) {
        for (int i = 0; i < 40; ++i) {
            try {
                WriteFileAtomically(path, bytes);
            } catch (const IoError&) {
                ++failures;
            }
        }
    };
    std::thread t1(saver, std::cref(a)), t2(saver, std::cref(b));
    t1.join();
    t2.join();
    EXPECT_EQ(failures.load(), 0);
    const std::vector<uint8_t> now = kvtest::ReadBytes(path);
    EXPECT_TRUE(now == a || now == b);
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}
