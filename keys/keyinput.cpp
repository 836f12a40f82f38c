/*
 * Holds one pointer, never freed here, that must be set before KeyInput is called.
 */
#include "keys/keyinput.h"

#include <stdexcept>

namespace mob {

namespace {
IKeyInput* g_keyInput = nullptr;
}

void SetKeyInput(IKeyInput* input) {
    g_keyInput = input;
}

IKeyInput& KeyInput() {
    if (!g_keyInput) throw std::logic_error("no key input is set");
    return *g_keyInput;
}

} // namespace mob
