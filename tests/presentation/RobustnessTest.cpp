// The presentation under what a class does to it: absurd numbers typed into the dialog, and a
// lesson's worth of runs one after another in one process.

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include <QFileInfo>
#include <QTest>

#include "PresentationFixture.hpp"

namespace {

using namespace zeit_test;

// =============================================================================================
// Absurd parameters are asked for again; the values taken, up to the ends of their ranges, draw
// all 487 steps and end.

struct AbsurdCase {
    const char* name;
    std::vector<QString> answers;
    std::vector<QString> shown; // what the questions offered, when it matters
};

void PrintTo(const AbsurdCase& c, std::ostream* out) {
    *out << c.name;
}

const AbsurdCase AbsurdCases[] = {
    {"HugeEccentricity", {"j", "1e300", "0,5", "n", "n"}, {"n", "0.0167", "1e300", "n", "n"}},
    // Still inside the extended range, which reaches 1.19e4932, but no ellipse.
    {"EccentricityNearTheEndOfTheRange", {"j", "1e4000", "0,99", "n", "n"}, {}},
    // Beyond it the number does not even read.
    {"EccentricityBeyondTheRange",
     {"j", "1e5000", "0,5", "n", "n"},
     {"n", "0.0167", "1e5000", "n", "n"}},
    {"ObliquityNearlyUpsideDown", {"n", "j", "179,99", "90", "n"}, {}},
    {"ObliquityTwoTurnsBackwards", {"n", "j", "-720", "0", "n"}, {}},
    {"HugePhase", {"n", "n", "j", "1e30", "180"}, {}},
    {"MinusZeroEverywhere", {"j", "-0", "j", "-0", "j", "-0"}, {}},
    {"ALonePointEverywhere", {"j", ".", "j", ".", "j", "."}, {}},
    {"BelowTheSmallestNormalNumber", {"j", "1e-4950", "j", "1e-4950", "j", "1e-4950"}, {}},
    {"AllAbsurdAtOnce", {"j", "-1e300", "0,999999", "j", "179,99", "90", "j", "1e30", "-180"}, {}},
};

class AbsurdParameterTest : public PresentationFixture,
                            public ::testing::WithParamInterface<AbsurdCase> {};

TEST_P(AbsurdParameterTest, AllStepsAreDrawnAndTheRunEnds) {
    const AbsurdCase& c = GetParam();
    StartFirstRun(c.answers);
    if (!c.shown.empty()) {
        EXPECT_EQ(answerer->shown, c.shown);
    }
    std::vector<Step> steps{{Curve::EccentricityCurve, 0}};
    const std::vector<Step> rest = TickToEnd();
    steps.insert(steps.end(), rest.begin(), rest.end());
    EXPECT_EQ(steps.size(), 487u);
    EXPECT_EQ(steps, WholeRunSteps());
    EXPECT_TRUE(RunFinished());
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The keys still work after such a run.
    QTest::keyClick(FensterGraf::MainWindow(graphics), 's');
    Tick();
    EXPECT_TRUE(QFileInfo::exists(InFolder("zeitgleichung01.bmp")));
}

INSTANTIATE_TEST_SUITE_P(TypedInTheDialog, AbsurdParameterTest, ::testing::ValuesIn(AbsurdCases),
                         [](const auto& info) { return std::string(info.param.name); });

// =============================================================================================
// Soak: runs one after another, each started by Esc.

// The resident memory of this process, bytes.
long ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return -1;
    }
    long total = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &total, &resident);
    std::fclose(statm);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

class SoakTest : public PresentationFixture {
protected:
    int TimeLimitSeconds() const override { return 500; }
};

// Odd runs keep every value, even runs type new ones.
std::vector<QString> AnswersOfRun(int run) {
    if (run % 2 == 1) {
        return {"n", "n", "n"};
    }
    return {"j", "0,05", "j", "30", "j", "50"};
}

TEST_F(SoakTest, AHundredRunsStartedByEscKeepTheResidentMemoryFlat) {
    constexpr int Runs = 100;
    constexpr long Allowed = 5L * 1024 * 1024; // bytes of growth from run 1 to run 100
    StartFirstRun(AnswersOfRun(1));
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    const long first = ResidentBytes();
    ASSERT_GT(first, 0);

    for (int run = 2; run <= Runs; ++run) {
        StartNewRun(AnswersOfRun(run));
        const std::vector<Step> steps = TickToEnd();
        ASSERT_TRUE(RunFinished()) << "run " << run;
        ASSERT_EQ(steps.size(), 486u) << "run " << run; // the first was drawn by the Esc tick
    }
    const long last = ResidentBytes();
    std::printf("resident memory: run 1 %.1f MB, run %d %.1f MB, growth %.2f MB\n",
                first / 1048576.0, Runs, last / 1048576.0, (last - first) / 1048576.0);
    RecordProperty("ResidentBytesRun1", std::to_string(first));
    RecordProperty("ResidentBytesRun100", std::to_string(last));
    EXPECT_LT(last - first, Allowed);
    EXPECT_TRUE(errors.empty());
}

} // namespace
