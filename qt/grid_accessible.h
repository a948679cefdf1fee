#pragma once
// The grid for assistive technology: a table with a row for each row the
// sheet shows (the hidden rows of collapsed categories left out) and two
// cells, name and value. A row tells its caption, its value as painted (a
// password masked), the description and its state: read-only or editable,
// and for a category expandable with expanded or collapsed. So a screen
// reader says "Width, 120, editable". The selected row is the focused one;
// a change of it, and of a value a reader has seen, is announced.

namespace propsheet {

// Installs, once, the factory that makes the interface of every GridView.
void InstallGridAccessibility();

}  // namespace propsheet
