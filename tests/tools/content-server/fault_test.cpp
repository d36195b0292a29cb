/*
 * Checks, without starting a server, how ParseFault turns a command-line option of the form
 * path=value or path=value@times into a Fault, and which hosts IsLoopbackHost accepts.
 */
#include "tools/content-server/fault.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/content-server/content_server.h"

namespace content_server {
namespace {

TEST(FaultOption, ParsesPathValueAndTimes) {
  struct Case {
    FaultKind kind;
    const char* option;
    const char* path;
    uint64_t value;
    std::optional<uint64_t> times;
  };
  // A missing leading slash is added and an existing one kept. The value follows the last equals
  // sign, so a=b=7 means path /a=b with value 7.
  const Case cases[] = {
      {FaultKind::Delay, "P.version=250", "/P.version", 250, std::nullopt},
      {FaultKind::Status, "/P_1.hash=404", "/P_1.hash", 404, std::nullopt},
      {FaultKind::Cut, "sub/a.bundle=0@2", "/sub/a.bundle", 0, 2},
      {FaultKind::Corrupt, "a=b=7", "/a=b", 7, std::nullopt},
  };
  for (const auto& c : cases) {
    Fault f = ParseFault(c.kind, c.option);
    EXPECT_EQ(f.path, c.path) << c.option;
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.value, c.value) << c.option;
    EXPECT_EQ(f.times, c.times) << c.option;
  }
}

TEST(FaultOption, RefusesMalformedOptions) {
  // Besides missing parts, these cover ranges: the twenty nines exceed 64 bits, 99 and 600 lie
  // just outside 100 to 599, and 256 does not fit in a byte.
  const std::pair<FaultKind, const char*> bad[] = {
      {FaultKind::Delay, "a.bin"},      {FaultKind::Delay, "=5"},
      {FaultKind::Delay, "a.bin="},     {FaultKind::Delay, "a.bin=x"},
      {FaultKind::Delay, "a.bin=-1"},   {FaultKind::Cut, "a.bin=5@"},
      {FaultKind::Cut, "a.bin=5@x"},    {FaultKind::Cut, "a.bin=99999999999999999999"},
      {FaultKind::Status, "a.bin=99"},  {FaultKind::Status, "a.bin=600"},
      {FaultKind::Trickle, "a.bin=0"},  {FaultKind::Endless, "a.bin=256"},
  };
  for (const auto& [kind, option] : bad) EXPECT_THROW(ParseFault(kind, option), std::invalid_argument) << option;
}

TEST(LoopbackHost, OnlyLoopbackAddresses) {
  for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) EXPECT_TRUE(IsLoopbackHost(host)) << host;
  for (const char* host : {"0.0.0.0", "192.168.1.10", "::", "example.com", "", "128.0.0.1"}) {
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
  }
}

}  // namespace
}  // namespace content_server
