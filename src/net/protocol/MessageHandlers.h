#pragma once

#include "framework/kernel/EventManager.h"
#include "net/wire/CmdData.h"

namespace threefold {

class MessageDispatcher;

// The event of a server message, named after its class.
using MessageEvent = EventKey<const MessagePtr&>;

// Gives every server message its handler: keep it as the last of its class, do its own work if it has any, then send
// its event.
void InitMsgHandler(MessageDispatcher& dispatcher);

}  // namespace threefold
