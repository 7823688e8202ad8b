// Routes. The guard runs before any route and before a body is read, so a request without
// the token never reaches the editor and never uploads a byte into memory.
#include "server.h"

#include <chrono>
#include <memory>
#include <thread>

#include "token.h"
#include "web_assets.h"

namespace dovra::edit {
namespace {

const char kTokenHeader[] = "X-Dovra-Token";
// An upload over the limit is read on to this much and dropped, so that the browser gets the
// answer instead of a broken connection; past it the connection is cut.
constexpr std::size_t kDrainLimit = 2 * kUploadLimit;

void Send(httplib::Response& response, const Reply& reply) {
  response.status = reply.status;
  response.set_header("Cache-Control",
                      reply.lasting ? "private, max-age=31536000, immutable" : "no-store");
  response.set_content(reply.body, reply.type.c_str());
}

int PageNumber(const httplib::Request& request) {
  const std::string& text = request.matches[1];
  return text.size() > 2 ? -1 : std::stoi(text);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

PageHtmlParts PageHtml(const std::string& token, const std::string& nonce) {
  const WebAsset* page = FindWebAsset("index.html");
  std::string html(reinterpret_cast<const char*>(page->bytes), page->size);
  // Modules import each other by plain relative names; the import map gives each the token.
  // Every module is asked for at once, rather than each only when the one importing it came.
  std::string map = "{\"imports\": {", preloads;
  bool first = true;
  for (const WebAsset* a = kWebAssets; a->name != nullptr; ++a) {
    std::string name = a->name;
    if (name.size() < 3 || name.compare(name.size() - 3, 3, ".js") != 0) continue;
    std::string address = "/web/" + name + "?token=" + token;
    map += std::string(first ? "" : ", ") + "\"/web/" + name + "\": \"" + address + "\"";
    preloads += "<link rel=\"modulepreload\" href=\"" + address + "\">\n";
    first = false;
  }
  map += "}}";
  html = Replaced(html, "{{IMPORTMAP}}", map);
  html = Replaced(html, "{{PRELOADS}}", preloads);
  html = Replaced(html, "{{NONCE}}", nonce);
  html = Replaced(html, "{{TOKEN}}", token);
  const std::string mark = "{{STATE}}";
  std::size_t at = html.find(mark);
  if (at == std::string::npos) return {html, ""};
  return {html.substr(0, at), html.substr(at + mark.size())};
}

std::string ScriptSafeJson(const std::string& json) {
  // JSON has "<" nowhere but inside strings, where \u003c stands for it.
  return Replaced(json, "<", "\\u003c");
}

EditorServer::EditorServer(Editor* editor, std::string token)
    : editor_(editor), token_(std::move(token)) {
  Routes();
}

bool EditorServer::Allowed(const httplib::Request& request) const {
  if (!HostServed(request.get_header_value("Host"), served_)) return false;
  if (request.has_header(kTokenHeader))
    return SameToken(request.get_header_value(kTokenHeader), token_);
  return SameToken(request.get_param_value("token"), token_);
}

void EditorServer::Page(httplib::Response& response) const {
  std::string nonce = NewToken().substr(0, 32);
  response.set_header("Cache-Control", "no-store");
  response.set_header("Content-Security-Policy",
                      "default-src 'none'; script-src 'self' 'nonce-" + nonce +
                          "'; style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
                          "base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
  // Sent in two parts: all but the state at once, so that the browser fetches the style and
  // the modules while the show is read and checked, then the state the modules start from,
  // so that the page asks for nothing before drawing it.
  auto html = std::make_shared<const PageHtmlParts>(PageHtml(token_, nonce));
  response.set_chunked_content_provider(
      "text/html; charset=utf-8", [this, html](std::size_t, httplib::DataSink& sink) {
        if (!sink.write(html->head.data(), html->head.size())) return false;
        std::string state = "null";
        // A state that can't be made (a name that isn't UTF-8) is left to the page to ask
        // for, and to be told why, as when it is asked for again.
        try {
          Reply reply = editor_->State();
          if (reply.status == 200) state = ScriptSafeJson(reply.body);
        } catch (const std::exception&) {
        }
        if (!sink.write(state.data(), state.size())) return false;
        if (!sink.write(html->tail.data(), html->tail.size())) return false;
        sink.done();
        return true;
      });
}

void EditorServer::Import(const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& reader) {
  std::string body;
  std::size_t received = 0;
  bool complete = reader([&](const char* data, std::size_t length) {
    received += length;
    if (received <= kUploadLimit) body.append(data, length);
    return received <= kDrainLimit;
  });
  // A declared length over the limit is refused by the library before any byte is read.
  if (received > kUploadLimit || response.status == 413) {
    response.set_header("Connection", "close");
    Send(response, Reply{413, "application/json",
                         "{\"error\": \"the picture is larger than 64 MB\"}", false});
    return;
  }
  if (!complete) {
    Send(response, Reply{400, "application/json", "{\"error\": \"the upload broke off\"}", false});
    return;
  }
  Send(response, editor_->Import(request.get_param_value("name"), body,
                                 request.get_param_value("page")));
}

void EditorServer::Routes() {
  using httplib::Request;
  using httplib::Response;
  server_.set_payload_max_length(kUploadLimit);
  // The library's default shares the port (SO_REUSEPORT), so a second editor on the same
  // --port would be let in beside the first and get half of its requests. Reusing the address
  // alone lets an editor start again at once on the port it had, and no other at the same time.
  server_.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server_.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                               {"Referrer-Policy", "no-referrer"},
                               {"X-Frame-Options", "DENY"}});
  server_.set_pre_routing_handler([this](const Request& request, Response& response) {
    // Nothing is compressed: the library would use brotli at its slowest quality, which takes
    // half a second for a large show's state and saves nothing over this machine's loopback.
    // The request is the library's own, not const, and is read again only when answering.
    const_cast<Request&>(request).headers.erase("Accept-Encoding");
    if (Allowed(request)) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 403;
    response.set_header("Connection", "close");
    response.set_content("Forbidden: this editor answers only its own page\n", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  server_.Get("/", [this](const Request&, Response& response) { Page(response); });
  server_.Get(R"(/web/([a-z_]+\.(js|css)))", [](const Request& request, Response& response) {
    const WebAsset* asset = FindWebAsset(request.matches[1]);
    if (asset == nullptr) {
      response.status = 404;
      return;
    }
    response.set_header("Cache-Control", "no-store");
    response.set_content(reinterpret_cast<const char*>(asset->bytes), asset->size, asset->type);
  });
  auto call = [this](Reply (Editor::*method)(const std::string&)) {
    return [this, method](const Request& request, Response& response) {
      Send(response, (editor_->*method)(request.body));
    };
  };
  auto plain = [this](Reply (Editor::*method)()) {
    return [this, method](const Request&, Response& response) { Send(response, (editor_->*method)()); };
  };
  auto numbered = [this](Reply (Editor::*method)(int)) {
    return [this, method](const Request& request, Response& response) {
      Send(response, (editor_->*method)(PageNumber(request)));
    };
  };
  server_.Get("/api/show", plain(&Editor::State));
  server_.Post("/api/edit", call(&Editor::Edit));
  server_.Post("/api/undo", plain(&Editor::Undo));
  server_.Post("/api/redo", plain(&Editor::Redo));
  server_.Post("/api/save", call(&Editor::Save));
  server_.Post("/api/reload", plain(&Editor::Reload));
  server_.Post("/api/try", call(&Editor::Try));
  server_.Get("/api/try.png", plain(&Editor::TryScreen));
  server_.Get(R"(/api/page/(\d+)\.png)", numbered(&Editor::PagePicture));
  server_.Get(R"(/api/thumb/(\d+)\.png)", numbered(&Editor::Thumbnail));
  server_.Get("/api/map.svg", plain(&Editor::Map));
  server_.Post("/api/import", [this](const Request& request, Response& response,
                                     const httplib::ContentReader& reader) {
    Import(request, response, reader);
  });
}

bool EditorServer::Bind(const std::string& address, int port, std::string* error) {
  served_.address = address;
  if (port == 0) {
    served_.port = server_.bind_to_any_port(address);
  } else if (server_.bind_to_port(address, port)) {
    served_.port = port;
  } else {
    served_.port = -1;
  }
  if (served_.port <= 0) {
    *error = "can't listen on " + HostAndPort(address, port);
    return false;
  }
  return true;
}

// The library's stop does nothing before its loop has started, so a Stop that comes early
// would be lost: Run and Stop each announce themselves first and look for the other after,
// and Stop repeats itself until the loop it raced has ended.
bool EditorServer::Run() {
  entered_ = true;
  bool served = stopping_ ? true : server_.listen_after_bind();
  ended_ = true;
  return served;
}

void EditorServer::Stop() {
  stopping_ = true;
  server_.stop();
  while (entered_ && !ended_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
  }
}

std::string EditorServer::Url() const {
  return "http://" + HostAndPort(served_.address, served_.port) + "/?token=" + token_;
}

}  // namespace dovra::edit
