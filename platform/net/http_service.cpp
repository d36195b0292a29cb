/*
 * Drives the requests in flight from one curl multi handle and a list of entries. A request enters
 * the list through Attach() and leaves it through Detach(). In between, a Poll() first steps the
 * entries that have no curl handle, then lets libcurl advance the others and passes finished
 * results to their transfers. The state is built on first use, which also initialises libcurl.
 */
#include "platform/net/http_service.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine_log.h"

namespace net {

namespace {

// A null `easy` marks a transfer advanced by Step(); otherwise libcurl drives it and its end is
// reported through Finished().
struct Entry {
  detail::Transfer* transfer;
  CURL* easy;
};

class ServiceState {
 public:
  ServiceState() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) engine::EngineLog::Error("web requests: cannot create the transfer set");
  }
  // Handles leave the set before it is cleaned up, and are not freed here. Clearing `alive_` makes
  // later Detach() calls return without touching this object.
  ~ServiceState() {
    for (const Entry& e : entries_) {
      if (e.easy && multi_) curl_multi_remove_handle(multi_, e.easy);
    }
    entries_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    alive_ = false;
  }

  static bool Alive() { return alive_; }

  bool Attach(detail::Transfer* transfer, CURL* easy) {
    if (easy) {
      // The entry is stored only after libcurl accepts the handle, so a false return leaves
      // nothing in the list.
      const CURLMcode rc = multi_ ? curl_multi_add_handle(multi_, easy) : CURLM_INTERNAL_ERROR;
      if (rc != CURLM_OK) {
        engine::EngineLog::Error(std::string("web requests: cannot start a transfer: ") + curl_multi_strerror(rc));
        return false;
      }
    }
    entries_.push_back(Entry{transfer, easy});
    return true;
  }

  // An unknown transfer is ignored, so a second detach does nothing.
  void Detach(detail::Transfer* transfer) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.transfer == transfer; });
    if (it == entries_.end()) return;
    if (it->easy && multi_) curl_multi_remove_handle(multi_, it->easy);
    entries_.erase(it);
  }

  void Poll() {
    StepLocalTransfers();
    if (!multi_ || !HasNetworkTransfers()) return;
    int running = 0;
    const CURLMcode rc = curl_multi_perform(multi_, &running);
    if (rc != CURLM_OK) {
      engine::EngineLog::Error(std::string("web requests: transfer step failed: ") + curl_multi_strerror(rc));
    }
    CollectFinished();
  }

  std::size_t Count() const { return entries_.size(); }

 private:
  void StepLocalTransfers() {
    // A step may complete and detach its own transfer; collect first.
    std::vector<detail::Transfer*> local;
    for (const Entry& e : entries_) {
      if (!e.easy) local.push_back(e.transfer);
    }
    for (detail::Transfer* t : local) t->Step();
  }

  bool HasNetworkTransfers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.easy != nullptr; });
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Read the message before Finished() removes the handle, which frees it.
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.easy == easy; });
      // Finished() may detach the transfer and erase this entry, so `it` must not be used after
      // the call.
      if (it != entries_.end()) it->transfer->Finished(static_cast<int>(code));
    }
  }

  CURLM* multi_ = nullptr;
  std::vector<Entry> entries_;
  // Static, so it can still be read after the state's destructor has run.
  static inline bool alive_ = true;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

}  // namespace

void HttpService::Poll() { State().Poll(); }

std::size_t HttpService::ActiveCount() { return State().Count(); }

bool HttpService::Attach(detail::Transfer* transfer, CURL* easy) { return State().Attach(transfer, easy); }

void HttpService::Detach(detail::Transfer* transfer) {
  // A request destroyed during process exit may outlive the service.
  if (ServiceState::Alive()) State().Detach(transfer);
}

}  // namespace net
