/*
 * Binds the buttons and toggles of a built view to handlers, most of which write into the shared
 * DebugData object or act on the window itself. OnViewBuilt attaches the listeners, and Start then
 * brings the flags, the toggles and the window to one known state. Page changes go through
 * SetPage, and results reach the player through Say or through a label of their own. The two quiz
 * reports load the question rows afresh from QuizData on each call, so they describe the files and
 * not a play in progress. Controls of the view may be absent, so they are tested before use.
 */
#include "debug/DebugController.h"

#include <cstdio>
#include <map>
#include <set>

#include "common/NumberText.h"
#include "common/Theme.h"
#include "common/DebugData.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quiz/QuizData.h"

namespace zanbel {

namespace {

// At most this many numbers or problems are listed in a note; the count says the rest.
constexpr std::size_t kListed = 6;

// Joins the first kListed numbers with commas and marks a longer list with a trailing word. Eight
// numbers give six and then " ほか"; exactly six give no marker, and an empty list gives an empty
// string.
std::string JoinNumbers(const std::vector<std::int32_t>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size() && i < kListed; ++i) {
        if (i) out += ", ";
        out += std::to_string(numbers[i]);
    }
    if (numbers.size() > kListed) out += " ほか";
    return out;
}

}  // namespace

// Tests HasApp first because the lookup needs an application to search. The result is fetched on
// each call and not kept in a member, since Instance searches again once the cached object is
// destroyed. Callers must accept null, in which case a switch simply records nothing.
DebugData* DebugController::Data() const { return HasApp() ? DebugData::Instance(App()) : nullptr; }

// Listeners are added and never removed here, so a second call on the same view would run each
// handler twice per press, and the window would open and close again at once.
void DebugController::OnViewBuilt() {
    if (view.debugButton) view.debugButton->onClick.AddListener([this] { OnClickDebugButton(); });
    // The close button shares the flipping handler, which works because it reads the window's
    // present state and not which button was pressed.
    if (view.closeButton) view.closeButton->onClick.AddListener([this] { OnClickDebugButton(); });
    if (view.nextButton) view.nextButton->onClick.AddListener([this] { SetNextPage(); });
    for (std::size_t i = 0; i < view.tabs.size(); ++i)
        if (auto* tab = view.tabs[i]) tab->onClick.AddListener([this, i] { SetPage(static_cast<int>(i)); });

    // The member pointer is captured by value because the listener outlives this call. The
    // toggle's new state arrives as the argument, so a handler never reads the control back.
    auto toggle = [this](engine::Toggle* t, void (DebugController::*handler)(bool)) {
        if (t) t->onValueChanged.AddListener([this, handler](bool on) { (this->*handler)(on); });
    };
    toggle(view.fixedQuizToggle, &DebugController::OnClickFixedQuizToggle);
    toggle(view.inAscendingOrderOfIDToggle, &DebugController::OnClickInAscendingOrderOfIDToggle);
    toggle(view.inDescendingOrderOfIDToggle, &DebugController::OnClickInDescendingOrderOfIDToggle);
    toggle(view.onlyImageQuizToggle, &DebugController::OnClickOnlyImageQuizToggle);
    toggle(view.onlyMultiAnswerQuizToggle, &DebugController::OnClickOnlyMultiAnswerQuizToggle);
    toggle(view.zanbelChanceEveryTimeToggle, &DebugController::OnClickZanbelChanceEveryTimeToggle);
    toggle(view.clearInstantlyToggle, &DebugController::OnClickClearInstantlyToggle);
    toggle(view.isSingedInToggle, &DebugController::OnClickIsSingedInToggle);
    toggle(view.debugRegistRankingToggle, &DebugController::OnClickDebugRegistRankingToggle);
    // The text passed by the event is ignored, since the handler reads the field itself and can
    // therefore also be called without an event.
    if (view.quizNumInputField)
        view.quizNumInputField->onValueChanged.AddListener([this](const std::string&) { OnValueChangedQuizNum(); });

    auto click = [this](engine::Button* b, void (DebugController::*handler)()) {
        if (b) b->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    click(view.checkQuizTextButton, &DebugController::OnClickCheckQuizText);
    click(view.setPointButton, &DebugController::SetPoint);
    click(view.setMaxVolumeButton, &DebugController::SetMaxVolume);
    click(view.setTitleButton, &DebugController::SetTitle);
    click(view.initializeSaveDataButton, &DebugController::InitializeSaveData);
    click(view.initializeAchievementDataButton, &DebugController::InitializeAchievementData);
    click(view.oldReviewFlagTrueButton, &DebugController::OnClickOldReviewFlagtrueButton);
    click(view.setLastPlayDate2DaysAgoButton, &DebugController::SetLastPlayDate2DaysAgo);
    click(view.incrementContinuousPlayCountButton, &DebugController::IncrementContinuousPlayCount);
    click(view.setAchievement9ToMaxButton, &DebugController::SetAhievementNomber9ToMaxValue);
    click(view.deleteCloudButton, &DebugController::DeleteCloud);
    click(view.clearSaveDataButton, &DebugController::ClearSaveData);
    click(view.deleteAllDataButton, &DebugController::OnClickDeleteAllDataButton);
    click(view.clearAchievementButton, &DebugController::OnClickClearAchievementButton);
    click(view.clearAchievementSaveDataButton, &DebugController::ClearAchievementSaveData);
    click(view.clearSaveDataRelatedToAchievementButton, &DebugController::ClearSaveDataRelatedToAchievemet);
    click(view.clearIllustrationDataButton, &DebugController::ClearIllustrationData);
    click(view.addAll10ItemsButton, &DebugController::OnClickAddAll10Items);
    click(view.clearAllItemsButton, &DebugController::OnClickClearAllItems);
    click(view.setItemGetDay1DayAgoButton, &DebugController::SetItemGetDay1DayAgo);
    click(view.startTimerButton, &DebugController::StartTimer);
    click(view.elapsedTimeButton, &DebugController::ShowElapsedTime);
    // Button positions count from 0 and ranks from 1, so the first button jumps to rank 1. The
    // index is captured by value, or the listeners would all refer to a loop variable that is
    // gone.
    for (std::size_t i = 0; i < view.achievementClearButtons.size(); ++i)
        if (auto* b = view.achievementClearButtons[i])
            b->onClick.AddListener([this, i] { JumpToRank(static_cast<int>(i) + 1, false); });
    for (std::size_t i = 0; i < view.aboutToAchievementClearButtons.size(); ++i)
        if (auto* b = view.aboutToAchievementClearButtons[i])
            b->onClick.AddListener([this, i] { JumpToRank(static_cast<int>(i) + 1, true); });
    // No shift here: position 0 is Sunday, as SetWeekday expects.
    for (std::size_t i = 0; i < view.weekdayButtons.size(); ++i)
        if (auto* b = view.weekdayButtons[i]) b->onClick.AddListener([this, i] { SetWeekday(static_cast<int>(i)); });
}

void DebugController::Start() {
    // The flags are reset before the toggles are drawn as off, so the two agree. The toggles are
    // set without notifying because their handlers would write the flags again, and the
    // fixed-question one would also refresh its note.
    if (DebugData* data = Data()) data->InitializeFlags();
    for (engine::Toggle* t : {view.fixedQuizToggle.Get(), view.inAscendingOrderOfIDToggle.Get(),
                              view.inDescendingOrderOfIDToggle.Get(), view.onlyImageQuizToggle.Get(),
                              view.onlyMultiAnswerQuizToggle.Get(), view.zanbelChanceEveryTimeToggle.Get(),
                              view.clearInstantlyToggle.Get(), view.isSingedInToggle.Get(),
                              view.debugRegistRankingToggle.Get()})
        if (t) t->SetIsOnWithoutNotify(false);
    SetPage(0);
    if (view.debugWindow) view.debugWindow->SetActive(false);
    Say("");
}

// ---- window and pages ----

bool DebugController::IsWindowShown() const { return view.debugWindow && view.debugWindow->ActiveSelf(); }

void DebugController::OnClickDebugButton() {
    if (!view.debugWindow) return;
    const bool show = !view.debugWindow->ActiveSelf();
    view.debugWindow->SetActive(show);
    // Item counts can change while the window is hidden, so they are read again on opening. On
    // closing, the keyboard focus is dropped so that typing no longer goes to a field out of
    // sight.
    if (show) {
        ShowItemCounts();
    } else if (HasApp()) {
        App().SetKeyboardFocus(nullptr);
    }
}

// An index outside the pages is ignored and the current page stays, so currentPageIndex holds a
// valid page once any call has succeeded. Tabs are matched to pages by position.
void DebugController::SetPage(int pageIndex) {
    const int count = static_cast<int>(view.pages.size());
    if (count == 0 || pageIndex < 0 || pageIndex >= count) return;
    currentPageIndex = pageIndex;
    for (int i = 0; i < count; ++i)
        if (engine::Node* page = view.pages[static_cast<std::size_t>(i)]) page->SetActive(i == pageIndex);
    // The tab of the page shown at full strength, the others faded; white
    // on a faded face is too faint to read, so their captions turn dark.
    for (std::size_t i = 0; i < view.tabs.size(); ++i)
        if (engine::Button* tab = view.tabs[i]) {
            const bool current = static_cast<int>(i) == pageIndex;
            // Only the alpha changes, which keeps the colour of the tab's face: 110 of 255 is
            // about 43 % strength.
            if (auto* image = tab->GetNode().GetComponent<engine::Image>()) image->color.a = current ? 255 : 110;
            if (auto* caption = tab->GetNode().GetComponentInChildren<engine::Text>())
                caption->color = current ? theme::OnDark : theme::Ink;
        }
    if (view.pageLabel)
        view.pageLabel->text = std::to_string(pageIndex + 1) + " / " + std::to_string(count);
    // Page 4, the fifth, gets its item counts refreshed each time it is shown.
    if (pageIndex == 4) ShowItemCounts();
}

void DebugController::SetNextPage() {
    const int count = static_cast<int>(view.pages.size());
    if (count == 0) return;
    // Wraps after the last page: with five pages, page 4 leads to (4 + 1) % 5 = 0. The empty case
    // is left earlier because a remainder by zero is undefined.
    SetPage((currentPageIndex + 1) % count);
}

// The message is stored even when the view has no status line, so StatusText still reports it.
void DebugController::Say(std::string message) {
    status_ = std::move(message);
    if (view.status) view.status->text = status_;
}

// ---- switches ----

void DebugController::OnClickFixedQuizToggle(bool isOn) {
    if (DebugData* d = Data()) d->FixedQuizFlag = isOn;
    // The note depends on FixedQuizFlag, so it is rebuilt after the flag is written. The switches
    // below do not feed the note and only store their value.
    ShowFixedQuizState();
}
void DebugController::OnClickInAscendingOrderOfIDToggle(bool isOn) {
    if (DebugData* d = Data()) d->InAscendingOrderOfIDFlag = isOn;
}
void DebugController::OnClickInDescendingOrderOfIDToggle(bool isOn) {
    if (DebugData* d = Data()) d->InDescendingOrderOfIDFlag = isOn;
}
void DebugController::OnClickOnlyImageQuizToggle(bool isOn) {
    if (DebugData* d = Data()) d->OnlyImageQuizFlag = isOn;
}
void DebugController::OnClickOnlyMultiAnswerQuizToggle(bool isOn) {
    if (DebugData* d = Data()) d->OnlyMultiAnswerQuizFlag = isOn;
}
void DebugController::OnClickZanbelChanceEveryTimeToggle(bool isOn) {
    if (DebugData* d = Data()) d->ZanbelChanceEveryTimeFlag = isOn;
}
void DebugController::OnClickClearInstantlyToggle(bool isOn) {
    if (DebugData* d = Data()) d->ClearInstantlyFlag = isOn;
}
void DebugController::OnClickIsSingedInToggle(bool isOn) {
    if (DebugData* d = Data()) d->IsSingedInFlag = isOn;
}
void DebugController::OnClickDebugRegistRankingToggle(bool isOn) {
    if (DebugData* d = Data()) d->DebugRegistRanking = isOn;
}

void DebugController::OnValueChangedQuizNum() {
    DebugData* d = Data();
    if (!d || !view.quizNumInputField) return;
    const std::string& text = view.quizNumInputField->GetText();
    // Clearing the field keeps the last result: after 12 is typed and erased, question 12 stays
    // fixed and its note stays on screen.
    if (text.empty()) return;
    if (auto number = NumberText::ParseInt(text)) {
        // The flag and the number change together. ShowFixedQuizState takes -1 with the flag off
        // as the sign of unreadable text; a parsed number sets the flag, so it can never be
        // mistaken for that.
        d->FixedQuizNumFlag = true;
        d->FixedQuizNum = *number;
    } else {
        d->FixedQuizNumFlag = false;
        d->FixedQuizNum = -1;
    }
    ShowFixedQuizState();
}

void DebugController::ShowFixedQuizState() {
    const DebugData* d = Data();
    if (!d) return;
    std::string note;
    if (d->FixedQuizFlag || d->FixedQuizNumFlag) {
        // The rows as the next play will read them.
        std::set<std::int32_t> inBank;
        // App() can be called here because Data() returned an object, which it does only with an
        // application. Without a bank the set stays empty and every fixed number is reported as
        // missing.
        if (QuizData* bank = QuizData::Instance(App())) {
            int drawable = 0;
            const auto rows = bank->LoadRows(&drawable);
            for (int i = 0; i < drawable; ++i)
                if (auto n = QuizData::QuizNumberOf(rows[static_cast<std::size_t>(i)])) inBank.insert(*n);
        }
        // Both modes can be on together; the single number's line then comes first and the fixed
        // list's line follows.
        if (d->FixedQuizNumFlag) {
            note += inBank.count(d->FixedQuizNum)
                        ? "問題番号 " + std::to_string(d->FixedQuizNum) + " を7回出題します。"
                        : "問題番号 " + std::to_string(d->FixedQuizNum) + " は問題ファイルにないため出題されません。";
        }
        if (d->FixedQuizFlag) {
            std::vector<std::int32_t> missing;
            for (std::int32_t n : QuizData::FixedQuizNumbers)
                if (!inBank.count(n)) missing.push_back(n);
            if (!note.empty()) note += "\n";
            // Counts list entries that were found: ten entries with three missing leave seven.
            const std::size_t held = QuizData::FixedQuizNumbers.size() - missing.size();
            note += "固定問題 " + std::to_string(QuizData::FixedQuizNumbers.size()) + " 問のうち " +
                    std::to_string(held) + " 問を先頭に出題します。";
            if (!missing.empty()) note += "問題ファイルにない番号は飛ばします: " + JoinNumbers(missing);
        }
    } else if (d->FixedQuizNum == -1 && view.quizNumInputField && !view.quizNumInputField->GetText().empty()) {
        // Reached only with both fixed modes off. The test for a filled field keeps the message
        // away when nothing has been typed.
        note = "問題番号が整数ではないため、固定出題はしません。";
    }
    if (view.fixedQuizState) view.fixedQuizState->text = note;
}

// Collects problems, not bad rows: one row can add several, and the total counts them all. A short
// row is still checked further, so each later field access needs its own length test.
void DebugController::OnClickCheckQuizText() {
    QuizData* bank = HasApp() ? QuizData::Instance(App()) : nullptr;
    if (!bank) {
        Say("問題データがありません。");
        return;
    }
    int drawable = 0;
    const auto rows = bank->LoadRows(&drawable);
    std::vector<std::string> problems;
    std::map<std::int32_t, int> firstRow;
    int skip = 0;
    for (int i = 0; i < drawable; ++i) {
        const QuizData::Row& row = rows[static_cast<std::size_t>(i)];
        const std::string where = std::to_string(i + 1) + "行目: ";
        if (static_cast<int>(row.size()) < QuizData::FieldCount)
            problems.push_back(where + "列が" + std::to_string(row.size()) + "個（16個必要）");
        const auto number = QuizData::QuizNumberOf(row);
        // emplace leaves an existing entry alone, so duplicates always point to the first row. If
        // rows 3, 8 and 9 share a number, rows 8 and 9 are each reported against row 3.
        if (!number) {
            problems.push_back(where + "問題番号が整数ではない");
        } else if (auto [it, added] = firstRow.emplace(*number, i + 1); !added) {
            problems.push_back(where + "問題番号 " + std::to_string(*number) + " が" + std::to_string(it->second) +
                               "行目と重複");
        }
        const QuizData::QuizType type = bank->TypeOf(row);
        if (type == QuizData::QuizType::Skip) ++skip;
        if (type == QuizData::QuizType::MultiAnswer && row.size() > static_cast<std::size_t>(QuizData::CorrectCountIndex)) {
            // Text that is not a whole number becomes 0, which falls below the least allowed count
            // and is reported as out of range.
            const auto correct = NumberText::ParseInt(row[QuizData::CorrectCountIndex]).value_or(0);
            if (correct < 1 || correct > QuizData::Choice)
                problems.push_back(where + "多答の正解数 " + std::to_string(correct) + " が1〜4の外");
        }
    }
    std::string text = "出題できる行 " + std::to_string(drawable) + " 行（出題しない種別 " + std::to_string(skip) +
                       " 行）、不備 " + std::to_string(problems.size()) + " 件";
    // The report stays short: with eight problems, six are listed and the last line says 2 more.
    for (std::size_t i = 0; i < problems.size() && i < kListed; ++i) text += "\n" + problems[i];
    if (problems.size() > kListed) text += "\nほか " + std::to_string(problems.size() - kListed) + " 件";
    if (view.quizText) view.quizText->text = text;
    Say(problems.empty() ? "問題ファイルに不備はありません。" : "問題ファイルに不備があります。");
}

// ---- weekdays and the stopwatch ----

void DebugController::SetWeekday(int weekday) {
    static constexpr const char* kDays[] = {"日", "月", "火", "水", "木", "金", "土"};
    DebugData* d = Data();
    // The range test also guards the kDays lookup below, whose seven entries start at Sunday.
    if (!d || weekday < 0 || weekday > 6) return;
    const int told = d->SetWeekday(weekday);
    Say(std::string(kDays[weekday]) + "曜日として扱います（描き直した画面 " + std::to_string(told) + "）。");
}

// Puts the label back to zero at once, so an earlier reading does not stay beside a newly started
// stopwatch.
void DebugController::StartTimer() {
    if (DebugData* d = Data()) d->StartTimer();
    if (view.timerText) view.timerText->text = "0.00 秒";
    Say("ストップウォッチを開始しました。");
}

void DebugController::ShowElapsedTime() {
    const DebugData* d = Data();
    if (!d) return;
    char text[48];
    // Formats with two decimals, as in the starting text; snprintf cuts an overlong result to the
    // buffer and still ends it with a null.
    std::snprintf(text, sizeof text, "%.2f 秒", d->GetElapsedTime());
    if (view.timerText) view.timerText->text = text;
}

}  // namespace zanbel
