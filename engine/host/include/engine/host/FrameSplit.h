// FrameSplit: where one frame's wall time went - the parts of Host::RunFrame
// and Host::PaceFrame one after another - and what the thread had of the
// processor meanwhile, so that a long frame says whether it was working,
// waiting (on SDL, the X server, the sound device's lock, the disk) or not
// given the processor at all.
#pragma once

namespace engine {

struct FrameSplit {
  double events = 0;     // SDL's event queue read (which also pumps the window system)
  double update = 0;     // the engine's frame but its drawing: physics, components, routines,
                         // animation, end-of-frame work, a scene built, background slices
  double draw = 0;       // the renderer's draws into the frame
  double present = 0;    // the frame shown (SDL_RenderPresent)
  double pace = 0;       // PaceFrame's wait
  double paceMeant = 0;  // the wait the pacer meant: pace beyond it is the system's sleep overshooting
  double cpu = 0;        // processor time the thread used over all of it
  long preempted = 0;    // times the thread was taken off the processor while it could run
  long waited = 0;       // times it gave the processor up to wait (a sleep, a lock, a reply, the disk)
  long diskFaults = 0;   // pages it had to read from disk

  double total() const { return events + update + draw + present + pace; }
};

}  // namespace engine
