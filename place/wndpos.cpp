/*
 * Holds the single placement record that the settings code fills on loading and writes out on
 * saving.
 */
#include "place/wndpos.h"

namespace mob {
TWndPos WndPos;
}
