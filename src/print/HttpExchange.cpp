/*
 * Follows both directions of a connection with one incremental parser: FromClient and FromServer
 * feed Read, which cuts pieces of whatever size into lines and body bytes. RequestLine and
 * AnswerLine turn a finished head into the state that frames its body; RequestEnded and
 * AnswerEnded close the message. The two sides meet in m_requests: the client side appends at the
 * back, the server side answers the first unanswered entry, and an entry leaves the front once
 * both sent and answered. Bytes must therefore be fed in the order they travelled, a request
 * before its answer.
 */
#include "print/HttpExchange.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// A line longer than this is no HTTP.
constexpr std::size_t kLongestLine = 65536;
// The most of an IPP request's body read for its operation attributes (a print system's
// requests hold a few hundred bytes of them, before the document).
constexpr std::size_t kMostIpp = 65536;

// IPP's tags (RFC 8010): those below 0x10 begin a group of attributes or end them.
constexpr unsigned char kEndOfAttributes = 0x03;
constexpr unsigned char kOperationGroup = 0x01;
constexpr unsigned char kFirstValueTag = 0x10;
constexpr unsigned char kIntegerTag = 0x21;
constexpr unsigned char kUriTag = 0x45;

// The two operations whose requests count in m_nDocuments and in the document queries.
constexpr int kPrintJob = 0x0002;
constexpr int kSendDocument = 0x0006;

// The lambda takes an unsigned char because tolower is undefined for the negative values that
// bytes from 0x80 up may have as char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t from = text.find_first_not_of(" \t");
  // Without this return, a text of blanks alone would make substr start past the end and throw.
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

// Big-endian: the bytes 01 02 give 258. The caller checks beforehand that the bytes are there; up
// to four fit the result.
unsigned Big(const std::string& bytes, std::size_t at, std::size_t n) {
  unsigned value = 0;
  for (std::size_t i = 0; i < n; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The `%XX` escapes of a URI's path decoded.
std::string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto hex = [&](std::size_t at) {
      return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]));
    };
    // Only a whole escape is decoded: "a%20b" gives "a b", while "50%" stays as it is.
    if (text[i] == '%' && hex(i + 1) && hex(i + 2)) {
      plain += static_cast<char>(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The part of `uri`'s path after `folder` ("/printers/"), up to the next "/", "?" or "#".
std::string PathPartAfter(const std::string& uri, const char* folder) {
  const std::size_t at = uri.find(folder);
  if (at == std::string::npos) return {};
  const std::size_t from = at + std::strlen(folder);
  // Cut first and decoded after, so that an escaped slash (%2F) stays part of the name:
  // "/printers/Lab%20A?x" gives "Lab A". Where no delimiter follows, the count is huge and substr
  // stops at the end.
  return Unescaped(uri.substr(from, uri.find_first_of("/?#", from) - from));
}

// Reads the IPP message's head in `bytes` as far as it has come: its operation (or status) and
// the job its operation attributes name. True once its attributes ended.
bool ReadIpp(const std::string& bytes, int& nOperation, HttpExchange::Job& job) {
  // The first 8 bytes are the version (2), the operation (2) and the request's number (4). Each
  // call starts again from the first byte of the grown buffer, so false means "not yet", and the
  // operation and job may be set already.
  if (bytes.size() < 8) return false;
  nOperation = static_cast<int>(Big(bytes, 2, 2));
  unsigned char group = 0;
  for (std::size_t at = 8; at < bytes.size();) {
    const auto tag = static_cast<unsigned char>(bytes[at++]);
    if (tag == kEndOfAttributes) return true;
    if (tag < kFirstValueTag) {
      group = tag;
      continue;
    }
    // An attribute is its tag, a two-byte name length, the name, a two-byte value length and the
    // value. Each length is checked against what has come before it is used, so an attribute cut
    // between two reads is taken whole by a later call.
    if (at + 2 > bytes.size()) return false;
    const std::size_t nName = Big(bytes, at, 2);
    if (at + 2 + nName + 2 > bytes.size()) return false;
    const std::string name = bytes.substr(at + 2, nName);
    at += 2 + nName;
    const std::size_t nValue = Big(bytes, at, 2);
    if (at + 2 + nValue > bytes.size()) return false;
    const std::string value = bytes.substr(at + 2, nValue);
    at += 2 + nValue;
    if (group != kOperationGroup) continue;
    if (tag == kIntegerTag && nValue == 4 && name == "job-id") {
      job.nJob = static_cast<int>(Big(value, 0, 4));
    } else if (tag == kUriTag && name == "printer-uri") {
      job.queue = PathPartAfter(value, "/printers/");
      if (job.queue.empty()) job.queue = PathPartAfter(value, "/classes/");
    } else if (tag == kUriTag && name == "job-uri") {
      job.nJob = std::atoi(PathPartAfter(value, "/jobs/").c_str());
    }
  }
  return false;
}

}  // namespace

HttpExchange::HttpExchange() = default;
HttpExchange::~HttpExchange() = default;
// A copy holds the whole reading state by value and shares nothing with its original;
// BeforeDocumentEnds relies on this to try bytes out.
HttpExchange::HttpExchange(const HttpExchange&) = default;
HttpExchange& HttpExchange::operator=(const HttpExchange&) = default;

// Each pass takes one piece off `bytes`: body data, or a line up to its line feed. The callbacks
// change side.state, so what is left after a message's end is read at once as the next message. An
// unfinished line waits in side.line for the next call.
template <class Line, class Body, class Ended>
void HttpExchange::Read(Side& side, std::string_view bytes, Line line, Body body, Ended ended) {
  while (!bytes.empty() && !m_bHandedOver) {
    switch (side.state) {
      case State::UntilClose: body(bytes); return;
      case State::Length:
      case State::ChunkData: {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), side.left));
        body(bytes.substr(0, n));
        bytes.remove_prefix(n);
        side.left -= n;
        if (side.left > 0) break;
        if (side.state == State::Length)
          ended();
        else
          side.state = State::ChunkDataEnd;
        break;
      }
      default: {
        const std::size_t end = bytes.find('\n');
        const std::size_t n = end == std::string_view::npos ? bytes.size() : end + 1;
        side.line.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (end == std::string_view::npos) {
          if (side.line.size() > kLongestLine) side.state = State::UntilClose;  // no HTTP
          break;
        }
        // Taken out before the callbacks run, since a first line resets the whole Side. The clear
        // matters too: RequestSent reads an empty line as "between requests".
        std::string whole = std::move(side.line);
        side.line.clear();
        while (!whole.empty() && (whole.back() == '\n' || whole.back() == '\r')) whole.pop_back();
        // The framing of a body in chunks, the same on both sides.
        if (side.state == State::ChunkSize) {
          // "1A;x=y" gives 26, as the conversion stops at the semicolon.
          side.left = std::strtoull(whole.c_str(), nullptr, 16);  // up to any extension
          side.state = side.left > 0 ? State::ChunkData : State::Trailer;
        } else if (side.state == State::ChunkDataEnd) {
          side.state = State::ChunkSize;
        } else if (side.state == State::Trailer) {
          if (whole.empty()) ended();
        } else {
          line(std::move(whole));
        }
      }
    }
  }
}

namespace {

// Takes a field of a message's head into `side`'s framing.
template <class Side>
void TakeField(Side& side, const std::string& line) {
  // Side is a template parameter because the struct is private to HttpExchange and cannot be named
  // here.
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  const std::string name = Lower(Trimmed(line.substr(0, colon)));
  const std::string value = Lower(Trimmed(line.substr(colon + 1)));
  if (name == "content-length")
    side.nLength = static_cast<std::int64_t>(std::strtoull(value.c_str(), nullptr, 10));
  else if (name == "transfer-encoding")
    side.bChunked = value.find("chunked") != std::string::npos;
  else if (name == "content-type")
    side.bIpp = value.rfind("application/ipp", 0) == 0;
  else if (name == "expect")
    side.bExpectContinue = value == "100-continue";
}

}  // namespace

void HttpExchange::FromClient(std::string_view bytes) {
  Read(
      m_client, bytes, [this](std::string line) { RequestLine(std::move(line)); },
      [this](std::string_view body) {
        if (m_requests.empty()) return;  // no HTTP
        Request& r = m_requests.back();
        if (!r.bIpp || r.bIppRead) return;
        // Appends no more than still fits under kMostIpp. At that limit the attributes count as
        // read even if their end has not come, and the buffer is freed.
        r.ipp.append(body.substr(0, kMostIpp - std::min(kMostIpp, r.ipp.size())));
        r.bIppRead = ReadIpp(r.ipp, r.nOperation, r.job) || r.ipp.size() >= kMostIpp;
        if (r.bIppRead) r.ipp = std::string();
        m_nOperation = r.nOperation;
      },
      [this] { RequestEnded(); });
}

void HttpExchange::RequestLine(std::string line) {
  Side& side = m_client;
  if (side.state == State::Line) {
    if (line.empty()) return;  // an empty line before a request is allowed
    // Forgets the previous message's fields; otherwise its length or chunks would frame this one.
    side = Side{};
    side.state = State::Fields;
    m_nOperation = -1;
    Request& r = m_requests.emplace_back();
    r.bHead = line.rfind("HEAD ", 0) == 0;
    return;
  }
  if (!line.empty()) return TakeField(side, line);
  // The entry its first line added is still there, even if already answered: entries are removed
  // only once bSent is set.
  Request& r = m_requests.back();
  r.bHeadSent = true;
  r.bExpectContinue = side.bExpectContinue;
  r.bIpp = side.bIpp;
  // A request names its body's length or its chunks; one that names neither has none.
  if (side.bChunked) {
    // Tested before the length, so chunks win where a head names both.
    side.state = State::ChunkSize;
  } else if (side.nLength > 0) {
    side.left = static_cast<std::uint64_t>(side.nLength);
    side.state = State::Length;
  } else {
    RequestEnded();
  }
}

void HttpExchange::RequestEnded() {
  m_client.state = State::Line;
  Request& r = m_requests.back();
  r.bSent = true;
  // Set even where the attributes never ended, so a request that DocumentUnanswered reports is one
  // that DocumentBegun reports too.
  r.bIppRead = true;
  if (r.nOperation == kPrintJob || r.nOperation == kSendDocument) ++m_nDocuments;
  r.ipp = std::string();
  // Either side may finish last, so AnswerEnded does the same removal. `r` may dangle after this.
  while (!m_requests.empty() && m_requests.front().bSent && m_requests.front().bAnswered)
    m_requests.pop_front();
}

void HttpExchange::FromServer(std::string_view bytes) {
  Read(
      m_server, bytes, [this](std::string line) { AnswerLine(std::move(line)); },
      [](std::string_view) {}, [this] { AnswerEnded(); });
}

HttpExchange::Request* HttpExchange::Answered() {
  // An entry answered early stays queued until its body is sent, so the front may be answered
  // already and has to be passed over.
  for (Request& r : m_requests)
    if (!r.bAnswered) return &r;
  return nullptr;
}

void HttpExchange::AnswerLine(std::string line) {
  Side& side = m_server;
  if (side.state == State::Line) {
    if (line.empty()) return;
    side = Side{};
    side.state = line.rfind("HTTP/", 0) == 0 ? State::Fields : State::UntilClose;
    side.start = std::move(line);
    return;
  }
  if (!line.empty()) return TakeField(side, line);
  const std::size_t blank = side.start.find(' ');
  // "HTTP/1.1 204 No Content" gives 204; a line without a blank gives 0, which is treated as a
  // final answer.
  const int nStatus = blank == std::string::npos ? 0 : std::atoi(side.start.c_str() + blank + 1);
  Request* pRequest = Answered();
  if (nStatus == 101) {  // the connection speaks another protocol from here on
    if (pRequest != nullptr) pRequest->bAnswered = true;
    // Stops Read on both sides, within the current bytes too.
    m_bHandedOver = true;
    return;
  }
  if (nStatus >= 100 && nStatus < 200) {  // an interim answer: the final one follows
    if (pRequest != nullptr) pRequest->bGoAhead = true;
    // The next status line belongs to the same request, which stays unanswered.
    side.state = State::Line;
    return;
  }
  // Comes before the framing fields, since such an answer may name a length without sending a
  // body; waiting for it would swallow the next answer.
  if (nStatus == 204 || nStatus == 304 || (pRequest != nullptr && pRequest->bHead)) {
    AnswerEnded();
  } else if (side.bChunked) {
    side.state = State::ChunkSize;
  } else if (side.nLength > 0) {
    side.left = static_cast<std::uint64_t>(side.nLength);
    side.state = State::Length;
  } else if (side.nLength == 0) {
    // A length of 0 was named by the head; -1 means none was, and the body runs to the
    // connection's end.
    AnswerEnded();
  } else {
    side.state = State::UntilClose;
  }
}

void HttpExchange::AnswerEnded() {
  m_server.state = State::Line;
  if (Request* pRequest = Answered()) pRequest->bAnswered = true;
  while (!m_requests.empty() && m_requests.front().bSent && m_requests.front().bAnswered)
    m_requests.pop_front();
}

void HttpExchange::ServerEnded() {
  if (m_server.state == State::UntilClose) AnswerEnded();
  m_bServerEnded = true;
}

bool HttpExchange::AnswerAwaited() const {
  if (m_bHandedOver || m_bServerEnded) return false;
  if (m_server.state != State::Line) return true;  // an answer begun
  // The first unanswered request decides alone, because those after it can be answered only later.
  for (const Request& r : m_requests)
    if (!r.bAnswered) return r.bSent || (r.bHeadSent && r.bExpectContinue && !r.bGoAhead);
  return false;
}

bool HttpExchange::RequestSent() const {
  return m_bHandedOver || (m_client.state == State::Line && m_client.line.empty());
}

bool HttpExchange::RequestUnanswered() const {
  if (m_bHandedOver) return false;
  // A request's first line begun (a blank line between requests is none).
  if (m_client.state == State::Line && !m_client.line.empty() && m_client.line != "\r") return true;
  for (const Request& r : m_requests)
    if (!r.bAnswered) return true;
  return false;
}

int HttpExchange::RequestOperation() const { return m_nOperation; }

std::optional<HttpExchange::Job> HttpExchange::DocumentUnanswered() const {
  for (const Request& r : m_requests)
    if (r.bSent && !r.bAnswered && (r.nOperation == kPrintJob || r.nOperation == kSendDocument))
      return r.job;
  return std::nullopt;
}

std::optional<HttpExchange::Job> HttpExchange::DocumentBegun() const {
  for (const Request& r : m_requests)
    if (r.bIppRead && !r.bAnswered && (r.nOperation == kPrintJob || r.nOperation == kSendDocument))
      return r.job;
  return std::nullopt;
}

std::size_t HttpExchange::BeforeDocumentEnds(std::string_view bytes) const {
  // Whether the first `n` bytes end a document's request: fed to a copy, they add one.
  const auto ends = [this, bytes](std::size_t n) {
    HttpExchange after(*this);
    after.FromClient(bytes.substr(0, n));
    return after.m_nDocuments > m_nDocuments;
  };
  // Most calls need just this one trial; the search below runs only when a document does end here.
  if (!ends(bytes.size())) return bytes.size();
  // The fewest that end one, found by halves: none do, all do.
  std::size_t nNone = 0, nAll = bytes.size();
  // Halving works because m_nDocuments never falls as more bytes are read. With 10 bytes and the
  // end at the 7th, the trials 5, 7 and 6 leave nNone = 6 and nAll = 7, and 6 is returned.
  while (nAll - nNone > 1) {
    const std::size_t n = nNone + (nAll - nNone) / 2;
    (ends(n) ? nAll : nNone) = n;
  }
  return nAll - 1;
}
