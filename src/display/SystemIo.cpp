/*
 * Builds the list of signals on the first call and hands the same static vector to later callers,
 * adding signals that only some platforms define.
 */
#include "display/SystemIo.h"

#include <signal.h>

#include <algorithm>

namespace ironmaw {

const std::vector<int>& SignalsThatEndTheProcess() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                             SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
    list.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    list.push_back(SIGPWR);
#endif
#ifdef SIGEMT
    list.push_back(SIGEMT);
#endif
#ifdef SIGLOST
    list.push_back(SIGLOST);
#endif
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
#endif
    // Two names can share one number on some platforms; unique drops only neighbouring equals, so
    // the sort has to come first.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
  }();
  return signals;
}

}  // namespace ironmaw
