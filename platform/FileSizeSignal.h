#pragma once

// Keeps a write beyond the file size limit (ulimit -f) from ending the program. The kernel sends
// SIGXFSZ to a process that writes past the limit, and by default the signal ends it, with every
// unsaved change. Caught, the signal leaves the write failing with EFBIG ("File too large"), which
// a save reports like any other error, the old file left whole.
//
// It is caught by a handler that does nothing (SA_RESTART) rather than ignored: an ignored signal
// stays ignored in every program that the editor starts (the desktop's opener, the browser of the
// About box's links), while a caught one goes back to its default in them.
//
// A setting for the whole process: the program's main block calls it once, before its windows.
void catchFileSizeSignal();
