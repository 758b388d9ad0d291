#pragma once
// Whether the device can reach the internet, the way a phone reports it. The setting
// "net.reachability" decides: "on", "off", or "auto" (the default), which counts the
// network as reachable when any interface other than loopback is up with an address.

namespace apex::net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability internetReachability();
};

}  // namespace apex::net
