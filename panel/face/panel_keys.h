#pragma once
// The keys of the panel are the keys of the keyboard, not the characters they type:
// Shift+'.' must reach the grandmaster's "Up" as '.', and Shift+Tab the pages' "Tab"
// control. The toolkit reports the shifted character ('>' for Shift+'.', Backtab for
// Shift+Tab), and the release may come after Shift went up with the plain one, so the
// window turns every key into its unshifted key (US layout) before the panels see it.
//
// Plain function; window thread.

namespace j4::panel::face {

int baseKey(int key);

}  // namespace j4::panel::face
