// The replaceable nested message pump.
#include "document/MessagePump.h"

#include <utility>

namespace {
MessagePumpHook& Hook() {
  static MessagePumpHook hook;
  return hook;
}
}  // namespace

// Hands back the previous hook, so a caller can restore it later.
MessagePumpHook SetMessagePumpHook(MessagePumpHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

BOOL RunMessagePump() {
  const MessagePumpHook& hook = Hook();
  // Without a hook it returns TRUE at once and pumps nothing.
  return hook ? hook() : TRUE;
}
