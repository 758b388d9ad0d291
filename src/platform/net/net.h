#pragma once
// The network layer as the game sees it: one text document fetched off the main thread,
// the XML inside it, and whether the device has a connection at all.

#include "platform/net/AddressCheck.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/net/XmlDocument.h"
#include "platform/net/XmlElement.h"
