#include "news_image_cache/background_priority.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace halcyra {

#ifdef Q_OS_LINUX

namespace {

id_t currentThreadId() {
    return id_t(::syscall(SYS_gettid));
}

} // namespace

int currentThreadNice() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, currentThreadId());
    return errno == 0 ? nice : 0;
}

void lowerCurrentThreadPriority() {
    // A nice value can always be raised; a failure leaves the thread as it was, which is harmless.
    if (currentThreadNice() < backgroundNice)
        (void)::setpriority(PRIO_PROCESS, currentThreadId(), backgroundNice);
}

#else

int currentThreadNice() {
    return 0;
}

void lowerCurrentThreadPriority() {}

#endif

} // namespace halcyra
