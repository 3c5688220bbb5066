#pragma once
#include <memory>

namespace hb {

// The one backend of a service (the mixer, the vibration): a stand-in until the app installs
// another at start-up. The service's .cpp registers `Reset` with Statics, so a reset program
// gets the stand-in again.
template <class Service, class StandIn>
class ServiceSlot {
public:
    static Service& Get() {
        std::unique_ptr<Service>& s = Installed();
        if (!s) s = std::make_unique<StandIn>();
        return *s;
    }
    static void Set(std::unique_ptr<Service> service) { Installed() = std::move(service); }
    static void Reset() { Installed().reset(); }

private:
    static std::unique_ptr<Service>& Installed() {
        static std::unique_ptr<Service> installed;
        return installed;
    }
};

}  // namespace hb
