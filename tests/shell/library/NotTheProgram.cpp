// A shared library that is not the program's: it has no entry point. The front's tests put it
// where the program's library belongs.
extern "C" [[gnu::visibility("default")]] int not_the_program() {
  return 0;
}
