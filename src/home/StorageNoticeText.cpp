#include "home/StorageNoticeText.h"

#include "engine/core/PrintableText.h"

namespace zanbel {

std::string StorageNoticeText(const engine::StorageNotice& notice) {
    using Kind = engine::StorageNotice::Kind;
    // The time comes from the file system; it is shown only as printable text.
    const std::string when = notice.copyTime.empty() ? "前回" : engine::PrintableText(notice.copyTime, 19) + "の時点";
    switch (notice.kind) {
        case Kind::RolledBack:
            return "保存データが壊れていたため、" + when +
                   "のデータに戻しました。\nそのあとの記録は失われました。\n壊れたデータは別の名前で残してあります。";
        case Kind::RestoredMissing:
            return "保存データが見つからなかったため、" + when +
                   "のデータから復元しました。\nそのあとの記録は失われました。";
        case Kind::StartedOver:
            return "保存データを読み込めなかったため、新しいデータで始めます。\n読み込めなかったデータは別の名前で残してあります。";
        case Kind::ReadOnlyFolder:
            return "データフォルダに書き込めません。\nこれまでの記録は表示されますが、今回の変更は保存されません。";
        case Kind::SaveFailed:
            return "データを保存できませんでした。ディスクの空きが足りない可能性があります。\n"
                   "これまでに保存した記録は残っています。今回の変更は次の保存で書き込みます。\n"
                   "終了する前に空きを作ってください。";
        case Kind::MemoryOnly:
            return "保存データを開けませんでした。\n保存データには手を加えていませんが、今回の記録は保存されません。";
    }
    return {};
}

}  // namespace zanbel
