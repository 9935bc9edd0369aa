// The program's input: the key buffer that the main window fills, and the questions, asked in
// the platform's dialog or answered ahead.

#include <deque>
#include <optional>
#include <stdexcept>

#include "graphics/GraphCore.hpp"
#include "text/Numbers.hpp"

namespace GraphCore {

namespace {

// "ja" in any case.
bool IsWrittenOutYes(const std::string& answer) {
    return answer.size() == 2 && (answer[0] == 'j' || answer[0] == 'J') &&
           (answer[1] == 'a' || answer[1] == 'A');
}

} // namespace

int32_t Graphics::NextKey() {
    std::string& buffer = KeyBuffer;
    if (buffer.empty()) {
        return 0;
    }
    const auto code = static_cast<uint8_t>(buffer.front());
    buffer.erase(0, 1);
    return code;
}

bool Graphics::KeyWaiting() const {
    return !KeyBuffer.empty();
}

void Graphics::SetTypedAnswers(const std::vector<std::string>& answers) {
    typedAnswers.emplace(answers.begin(), answers.end());
}

void Graphics::ClearTypedAnswers() {
    typedAnswers.reset();
}

void Graphics::AskString(const std::string& Prompt, std::string& Text) {
    if (typedAnswers) {
        // A run without a user: the answer is taken as if typed and confirmed. Asking past the
        // last one would wait for nobody.
        if (typedAnswers->empty()) {
            throw std::logic_error("AskString without a typed answer left");
        }
        Text = typedAnswers->front();
        typedAnswers->pop_front();
        return;
    }
    if (Platform == nullptr) {
        throw std::logic_error("AskString without a platform to ask on");
    }
    Text = Platform->AskString(Prompt, Text);
}

void Graphics::AskChar(const std::string& Prompt, char& Answer) {
    std::string text(1, Answer);
    AskString(Prompt, text);
    // The German yes written out, in any case and with blanks around it, is "j": by the rule of
    // the last character it would read as no. ("nein" ends in "n" and needs no rule.)
    if (IsWrittenOutYes(text::WithoutOuterBlanks(text))) {
        Answer = 'j';
        return;
    }
    // An empty answer keeps the previous character.
    if (!text.empty()) {
        Answer = text.back();
    }
}

} // namespace GraphCore
