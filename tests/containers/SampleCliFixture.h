// The command-line tests of a suite work on one copy of the compiled sample
// data set, made when the suite starts and removed when it ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SampleFixture.h"
#include "TestSupport.h"

namespace kvtest {

class SampleCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir();
        CopySampleData(dir->path());
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!std::filesystem::exists(CliPath())) GTEST_SKIP() << "korvanel-cli is not built";
    }
    // korvanel-cli on the copy.
    static CliResult Run(const std::string& args) { return RunCli("--data " + Quoted(dir->path()) + " " + args); }
    static std::string Save(const std::string& name) { return dir->path() + "/Save/" + name; }
    static std::string Project(const std::string& name) { return dir->path() + "/Project/" + name; }

    static inline TempDir* dir = nullptr;
};

}  // namespace kvtest
