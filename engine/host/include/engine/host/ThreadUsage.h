// ThreadUsage: the calling thread's processor time and scheduling counts so
// far (zeros where the system does not report them per thread).
#pragma once

namespace engine {

struct ThreadUsage {
  double cpu = 0;       // seconds, user and system
  long preempted = 0;   // involuntary context switches
  long waited = 0;      // voluntary context switches
  long diskFaults = 0;  // major page faults

  static ThreadUsage Now();
};

}  // namespace engine
