// The Host check. Addresses are compared as the socket layer parses them, so that 127.0.0.1
// and a name that happens to resolve to it are never taken for each other.
#include "request_guard.h"

#include <arpa/inet.h>

#include <cstdlib>

namespace dovra::edit {
namespace {

// Splits "a.b.c.d:port" or "[v6]:port"; false when the port is missing or not a number.
bool SplitHost(const std::string& host, std::string* address, int* port) {
  std::size_t colon = host.rfind(':');
  if (colon == std::string::npos || colon + 1 >= host.size() || colon + 6 < host.size())
    return false;
  for (std::size_t i = colon + 1; i < host.size(); ++i) {
    if (host[i] < '0' || host[i] > '9') return false;
  }
  *port = std::atoi(host.c_str() + colon + 1);
  *address = host.substr(0, colon);
  if (address->size() >= 2 && address->front() == '[' && address->back() == ']')
    *address = address->substr(1, address->size() - 2);
  else if (address->find(':') != std::string::npos)
    return false;  // a bare IPv6 address is not a Host header
  return true;
}

// The address in binary, 16 bytes (IPv4 mapped), or false when it is not written as numbers.
bool Numeric(const std::string& text, unsigned char out[16]) {
  in_addr v4;
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    static const unsigned char prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    for (int i = 0; i < 12; ++i) out[i] = prefix[i];
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&v4);
    for (int i = 0; i < 4; ++i) out[12 + i] = b[i];
    return true;
  }
  return inet_pton(AF_INET6, text.c_str(), out) == 1;
}

bool AnyAddress(const unsigned char a[16]) {
  static const unsigned char v4any[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  bool v6any = true, same4 = true;
  for (int i = 0; i < 16; ++i) {
    v6any = v6any && a[i] == 0;
    same4 = same4 && a[i] == v4any[i];
  }
  return v6any || same4;
}

}  // namespace

bool HostServed(const std::string& host, const Served& served) {
  std::string address;
  int port = 0;
  if (!SplitHost(host, &address, &port) || port != served.port) return false;
  unsigned char asked[16], listened[16];
  if (!Numeric(address, asked) || !Numeric(served.address, listened)) return false;
  if (AnyAddress(listened)) return true;
  for (int i = 0; i < 16; ++i) {
    if (asked[i] != listened[i]) return false;
  }
  return true;
}

std::string HostAndPort(const std::string& address, int port) {
  bool v6 = address.find(':') != std::string::npos;
  return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

}  // namespace dovra::edit
