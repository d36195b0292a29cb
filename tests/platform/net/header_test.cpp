/*
 * Checks how header fields are stored and which names, values and methods are accepted before
 * anything is sent. The list tests cover replacing against repeating a field, with names compared
 * regardless of case. The rule tests go through a request for refusals and call the rule directly
 * for accepted input, so both the rule and its enforcement are exercised. No request is sent here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/header_list.h"
#include "platform/net/header_rules.h"
#include "platform/net/http_request.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Copying into ordered pairs lets a test compare order, spelling and values in one step.
Fields FieldsOf(const net::HeaderList& list) {
  Fields out;
  for (const auto& f : list.Fields()) out.emplace_back(f.name, f.value);
  return out;
}

TEST(HeaderList, LaterValueReplacesInPlaceIgnoringCase) {
  net::HeaderList list;
  list.Set("Accept", "text/plain");
  list.Set("X-Token", "one");
  list.Set("content-type", "text/html");
  // The new value takes over the first slot and brings its own spelling, so the field is sent as
  // ACCEPT but keeps its place before X-Token.
  list.Set("ACCEPT", "application/json");
  list.Set("Content-Type", "application/json");
  EXPECT_EQ(FieldsOf(list), (Fields{{"ACCEPT", "application/json"},
                                    {"X-Token", "one"},
                                    {"Content-Type", "application/json"}}));
  EXPECT_EQ(list.Get("accept"), "application/json");
  EXPECT_FALSE(list.Get("Accept-Language").has_value());
}

TEST(HeaderList, AddKeepsRepeatedFields) {
  net::HeaderList list;
  list.Add("Set-Cookie", "a=1");
  list.Add("set-cookie", "b=2");
  EXPECT_EQ(list.Size(), 2u);
  // With repeated fields, Get returns the one added first.
  EXPECT_EQ(list.Get("SET-COOKIE"), "a=1");
}

struct RefusedCase {
  const char* label;
  std::string name;
  std::string value;
};

class RefusedHeader : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedHeader, IsNotStored) {
  const RefusedCase& c = GetParam();
  net::HttpRequest request("http://127.0.0.1/", "POST");
  std::string why;
  EXPECT_FALSE(request.SetHeader(c.name, c.value, &why));
  EXPECT_FALSE(why.empty());
  // A refusal must leave nothing behind, not even a shortened or cleaned-up field.
  EXPECT_TRUE(request.RequestHeaders().Empty());
}

// The NUL cases pass an explicit length, since a plain literal would end at the NUL and test a
// harmless string. The labels become test names, so they use letters only. The last two fields
// describe how the body is framed and are refused in whatever case they are written.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedHeader,
    ::testing::Values(RefusedCase{"CrLfInValue", "X-Id", "1\r\nX-Injected: yes"},
                      RefusedCase{"LfInValue", "X-Id", "1\nX-Injected: yes"},
                      RefusedCase{"CrInValue", "X-Id", "1\r"},
                      RefusedCase{"NulInValue", "X-Id", std::string("a\0b", 3)},
                      RefusedCase{"LineBreakInName", "X-Id\r\nX-Injected", "1"},
                      RefusedCase{"NulInName", std::string("X\0Id", 4), "1"},
                      RefusedCase{"EmptyName", "", "1"},
                      RefusedCase{"SpaceInName", "X Id", "1"},
                      RefusedCase{"ColonInName", "X-Id:", "1"},
                      RefusedCase{"NonAsciiName", "X-\xe5\x90\x8d", "1"},
                      RefusedCase{"ContentLength", "content-length", "5"},
                      RefusedCase{"TransferEncoding", "Transfer-Encoding", "chunked"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HeaderRules, AcceptsTokensAndOrdinaryValues) {
  struct Case {
    std::string name;
    std::string value;
  };
  // Values may be empty or hold tabs and non-ASCII bytes, while names are limited to token
  // characters.
  const std::vector<Case> accepted = {
      {"X-Session_Id.v2", "abc"},
      {"!#$%&'*+-.^_`|~09azAZ", "v"},
      {"Authorization", "Bearer a=b; c=\"d\""},
      {"X-Empty", ""},
      {"X-Text", "\xe4\xb8\xad\xe6\x96\x87 with\ttab"},
  };
  for (const Case& c : accepted) {
    EXPECT_FALSE(net::HeaderRefusal(c.name, c.value).has_value()) << c.name;
  }
}

TEST(HttpRequestSetup, MethodMustBeAToken) {
  net::HttpRequest request;
  EXPECT_TRUE(request.SetMethod("PATCH"));
  EXPECT_FALSE(request.SetMethod("GET /evil HTTP/1.1\r\n"));
  EXPECT_FALSE(request.SetMethod(""));
  // The refused methods leave the last accepted one in place.
  EXPECT_EQ(request.Method(), "PATCH");
}

}  // namespace
