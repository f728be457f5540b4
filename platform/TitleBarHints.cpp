#include "platform/TitleBarHints.h"

#include "platform/X11Display.h"

#include <QWidget>

// Xlib's headers define macros (None, Bool, Status, ...) that clash with Qt's names: they come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The Motif hints' fields and bits that window managers read.
constexpr unsigned long kFunctionsField = 1UL << 0;
constexpr unsigned long kDecorationsField = 1UL << 1;
constexpr unsigned long kMove = 1UL << 2;
constexpr unsigned long kMinimizeFunction = 1UL << 3;
constexpr unsigned long kBorder = 1UL << 1;
constexpr unsigned long kTitle = 1UL << 3;
constexpr unsigned long kMinimizeButton = 1UL << 5;

} // namespace

void TitleBarHints::apply(QWidget* window, Buttons buttons)
{
    Display* display = X11Display::ofApplication();
    if (display == nullptr || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const bool minimize = buttons == Buttons::MinimizeOnly;
    // flags, functions, decorations, input mode, status: format 32 travels as longs in Xlib.
    unsigned long hints[5] = {kFunctionsField | kDecorationsField, kMove | (minimize ? kMinimizeFunction : 0),
                              kBorder | kTitle | (minimize ? kMinimizeButton : 0), 0, 0};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, static_cast<::Window>(window->winId()), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
}
