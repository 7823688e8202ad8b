// Who may talk to the editor: a request must name the address it was sent to in its Host
// header (so a web page whose own name was made to point at this machine is refused) and
// carry the token, in the X-Dovra-Token header or the query.
#pragma once

#include <string>

namespace dovra::edit {

struct Served {
  std::string address;  // as listened on: 127.0.0.1, ::1, 0.0.0.0, ...
  int port = 0;
};

// Whether `host` (a Host header) is the address and port served. Listening on every address
// (0.0.0.0 or ::), any address written as numbers is taken, never a name.
bool HostServed(const std::string& host, const Served& served);

// The address and port as a URL writes them: 127.0.0.1:8080, [::1]:8080.
std::string HostAndPort(const std::string& address, int port);

}  // namespace dovra::edit
