// Answers given ahead: the questions take them in order as if typed, and the dialog never shows.

#include <stdexcept>
#include <string>

#include <QPushButton>

#include "WindowFixture.hpp"
#include "astro/ParameterRanges.hpp"
#include "chart/AskReal.hpp"
#include "chart/ChartAxes.hpp"

namespace {

using namespace zeit_test;

class TypedAnswersTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ShowAndActivate();
        Eingabe::Dialog(graphics)->installEventFilter(&shows_);
    }
    void TearDown() override {
        graphics.ClearTypedAnswers();
        WindowFixture::TearDown();
    }

    // Counts the showings of the dialog.
    class ShowCounter : public QObject {
    public:
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::Show ? 1 : 0;
            return false;
        }
    } shows_;
};

TEST_F(TypedAnswersTest, QuestionsTakeThemInOrderWithoutTheDialog) {
    graphics.SetTypedAnswers({"j", "0,05", "nj"});
    char answer = 'n';
    graphics.AskChar("Frage?", answer);
    EXPECT_EQ(answer, 'j');
    std::string text = "0.0167";
    Real value = 0.0L;
    NumberInput::AskReal(graphics, "ex =", text, value, ParameterRanges::Parameter::Eccentricity);
    EXPECT_EQ(text, "0,05");
    EXPECT_EQ(value, 0.05L);
    graphics.AskChar("Frage?", answer);
    EXPECT_EQ(answer, 'j'); // only the last character counts, as typed
    EXPECT_EQ(shows_.count, 0);
}

// The words "ja" and "nein" in any case mean yes and no; otherwise the last character counts.
TEST_F(TypedAnswersTest, JaAndNeinAreYesAndNo) {
    const struct {
        const char* typed;
        char answer;
    } cases[] = {{"ja", 'j'},   {"Ja", 'j'},   {"JA", 'j'},   {" jA ", 'j'}, {"nein", 'n'},
                 {"Nein", 'n'}, {"NEIN", 'N'}, {"jaja", 'a'}, {"naja", 'a'}, {"j", 'j'}};
    for (const auto& c : cases) {
        graphics.SetTypedAnswers({c.typed});
        char answer = 'n';
        graphics.AskChar("Frage?", answer);
        EXPECT_EQ(answer, c.answer) << c.typed;
    }
}

// A number that does not read is asked again; with no answer left that is an error, not a wait
// for a user who is not there.
TEST_F(TypedAnswersTest, AskingPastTheLastAnswerIsAnError) {
    graphics.SetTypedAnswers({"zehn"});
    std::string text = "0.0";
    Real value = 0.0L;
    EXPECT_THROW(NumberInput::AskReal(graphics, "um wieviel Grad?", text, value,
                                      ParameterRanges::Parameter::Phase),
                 std::logic_error);
    EXPECT_EQ(shows_.count, 0);
}

TEST_F(TypedAnswersTest, TheStartUpReturnsToTheDialog) {
    graphics.SetTypedAnswers({"j"});
    graphics.StartUpGraphCore("/opt/kurs/zeitgleichung");
    AnswerDialog([](Eingabe::TEingabeDialog& dialog) { dialog.OKBtn->click(); });
    char answer = 'n';
    graphics.AskChar("Frage?", answer);
    EXPECT_EQ(answer, 'n');
    EXPECT_EQ(shows_.count, 1);
}

} // namespace
