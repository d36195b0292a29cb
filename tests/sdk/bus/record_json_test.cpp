/*
 * Checks how record types are read from JSON by a strict engine reader and a lenient general
 * reader, and how records are written back. Each reader takes a text plus a label that may show up
 * in an error message, and hands back an optional that is empty for blank input. The writing tests
 * then build or re-emit records and compare the exact text, so member order and the treatment of
 * unset members are part of the contract.
 */
#include "sdk/records/record_json.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "sdk/records/answer_records.h"
#include "sdk/records/request_records.h"

namespace VQ::SDK {
namespace {

using namespace SerObject;
using Json::Writer;

TEST(RecordJsonTest, EngineReaderIsExactAndStrict) {
  auto login = Json::FromJsonEngine<LoginObject_Orvi>(
      R"({"result":"succeed","uid":"u","UserId":"ignored","cur_time":7,"extra":1})", "t");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->result, "succeed");
  EXPECT_EQ(login->uid, "u");
  EXPECT_EQ(login->userId, std::nullopt);  // another case is another name
  EXPECT_EQ(login->cur_time, 7);

  EXPECT_EQ(Json::FromJsonEngine<LoginObject_Orvi>("", "t"), std::nullopt);
  // Each text breaks one rule: no conversion from text to number or back, no fractions for an
  // integer, valid JSON with an object at the top. The last value is 2^32, which would wrap to 0
  // in 32 bits if it were narrowed unchecked.
  const char* failing[] = {R"({"cur_time":"7"})", R"({"result":5})", R"({"cur_time":1.5})", "not json", "[1]",
                           R"({"cur_time":4294967296})"};
  for (const char* text : failing) {
    EXPECT_ANY_THROW(Json::FromJsonEngine<LoginObject_Orvi>(text, "t")) << text;
  }
}

TEST(RecordJsonTest, GeneralReaderFallsBackToCaseAndConvertsNumbersAndTexts) {
  auto bind = Json::FromJsonGeneral<BindQueryObject>(
      R"({"RESULT":"succeed","result_x":1,"isbind":"true","uid":123,"third_type":"4"})", "t");
  ASSERT_TRUE(bind);
  // No member is spelled "result" exactly, so "RESULT" is taken, while "result_x" is a different
  // name and plays no part.
  EXPECT_EQ(bind->result, "succeed");
  EXPECT_TRUE(bind->isBind);
  EXPECT_EQ(bind->uid, "123");
  EXPECT_EQ(bind->third_type, 4);

  for (const char* none : {"", "null", "  null "}) {
    EXPECT_EQ(Json::FromJsonGeneral<BindQueryObject>(none, "t"), std::nullopt) << none;
  }
  EXPECT_THROW(Json::FromJsonGeneral<BindQueryObject>(R"({"third_type":"x"})", "t"), runtime::FormatError);
  // Digits that don't fit the integer raise another error type than text that is no number at all.
  EXPECT_THROW(Json::FromJsonGeneral<BindQueryObject>(R"({"third_type":"99999999999"})", "t"),
               runtime::OverflowError);
}

TEST(RecordJsonTest, ProductInfoKeepsArrivalOrder) {
  auto products = Json::FromJsonGeneral<PullProductObject>(
      R"({"result":"succeed","productInfo":{"z":"1","a":"2","m":"3"}})", "t");
  ASSERT_TRUE(products && products->productInfo);
  // Sorting the keys would give a, m, z here, so the product map has to keep the order of arrival
  // through reading and writing.
  EXPECT_EQ(Json::ToJson(*products->productInfo), R"({"z":"1","a":"2","m":"3"})");
}

TEST(RecordJsonTest, ListsOfRecords) {
  auto orders = Json::FromJsonGeneral<std::vector<QueryOrderData>>(R"([{"product_id":"p","order_id":"o"}])", "t");
  ASSERT_TRUE(orders);
  ASSERT_EQ(orders->size(), 1u);
  EXPECT_EQ(Json::ToJson(*orders), R"([{"product_id":"p","order_id":"o"}])");
}

TEST(RecordJsonTest, WritersDifferOnlyInUnsetTexts) {
  Request_GetCloudObject cloud;
  cloud.ver = "3";
  EXPECT_EQ(Json::ToJson(cloud, Writer::General), R"({"data":null,"ver":"3"})");
  EXPECT_EQ(Json::ToJson(cloud, Writer::Engine), R"({"data":"","ver":"3"})");
  LoginObject_Orvi login;
  login.result = "succeed";
  EXPECT_EQ(Json::ToJson(login), R"({"result":"succeed","uid":null,"userId":null,"third_id":null,"cur_time":0})");
}

TEST(RecordJsonTest, ParseErrorsNeverQuoteTheText) {
  try {
    // The closing brace is left out, so parsing fails with the password already in the text; the
    // message may carry the label but no part of the input.
    Json::FromJsonGeneral<BindQueryObject>(R"({"password":"hunter2")", "GetBindQuery");
    FAIL();
  } catch (const runtime::FormatError& e) {
    EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("GetBindQuery"), std::string::npos);
  }
}

TEST(RecordJsonTest, InvalidUtf8IsAWriteFailure) {
  Request_AdVideo ad;
  // The bytes 0xFF and 0xFE never occur in valid UTF-8.
  ad.ecpm = std::string("\xff\xfe");
  EXPECT_THROW(Json::ToJson(ad), runtime::FormatError);
}

}  // namespace
}  // namespace VQ::SDK
