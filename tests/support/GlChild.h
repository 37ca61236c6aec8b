#pragma once

// Death-test children that bring up a GL context (the whole program's StartUp, or a Window with
// its context) follow two rules, because of how LeakSanitizer checks: it stops every thread of
// the process from a tracer thread, and in a process that has run Mesa and let go of it that
// tracer crashes now and then on a busy machine ("Tracer caught signal 11"), failing the child.
//
//  1. Before the child makes its context, call RenderOnCallingThread() (ProgramRun does):
//     llvmpipe then draws on the thread that calls GL and starts no thread of its own.
//  2. End the child with EndGlChild(code), never with std::exit or a return: it flushes what
//     was written, runs the leak check at once in a single-threaded copy of the process, and
//     leaves with _exit, so nothing winds down under a check. A leak fails the child; a tracer
//     crash in the copy only costs that run its verdict. Shut the program down before it:
//     static destructors do not run afterwards.
//
// A child that never makes a GL context may end with std::exit as usual.
namespace TestSupport {

// Sets llvmpipe to render on the calling thread and Mesa's shader cache off (no cache thread,
// nothing half-written left in the user's cache by _exit), for contexts made from now on.
void RenderOnCallingThread();

// Flushes every stdio stream, checks for leaks (under LeakSanitizer, in a forked copy) and leaves
// the process with the code, or with LeakExitCode when a leak was reported.
[[noreturn]] void EndGlChild(int code);

constexpr int LeakExitCode = 23;

}  // namespace TestSupport
