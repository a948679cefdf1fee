#pragma once
// A quiet start for programs that show the sheet without a desktop session
// (tests, the demo rendering offscreen): Qt's notices about what the session
// or the headless platform lacks are not faults of the program.
namespace propsheet {

// Call before the QApplication is made: gives Qt a private runtime folder
// (the one it would pick itself, made with the access it demands) when the
// session names none, and keeps the offscreen platform's notices of window
// features it does not support out of the log. Every other message passes.
void PrepareQuietStart();

}  // namespace propsheet
