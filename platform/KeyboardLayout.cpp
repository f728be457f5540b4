#include "platform/KeyboardLayout.h"

#include "platform/X11Display.h"

// Xlib's headers define macros (None, Bool, Status, ...) that clash with Qt's names: they come last.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

bool isLatinLetter(KeySym symbol)
{
    return (symbol >= XK_a && symbol <= XK_z) || (symbol >= XK_A && symbol <= XK_Z);
}

} // namespace

bool KeyboardLayout::lacksLatinLetters()
{
    Display* display = X11Display::ofApplication();
    if (!display)
        return false;
    // The state and the key map are asked for at each call: the user may switch layouts at any
    // time, and the program reads no keyboard events through Xlib that would renew a kept map.
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    XkbDescPtr keymap = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    if (!keymap)
        return false;
    bool latin = false;
    for (int code = keymap->min_key_code; code <= keymap->max_key_code && !latin; ++code) {
        if (state.group < XkbKeyNumGroups(keymap, code))
            latin = isLatinLetter(XkbKeySymEntry(keymap, code, 0, state.group));
    }
    XkbFreeKeyboard(keymap, 0, True);
    return !latin;
}
