// The calculator: the checks before animation with their messages, and solving single positions.
#include "gear/kinematics/uGearCalc.h"
#include "support/FakePlatform.h"
#include "support/MechanismRigs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds a mechanism on the model rig and backs it with a fake platform. The fake records every
// message the calculator asks, so the tests can read them back in order.
struct TGearCalcRig : TModelRig {
    TFakePlatform Platform;
    TGearCalculator Calculator{D()};

    const std::vector<TAskedMessage>& Asked() { return Platform.Scripted().Asked; }
};

// One row of the table of checks: a named mechanism and what Prepare should report for it.
struct TCheckRow {
    const char* Name;
    std::function<void(TGearCalcRig&)> Build;
    // The one message shown; empty when none is.
    std::string Message;
    // Whether Prepare leaves the calculator able to solve positions.
    bool CanCalculate;
};

// GoogleTest calls this to print a row in failure output, so a failure shows the row's name and
// not its bytes.
void PrintTo(const TCheckRow& Row, std::ostream* Os) {
    *Os << Row.Name;
}

const std::string NoLinks = "Es sind keine Getriebeglieder vorhanden.";
const std::string NoDrive = "Es muss mindestens 1 Antrieb vorhanden sein!";
const std::string ZeroIntervals = "Es darf keine Antriebe mit 0 Intervallen geben!";
const std::string UnequalIntervals =
    "Die Antriebe haben eine unterschiedliche Anzahl an Intervallen.\r\nBitte korrigieren sie das!";

// A second drive with its own intervals, on the rocker's frame pivot.
void SecondDrive(TGearCalcRig& R, int First, int Second) {
    R.CrankRocker();
    R.Drive->SetIntervals(First);
    TDrive* Other = R.D().AddRotaryDrive(R.B0, true);
    ASSERT_NE(Other, nullptr);
    Other->SetIntervals(Second);
}

// Rows whose message is empty expect no dialog at all. TwentyThenZero reports the unequal counts
// rather than the zero. ZeroThenTwenty reports the zero, because the first drive's count is
// checked before the counts are compared.
const std::vector<TCheckRow> CheckRows = {
    {"OnlyTheFrame", [](TGearCalcRig& R) { R.FrameJoint(0, 0); }, NoLinks, false},
    {"NoDrive",
     [](TGearCalcRig& R) {
         R.CrankRocker();
         R.D().RemoveDrive(R.Drive);
     },
     NoDrive, false},
    {"FirstDriveWithoutIntervals",
     [](TGearCalcRig& R) {
         R.CrankRocker();
         R.Drive->SetIntervals(0);
     },
     ZeroIntervals, false},
    {"TwentyAndTwentyFour", [](TGearCalcRig& R) { SecondDrive(R, 20, 24); }, UnequalIntervals,
     false},
    {"ZeroThenTwenty", [](TGearCalcRig& R) { SecondDrive(R, 0, 20); }, ZeroIntervals, false},
    {"TwentyThenZero", [](TGearCalcRig& R) { SecondDrive(R, 20, 0); }, UnequalIntervals, false},
    {"TwoDrivesAlikeFailThePlanSilently", [](TGearCalcRig& R) { SecondDrive(R, 20, 20); }, "",
     false},
    {"CrankRocker", [](TGearCalcRig& R) { R.CrankRocker(); }, "", true},
};

struct TGearCalcCheckTest : ::testing::TestWithParam<TCheckRow>, TGearCalcRig {};

// Each failing setup must raise exactly one dialog. The test checks its text, and that it is an
// information dialog with only an OK button.
TEST_P(TGearCalcCheckTest, ShowsTheFirstFailingCheckOnly) {
    const TCheckRow& Row = GetParam();
    Row.Build(*this);
    Calculator.Prepare();
    EXPECT_EQ(Calculator.CanCalculate(), Row.CanCalculate);
    if (Row.Message.empty()) {
        EXPECT_TRUE(Asked().empty());
        return;
    }
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Text, Row.Message);
    EXPECT_EQ(Asked()[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Asked()[0].Buttons, TMsgDlgButtons{mbOK});
}

INSTANTIATE_TEST_SUITE_P(Checks, TGearCalcCheckTest, ::testing::ValuesIn(CheckRows),
                         [](const auto& Info) { return Info.param.Name; });

struct TGearCalcTest : ::testing::Test, TGearCalcRig {};

// A second Prepare clears the earlier success, and Calculate then refuses even position 0.
TEST_F(TGearCalcTest, FailedCheckTakesBackAnEarlierSuccess) {
    CrankRocker();
    Calculator.Prepare();
    ASSERT_TRUE(Calculator.CanCalculate());
    Drive->SetIntervals(0);
    Calculator.Prepare();
    EXPECT_FALSE(Calculator.CanCalculate());
    EXPECT_FALSE(Calculator.Calculate(0));
}

// Four intervals give five drive values, numbered 0 to 4, but only positions 0 to 3 are accepted.
// Position 2 takes the value pi and position 3 takes 3pi/2.
TEST_F(TGearCalcTest, PositionsRunFromZeroBelowTheIntervals) {
    CrankRocker();
    Drive->SetIntervals(4); // five values, four positions
    for (int I = 0; I <= 4; ++I)
        Drive->SetValue(I, I * std::numbers::pi / 2);
    // Calculate fails until Prepare has run.
    EXPECT_FALSE(Calculator.Calculate(0)); // not prepared yet
    Calculator.Prepare();
    ASSERT_TRUE(Calculator.CanCalculate());
    EXPECT_FALSE(Calculator.Calculate(-1));
    EXPECT_FALSE(Calculator.Calculate(4));
    ASSERT_TRUE(Calculator.Calculate(2));
    ExpectAt(A, 0, -10);
    ASSERT_TRUE(Calculator.Calculate(3));
    ExpectAt(A, 10, 0);
}

// Prepare does not keep the drive it saw. Once the drive is removed, Calculate fails without
// another Prepare.
TEST_F(TGearCalcTest, DriveRemovedAfterPrepareSolvesNothing) {
    CrankRocker();
    Calculator.Prepare();
    ASSERT_TRUE(Calculator.CanCalculate());
    D().RemoveDrive(Drive);
    EXPECT_FALSE(Calculator.Calculate(0));
}

} // namespace
