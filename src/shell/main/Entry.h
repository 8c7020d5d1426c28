// The program's entry point in its private library (main.cpp), which the front executable
// (front.cpp) loads and calls: C linkage, so that the front finds it by this name with dlsym,
// and the one symbol the library exports.
#pragma once

#define IRONMAW_ENTRY "ironmaw_main"

// The program's main: the arguments as the front received them.
extern "C" [[gnu::visibility("default")]] int ironmaw_main(int argc, char** argv);
