/*
 * Gathers facts about a Linux machine from /proc, /sys, uname, sysconf and the list of network
 * interfaces. Small readers do the parsing and turn a failure into an empty text or 0, which most
 * accessors pass on or replace with a fallback. The interface walk is shared by reachability and
 * Addresses, which differ only in what they do at each entry. Apart from the identifier, which is
 * kept after the first call, nothing is cached.
 */
#include "engine/platform/device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "base/digest.h"
#include "base/scope_exit.h"

namespace Engine {

namespace {

// The label includes its colon, as the first word of a line does. "MemTotal: 16384 kB" reads as a
// name, a number and a rest that is thrown away, and gives 16384 * 1024 = 16777216. A line of
// another form ends the search with 0.
int64_t MemoryFigure(std::string_view label) {
  std::ifstream figures("/proc/meminfo");
  std::string name, rest;
  for (int64_t kibibytes = 0; figures >> name >> kibibytes && std::getline(figures, rest);) {
    if (name == label) return kibibytes * 1024;
  }
  return 0;
}

// A file that is absent or unreadable gives an empty text, just as an empty first line does.
std::string FirstLine(const char* path) {
  std::string line;
  std::getline(std::ifstream(path), line);
  return line;
}

/// What tells this machine from others, for as long as the system is installed.
std::string MachineIdentity() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (std::string id = FirstLine(path); !id.empty()) return id;
  }
  // The last resort when neither file has an id; the identifier then depends on the host name.
  return Device::name();
}

utsname SystemName() {
  // Zeroed first, so that the fields are empty texts if uname fails.
  utsname name{};
  uname(&name);
  return name;
}

/// False when the system does not tell.
template <class F>
bool ForEachInterfaceUp(F visit) {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return false;
  // The list is freed on return, also if `visit` throws, so a visitor must copy what it wants to
  // keep.
  ScopeExit release([first] { freeifaddrs(first); });
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    // An interface can be listed without an address, and visitors rely on this test when they read
    // ifa_addr. One with several addresses is visited once for each.
    if (entry->ifa_addr && (entry->ifa_flags & IFF_UP)) visit(*entry);
  }
  return true;
}

// Takes IPv4 and IPv6 only: any other family would be read as IPv4 here and refused by inet_ntop,
// leaving the zeroed buffer as an empty text. The buffer has the IPv6 size, which holds the
// shorter IPv4 form too.
std::string AddressText(const sockaddr& address) {
  const void* bytes = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
  if (address.sa_family == AF_INET6) bytes = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(address.sa_family, bytes, text, sizeof(text));
  return text;
}

}  // namespace

std::string Device::model() {
  const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  // Without a product name this falls back to the hardware type, such as x86_64.
  return product.empty() ? SystemName().machine : product;
}

std::string Device::name() { return SystemName().nodename; }
DeviceType Device::deviceType() { return DeviceType::Desktop; }

const std::string& Device::uniqueIdentifier() {
  // Salted with the program's own words, so that two programs on one machine cannot match their users by it.
  static const auto& id = *new std::string(Digest().Add("Wayfarer device:").Add(MachineIdentity()).Finish());
  return id;
}

std::string Device::processorType() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    const size_t colon = line.find(':');
    // The first processor's line answers for all. The label is padded before its colon, so the
    // value is looked for after the colon, past the blanks.
    if (!line.starts_with("model name") || colon == line.npos) continue;
    const size_t start = line.find_first_not_of(' ', colon + 1);
    return start == line.npos ? std::string() : line.substr(start);
  }
  return {};
}

std::string Device::operatingSystem() {
  const utsname name = SystemName();
  return std::string(name.sysname) + ' ' + name.release;
}

int Device::processorCount() { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); }
int64_t Device::totalMemory() { return MemoryFigure("MemTotal:"); }
int64_t Device::availableMemory() { return MemoryFigure("MemAvailable:"); }
// A shift by 20 divides by 1048576: 17179869184 bytes give 16384.
int Device::systemMemorySize() { return static_cast<int>(totalMemory() >> 20); }

bool Device::supportsAccelerometer() { return false; }
bool Device::supportsGyroscope() { return false; }
bool Device::supportsLocationService() { return false; }
bool Device::supportsVibration() { return false; }

Reachability Device::reachability() {
  bool anyUp = false;
  const bool known = ForEachInterfaceUp([&](const ifaddrs&) { anyUp = true; });
  // When the interfaces cannot be listed, the network is taken to be there rather than reported as
  // missing.
  return anyUp || !known ? Reachability::LocalArea : Reachability::None;
}

// Empty both when no interface matches and when the system does not tell.
std::vector<std::string> Device::Addresses(bool ipv6) {
  std::vector<std::string> addresses;
  ForEachInterfaceUp([&](const ifaddrs& entry) {
    if (!(entry.ifa_flags & IFF_LOOPBACK) && entry.ifa_addr->sa_family == (ipv6 ? AF_INET6 : AF_INET)) {
      addresses.push_back(AddressText(*entry.ifa_addr));
    }
  });
  return addresses;
}

}  // namespace Engine
