/*
 * Turns a setting or, in auto mode, the machine's own interface list into a reachability answer;
 * nothing is sent over the network and no result is kept between calls.
 */
#include "platform/net/Reachability.h"

#include <string>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace apex::net {
namespace {

bool anyInterfaceBesidesLoopbackUp() {
    ifaddrs* list = nullptr;
    // A failed listing counts as no interface, so auto mode then answers NotReachable.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may leave ifa_addr null for an interface, so this test must come before
        // sa_family is read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

NetworkReachability Reachability::internetReachability() {
    const std::string mode = Settings::getString("net.reachability", "auto");
    if (mode == "on") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (mode == "off") return NetworkReachability::NotReachable;
    if (mode != "auto")
        logDebug("The setting net.reachability is '" + mode + "'; use auto, on or off. Treating it as auto.");
    // The interface kind is not examined, so a carrier connection is also answered as a local area
    // network.
    return anyInterfaceBesidesLoopbackUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                           : NetworkReachability::NotReachable;
}

}  // namespace apex::net
