#pragma once
// How a web request ended.
namespace net {

enum class RequestResult {
  InProgress,           // not sent yet, or still running
  Success,              // an answer with a status below 400, or a local file read whole
  ConnectionError,      // no usable answer: refused, unresolved, timed out, stalled, TLS, missing file
  ProtocolError,        // the server answered with a status of 400 or more (the body is kept)
  DataProcessingError,  // the answer arrived but could not be stored locally
};

const char* RequestResultName(RequestResult result);

}  // namespace net
