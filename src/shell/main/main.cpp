// ironmaw: the game master's companion for "Raiders of the Ironmaw Clan".
#include <cstdio>
#include <exception>

#include "console/Console.h"
#include "shell/Program.h"
#include "terminal/Terminal.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  try {
    auto device = ironmaw::OpenTerminal({});
    ironmaw::Console console(*device);
    return ironmaw::RunProgram(console);
  } catch (const ironmaw::TerminalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
}
