#include "platform/console.h"

#include "platform/output_failure.h"

namespace glymix {

void Console::WriteLine(const std::string& text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.put('\n');
  out_.flush();
  if (!out_) throw OutputFailure("glymix: cannot write to the console");
}

}  // namespace glymix
