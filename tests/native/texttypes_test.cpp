// Clipboard bytes and the program's own texts are told apart by the compiler: neither passes
// for the other without a conversion that names what it does.
#include <string>
#include <type_traits>

#include "base/types.h"

namespace mob {
namespace {

static_assert(!std::is_convertible_v<AnsiText, Utf8Text>, "clipboard bytes as a UI text");
static_assert(!std::is_convertible_v<const AnsiText&, const Utf8Text&>);
static_assert(!std::is_convertible_v<Utf8Text, AnsiText>, "a UI text as clipboard bytes");
static_assert(!std::is_convertible_v<Utf8Text, TClipEntry>, "a UI text as a history entry");
static_assert(!std::is_convertible_v<const char*, Utf8Text>, "a bare pointer may hold bytes");
// A quoted literal in the sources is UTF-8, and so a text of the program's own.
static_assert(std::is_convertible_v<decltype("キャプション"), Utf8Text>);

} // namespace
} // namespace mob
