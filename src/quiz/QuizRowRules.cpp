/*
 * Judges one parsed quiz row and puts each fault into words. Check walks the fields by column
 * number, asks LengthLimit whether the column has a limit and gathers the faults; Describe then
 * words a single fault, calling ColumnName for the faulty column and again for the choice it
 * repeats. Nothing here keeps state, so the calls can come in any order.
 */
#include "quiz/QuizRowRules.h"

#include <cstdint>

#include "common/TextLimits.h"
#include "engine/ui/Ruby.h"
#include "engine/ui/Utf8.h"
#include "quiz/QuizData.h"

namespace zanbel {

std::optional<std::size_t> QuizRowRules::LengthLimit(int column) {
    if (column == QuizData::QuestionIndex) return TextLimits::QuestionChars;
    if (column >= QuizData::AnswerIndex && column < QuizData::AnswerIndex + QuizData::Choice)
        return TextLimits::ChoiceChars;
    if (column == QuizData::RemarksIndex) return TextLimits::ExplanationChars;
    return std::nullopt;
}

std::string QuizRowRules::ColumnName(int column) {
    if (column == QuizData::QuestionIndex) return "the question";
    // Choices are counted from 1 in messages: the column AnswerIndex + 1 reads "choice 2".
    if (column >= QuizData::AnswerIndex && column < QuizData::AnswerIndex + QuizData::Choice)
        return "choice " + std::to_string(column - QuizData::AnswerIndex + 1);
    if (column == QuizData::RemarksIndex) return "the explanation";
    if (column == QuizData::GenreIndex) return "the genre";
    if (column == QuizData::NumberIndex) return "the quiz number";
    return "column " + std::to_string(column);
}

std::string QuizRowRules::Describe(const QuizRowFault& fault) {
    const std::string what = ColumnName(fault.column);
    switch (fault.kind) {
        case QuizRowFault::Kind::Nul: return what + " holds a NUL byte";
        case QuizRowFault::Kind::NotUtf8: return what + " is not valid UTF-8";
        case QuizRowFault::Kind::TooLong:
            return what + " has " + std::to_string(fault.characters) + " characters; the screen shows " +
                   std::to_string(fault.limit);
        case QuizRowFault::Kind::RepeatedChoice: return what + " repeats " + ColumnName(fault.sameAs);
    }
    return what;
}

bool QuizRowRules::IsUtf8(std::string_view text) { return engine::Utf8::IsValid(text); }

std::size_t QuizRowRules::Characters(std::string_view text) {
    std::size_t n = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx, so masking it with 0xC0 leaves 0x80.
    // Counting the other bytes counts characters: 篳篥 is six bytes and two characters.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<QuizRowFault> QuizRowRules::Check(const std::vector<std::string>& row) {
    using Kind = QuizRowFault::Kind;
    std::vector<QuizRowFault> faults;
    // A fault does not end the walk, so one field can add several, such as NotUtf8 and TooLong
    // together.
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int column = static_cast<int>(i);
        const std::string& field = row[i];
        if (field.find('\0') != std::string::npos) faults.push_back({Kind::Nul, column});
        if (!IsUtf8(field)) faults.push_back({Kind::NotUtf8, column});
        if (const auto limit = LengthLimit(column)) {
            // A field no longer in bytes than the limit is within it in
            // characters; readings are drawn above their words and do not count.
            if (field.size() > *limit)
                if (const std::size_t n = Characters(engine::Ruby::Plain(field)); n > *limit)
                    faults.push_back({Kind::TooLong, column, n, *limit});
        }
        if (column > QuizData::AnswerIndex && column < QuizData::AnswerIndex + QuizData::Choice && !field.empty()) {
            // Judged by the plain text: {生|なま} and {生|せい} are one answer.
            const std::string plain = engine::Ruby::Plain(field);
            // Earlier stays below column, so the index is inside the row. The search ends at the
            // first match: with 赤, 青, 赤, 赤 the fourth choice is reported once, against the first.
            for (int earlier = QuizData::AnswerIndex; earlier < column; ++earlier) {
                if (engine::Ruby::Plain(row[static_cast<std::size_t>(earlier)]) == plain) {
                    faults.push_back({Kind::RepeatedChoice, column, 0, 0, earlier});
                    break;
                }
            }
        }
    }
    return faults;
}

}  // namespace zanbel
