#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanbel {

// What a quiz row must be for the play to ask it: the one set of rules the
// quiz bank and the asset checker share. The bank keeps a row that breaks
// one in its place (row indexes are stored by the play order and by the old
// seen-quiz record) but never asks it; the checker reports it with its file
// and line.
//
//   - every field is valid UTF-8 (a screen shows empty boxes for the rest);
//   - no field holds a NUL byte (a label's text would end there);
//   - the question, the choices and the explanation fit what the play and
//     result screens show whole (TextLimits.h);
//   - lengths count the plain text: a reading ({篳篥|ひちりき}) is drawn
//     above its word, not in the line;
//   - no two choices carry the same plain text (readings taken away):
//     answers are judged by their text,
//     so a wrong choice that repeats the right one would count as right.
//     Empty choices are the checker's own finding and not compared here.
struct QuizRowFault {
    enum class Kind { Nul, NotUtf8, TooLong, RepeatedChoice };
    Kind kind;
    int column;                  // the field at fault, in QuizData's column numbers
    std::size_t characters = 0;  // TooLong: the field's length in characters
    std::size_t limit = 0;       // TooLong: the most the screen shows
    int sameAs = -1;             // RepeatedChoice: the earlier choice column with this text
};

struct QuizRowRules {
    // Every rule the row breaks, field by field in column order. Fields the
    // row does not have are not checked.
    static std::vector<QuizRowFault> Check(const std::vector<std::string>& row);

    // The longest text a column may hold, in characters; none when the
    // column has no limit.
    static std::optional<std::size_t> LengthLimit(int column);
    // "the question", "choice 2", "the explanation", "the genre", "column 14".
    static std::string ColumnName(int column);
    // One line on the fault that names the column, never its text, so it is
    // safe to print whatever the row holds.
    static std::string Describe(const QuizRowFault& fault);

    // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsUtf8(std::string_view text);
    // Characters (code points) of the text; each byte that starts no
    // character of valid UTF-8 counts as one.
    static std::size_t Characters(std::string_view text);
};

}  // namespace zanbel
