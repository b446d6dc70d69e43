/*
 * Breaks a question into lines for its label, then starts the reveal over the broken text.
 * ShowTextStart remembers the label that ShowText later works on, while Break is static and needs
 * only a component with an app for its font metrics.
 */
#include "quiz/QuestionText.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"

namespace zanbel {

namespace {
// Creating the ICU iterators is costly; the play breaks a few labels a question.
const engine::LineBreaker& Breaker() {
    static const engine::LineBreaker breaker;
    return breaker;
}
}  // namespace

std::string QuestionText::Break(engine::Component& anyComponent, const std::string& text, float width, float size,
                                bool bold, bool ruby, bool showReadings) {
    // With nothing to break, no width, or no app to ask for metrics, the text comes back
    // unchanged.
    if (text.empty() || width <= 0 || !anyComponent.HasApp()) return text;
    const engine::FontMetrics& metrics = anyComponent.App().TextMetrics(bold);
    if (ruby) return Breaker().BreakMarkedToText(text, width, size, metrics, showReadings);
    return Breaker().BreakToText(text, width, size, metrics);
}

void QuestionText::ShowTextStart(engine::Node* textAreaObject, const std::string& quiztext, float duration) {
    if (!textAreaObject) return;
    rectTranceform = textAreaObject;
    textArea = textAreaObject->GetComponent<engine::Text>();
    ShowText(quiztext);
    if (auto* reveal = textAreaObject->GetComponent<engine::TextReveal>()) {
        reveal->duration = duration;
        reveal->StartReveal();
    }
}

void QuestionText::ShowText(const std::string& quiztext) {
    question = quiztext;
    engine::Text* label = textArea.Get();
    if (!label) return;
    const engine::Node* box = rectTranceform.Get();
    // The line breaks are already in the text, so the label must not wrap it a second time.
    label->wrap = false;
    // A box 900 wide with insets of 20 on both sides breaks at 860; without a box the width is 0
    // and Break returns the text as it is.
    const float width = box ? box->rect.w - label->insetLeft - label->insetRight : 0.0f;
    label->text = Break(*this, quiztext, width, label->fontSize, label->bold, label->rubyMarkup, label->showRuby);
}

}  // namespace zanbel
