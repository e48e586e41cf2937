#pragma once

namespace halcyra {

// The nice value of threads whose work can wait behind the UI thread. A busy processor then goes to
// the UI thread and the display server first (at start the feed's text is drawn before its pictures
// are decoded), while the work still gets about a tenth of a processor that others want as well.
inline constexpr int backgroundNice = 10;

// Lowers the calling thread's scheduling priority to backgroundNice, unless it is already that low.
// Linux keeps a nice value for each thread: the rest of the process is not affected. Elsewhere it
// does nothing.
void lowerCurrentThreadPriority();

// The calling thread's nice value (0 where threads have none of their own).
int currentThreadNice();

} // namespace halcyra
