#pragma once

namespace halcyra {

// The last turns of the event loop, for the end of a program (after its windows and screens are gone,
// before the application object goes). Flows that resume on a later turn (an answered dialog, an
// aborted download, a closed page) find their screens gone and end, and objects deleted later are
// deleted, so nothing is left waiting when the program ends.
void runLastTurns();

} // namespace halcyra
