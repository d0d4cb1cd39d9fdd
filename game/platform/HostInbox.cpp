/*
 * A mutex-guarded queue between host threads and the main loop: both post methods append to one
 * list, which keeps results and notices in their common order, and Take empties it.
 */
#include "platform/HostInbox.h"

#include <mutex>

namespace {

struct HostInboxQueue {
  std::mutex mutex;
  std::vector<HostMessage> messages;
};

HostInboxQueue& hostInboxQueue() {
  // Never destroyed: a host thread may still post while the process exits.
  static auto* queue = new HostInboxQueue;
  return *queue;
}

void PostHostMessage(HostMessage::Kind kind, std::string text) {
  auto& q = hostInboxQueue();
  std::lock_guard lock(q.mutex);
  q.messages.push_back({kind, std::move(text)});
}

}  // namespace

void HostInbox::PostResult(std::string json) { PostHostMessage(HostMessage::Kind::Result, std::move(json)); }

void HostInbox::PostNotice(std::string name) { PostHostMessage(HostMessage::Kind::Notice, std::move(name)); }

std::vector<HostMessage> HostInbox::Take() {
  auto& q = hostInboxQueue();
  std::vector<HostMessage> out;
  std::lock_guard lock(q.mutex);
  // Swapping keeps the lock short, and messages posted while these are handled wait for the next
  // Take.
  out.swap(q.messages);
  return out;
}
