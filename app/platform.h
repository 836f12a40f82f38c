// The platform's services the program works through, handed in by the entry point (the
// Win32 implementations) or by a test (its fakes) before start-up. The program object holds
// the record; each object that uses a service is handed that one service from here.
#pragma once

namespace mob {

class IRegistry;

struct TPlatform {
    IRegistry* Registry = nullptr;
};

} // namespace mob
