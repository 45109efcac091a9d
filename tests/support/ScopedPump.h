// Installs a message pump (document/MessagePump.h) for the lifetime of the object, the one
// before coming back when it goes.
#pragma once

#include <utility>

#include "document/MessagePump.h"

class ScopedPump {
 public:
  explicit ScopedPump(MessagePumpHook hook) : m_previous(SetMessagePumpHook(std::move(hook))) {}
  ~ScopedPump() { SetMessagePumpHook(std::move(m_previous)); }
  ScopedPump(const ScopedPump&) = delete;
  ScopedPump& operator=(const ScopedPump&) = delete;

 private:
  MessagePumpHook m_previous;
};
