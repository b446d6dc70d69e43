/*
 * Turns a storage notice into the Japanese message for the player. The time phrase is built first,
 * and the notice's kind then picks the text; only the two kinds that went back to a copy mention
 * the time.
 */
#include "home/StorageNoticeText.h"

#include <string_view>

#include "engine/core/PrintableText.h"

namespace zanbel {

// Uses the first 16 bytes of the copy time; a shorter one is taken whole, since substr limits the
// count to what is there.
std::string StorageNoticeText(const engine::StorageNotice& notice) {
    using Kind = engine::StorageNotice::Kind;
    // The time comes from the file system; it is shown to the minute, and
    // only as printable text.
    const std::string when = notice.copyTime.empty()
                                 ? "前回"
                                 : engine::PrintableText(std::string_view(notice.copyTime).substr(0, 16)) + "の時点";
    switch (notice.kind) {
        case Kind::RolledBack:
            return "保存データが壊れていたため、\n" + when +
                   "のデータに戻しました。\nそれより後の記録は失われました。\n壊れたデータは別の名前で残してあります。";
        case Kind::RestoredMissing:
            return "保存データが見つからなかったため、\n" + when +
                   "のデータに戻しました。\nそれより後の記録は失われました。";
        case Kind::StartedOver:
            return "保存データを読み込めなかったため、\n新しいデータで始めます。\n読み込めなかったデータは別名で残してあります。";
        case Kind::ReadOnlyFolder:
            return "データフォルダに書き込めません。\nこれまでの記録は表示されますが、\n今回の変更は保存されません。";
        case Kind::SaveFailed:
            return "データを保存できませんでした。\nディスクの空きが足りない可能性があります。\n"
                   "これまでに保存した記録は残っています。\n今回の変更は次の保存で書き込みます。\n"
                   "終了する前に空きを作ってください。";
        case Kind::MemoryOnly:
            return "保存データを開けませんでした。\n保存データには手を加えていませんが、\n今回の記録は保存されません。";
    }
    // Reached only by a kind outside the cases above, which gives an empty text.
    return {};
}

}  // namespace zanbel
