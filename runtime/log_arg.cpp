/*
 * Turns the value held by a log argument into text by visiting its variant; appending to the
 * caller's string lets one buffer collect a whole message.
 */
#include "runtime/log_arg.h"

#include "runtime/text/number_format.h"

void LogArg::AppendTo(std::string& out) const {
  struct Visitor {
    std::string& out;
    // Needed although it adds nothing: std::visit must be able to call the visitor for every
    // alternative.
    void operator()(std::monostate) const {}
    void operator()(bool v) const { out += v ? "True" : "False"; }
    void operator()(int64_t v) const { out += std::to_string(v); }
    void operator()(double v) const { out += text::FormatDouble(v); }
    void operator()(float v) const { out += text::FormatFloat(v); }
    void operator()(const std::string& v) const { out += v; }
  };
  std::visit(Visitor{out}, value_);
}

std::string LogArg::Text() const {
  std::string out;
  AppendTo(out);
  return out;
}
