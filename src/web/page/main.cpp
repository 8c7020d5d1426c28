// ironmaw in a web page: the program on the page device, as often as the user starts it again.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>

#include "console/Console.h"
#include "document/ModuleDocument.h"
#include "shell/Program.h"
#include "web/page/WebDevice.h"

// clang-format off
EM_JS(void, page_document, (const char* html), { IronmawPage.document(UTF8ToString(html)); });
EM_JS(void, page_ended, (const char* message), { IronmawPage.ended(UTF8ToString(message)); });
// clang-format on

namespace {

bool documentMade = false;

// The printable module, as `--export-module` writes it, for the page's print control.
void MakeDocument() {
  if (documentMade) return;
  documentMade = true;
  try {
    page_document(ironmaw::ModuleDocumentHtml(ironmaw::TitleBox).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ironmaw: cannot make the printable module: %s\n", error.what());
  }
}

}  // namespace

// The key a browser key event gives, as the device reads it (modifiers as page_take_key
// passes them): the key string's bytes as decimal numbers, comma-separated ("0,59" for F1),
// empty for no key. For the page's tests, which press the key table's rows in a real browser.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ironmaw_key_for_event(const char* key, const char* code,
                                                                  int modifiers) {
  static std::string bytes;
  bytes.clear();
  for (const char ch : ironmaw::BrowserKey(ironmaw::PageKeyEvent(key, code, modifiers)).String()) {
    if (!bytes.empty()) bytes += ',';
    bytes += std::to_string(static_cast<unsigned char>(ch));
  }
  return bytes.c_str();
}

// Runs the program once, to its end; the page then offers to start it again.
extern "C" EMSCRIPTEN_KEEPALIVE void ironmaw_run() {
  std::string message;
  try {
    auto device = ironmaw::OpenPage(MakeDocument);
    ironmaw::Console console(*device);
    ironmaw::RunProgram(console);
  } catch (const std::exception& error) {
    message = std::string("ironmaw: internal error: ") + error.what();
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  page_ended(message.c_str());
}

int main() {
  ironmaw_run();
  return 0;
}
