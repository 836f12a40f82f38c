/*
 * Builds and shows the notices for work left undone. The Tell functions pass ready text to the
 * application's ShowNotice, and do nothing when there is no application.
 */
#include "app/notices.h"

#include <string>

#include "clip/textlimit.h"

namespace mob {

Utf8Text RefusedText(const Utf8Text& what, std::uint64_t size, std::size_t limit,
                     const Utf8Text& notDone) {
    // Works on a copy, as append changes the text in place. A size equal to the limit counts as
    // within it, so the reason given is then memory.
    Utf8Text text(what);
    text.append("（").append(SizeText(size)).append("）は");
    if (size > limit)
        text.append("上限の ").append(Utf8Text(std::to_string(limit / MiB))).append(" MB を超えるため、");
    else
        text.append("メモリが足りないため、");
    return text.append(notDone).append("。");
}

void TellRefused(IApplication* app, const Utf8Text& what, std::uint64_t size, std::size_t limit,
                 const Utf8Text& notDone) {
    if (app) app->ShowNotice(RefusedText(what, size, limit, notDone), "Mobrey");
}

void TellCopyRefused(IApplication* app, std::uint64_t size, std::size_t limit) {
    TellRefused(app, "コピーされたテキスト", size, limit,
                "履歴に記録しませんでした。クリップボードの内容はそのままです");
}

Utf8Text FaultText(TFault fault, const char* what) {
    if (fault == TFault::NoMemory)
        return "メモリが足りないため、操作を最後まで行えませんでした。履歴はそのままです。";
    Utf8Text text("エラーのため、操作を最後まで行えませんでした。履歴はそのままです。");
    // The detail goes on a second line, and is dropped when null or empty. The NoMemory text above
    // never carries it.
    if (what && *what) text.append("\n（").append(Utf8Text(what)).append("）");
    return text;
}

void TellFault(IApplication* app, TFault fault, const char* what) {
    if (app) app->ShowNotice(FaultText(fault, what), "Mobrey");
}

} // namespace mob
