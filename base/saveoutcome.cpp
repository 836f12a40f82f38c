/*
 * Words the result of each write in Japanese and gathers the sentences for a whole save. Adding a
 * result stores its finished texts at once, so building the final message only joins them, and
 * merging another outcome appends its entries after those already held.
 */
#include "base/saveoutcome.h"

namespace mob {

Utf8Text ReasonText(const TWriteResult& result) {
    switch (result.Error) {
    case WriteError::None:
        return Utf8Text();
    case WriteError::Folder:
        return "同じ名前のフォルダーがあります。";
    case WriteError::ReadOnly:
        return "ファイルが読み取り専用になっています。";
    case WriteError::Denied:
        return "アクセスが拒否されました（書き込みが許可されていません）。";
    case WriteError::DiskFull:
        return "ディスクの空き領域が足りません。";
    case WriteError::InUse:
        return "ほかのプログラムがファイルを使用しています。";
    case WriteError::NotKeptAside:
        return "読み込めなかったファイルを別名で残せなかったため、上書きしませんでした。";
    case WriteError::NoMemory:
        return "メモリが足りません。";
    // Only Other gets past the switch: the system's own words are used, or the fixed sentence when
    // there are none.
    case WriteError::Other:
        break;
    }
    if (!result.SystemText.empty()) return result.SystemText;
    return "書き込みに失敗しました。";
}

Utf8Text KeptAsideText(const std::string& name, const std::string& aside) {
    return Utf8Text("「" + name + "」を読み込めなかったため、「" + aside + "」として残しました。");
}

bool TSaveOutcome::Add(const std::string& name, const TWriteResult& result) {
    // Noted before the success check, because a write that went through may also have kept an
    // unreadable file aside.
    if (!result.KeptAsideAs.empty()) keptAside_.push_back(KeptAsideText(name, result.KeptAsideAs));
    if (result.Ok()) return true;
    Fail(name, ReasonText(result));
    return false;
}

void TSaveOutcome::Add(const TSaveOutcome& other) {
    failures_.insert(failures_.end(), other.failures_.begin(), other.failures_.end());
    keptAside_.insert(keptAside_.end(), other.keptAside_.begin(), other.keptAside_.end());
}

Utf8Text TSaveOutcome::Text() const {
    Utf8Text text;
    for (const TSaveFailure& f : failures_) {
        // The break goes before each line but the first, so the text never ends in one; no
        // failures give an empty text.
        if (!text.empty()) text += "\n";
        text += "「" + Utf8Text(f.Name) + "」を保存できませんでした。" + f.Reason;
    }
    return text;
}

} // namespace mob
