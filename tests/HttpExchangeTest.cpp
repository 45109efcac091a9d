// The rule of where requests and answers end on one HTTP connection (print/HttpExchange.h),
// which the print server's relay judges a server by: one table of exchanges, each read from
// both sides, whole and one byte at a time, and what the rule then says: whether an answer is
// awaited, whether the request being sent is all sent, whether a request is unanswered, and which
// document to print went to the server unanswered.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "print/HttpExchange.h"

// (The file's names stand in a namespace of its own: test files compile several to a unit.)
namespace http_exchange_test {
namespace {

// An IPP message (RFC 8010) of version 2.0 with the operation `nOperation` and request id 1:
// `attributes` (already encoded) in its operation group, then the end of its attributes.
std::string Short(std::size_t n) {
  return std::string{static_cast<char>(n >> 8), static_cast<char>(n)};
}
std::string Ipp(int nOperation, const std::string& attributes) {
  return std::string("\x02\x00", 2) + Short(nOperation) + std::string("\0\0\0\x01\x01", 5) +
         attributes + '\x03';
}
// An attribute of the value tag `tag`, `name` and `value`.
std::string Attribute(char tag, const std::string& name, const std::string& value) {
  return tag + Short(name.size()) + name + Short(value.size()) + value;
}
std::string Uri(const std::string& name, const std::string& uri) {
  return Attribute('\x45', name, uri);
}
std::string Integer(const std::string& name, int n) {
  return Attribute('\x21', name,
                   std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                               static_cast<char>(n >> 8), static_cast<char>(n)});
}
const std::string kCharset = Attribute('\x47', "attributes-charset", "utf-8") +
                             Attribute('\x48', "attributes-natural-language", "en");

constexpr int kPrintJob = 0x0002, kCreateJob = 0x0005, kSendDocument = 0x0006;

// Send-Document of job 12 on the queue A4, as the print system sends it after Create-Job.
const std::string kSendDocumentIpp =
    Ipp(kSendDocument, kCharset + Uri("printer-uri", "ipp://localhost/printers/A4") +
                           Integer("job-id", 12) + Attribute('\x22', "last-document", "\x01"));
const std::string kDocument = "%PDF-1.4 a document to print";

// `body` in chunks of `n` bytes, each size line with an extension, and a trailer after the last.
std::string InChunks(const std::string& body, std::size_t n) {
  std::string chunks;
  for (std::size_t at = 0; at < body.size(); at += n) {
    const std::string part = body.substr(at, n);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", part.size());
    chunks += std::string(size) + ";piece=" + std::to_string(at / n) + "\r\n" + part + "\r\n";
  }
  return chunks + "0;last\r\nX-Checked: yes\r\n\r\n";
}

const std::string kIppPost =
    "POST /printers/A4 HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/ipp\r\n";
// The document's sending in chunks, the IPP attributes cut across the first two.
const std::string kSendDocumentRequest =
    kIppPost + "Transfer-Encoding: chunked\r\n\r\n" + InChunks(kSendDocumentIpp + kDocument, 20);
// The same, its last chunk not yet sent.
const std::string kSendDocumentBegun =
    kSendDocumentRequest.substr(0, kSendDocumentRequest.find("0;last"));

std::string ByLength(const std::string& head, const std::string& body) {
  return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kGet = "GET /printers/A4.ppd HTTP/1.1\r\nHost: localhost\r\n\r\n";
const std::string kHead = "HEAD /printers/A4.ppd HTTP/1.1\r\nHost: localhost\r\n\r\n";
const std::string kOk = ByLength("HTTP/1.1 200 OK\r\n", "hello");
const std::string kIppOk =
    ByLength("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n", Ipp(0, kCharset));
const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
const std::string kPost = "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\n";
const std::string kPostAsking =
    "POST / HTTP/1.1\r\nContent-Length: 10\r\nExpect: 100-continue\r\n\r\n";

struct Step {
  enum Side { Client, Server, ServerEnds } side;
  std::string bytes;
};
Step C(std::string bytes) { return {Step::Client, std::move(bytes)}; }
Step S(std::string bytes) { return {Step::Server, std::move(bytes)}; }
const Step kServerEnds{Step::ServerEnds, {}};

using Job = HttpExchange::Job;

// An exchange fed `steps`, each whole or one byte at a time.
HttpExchange Fed(const std::vector<Step>& steps, bool bByByte) {
  HttpExchange exchange;
  for (const Step& step : steps) {
    if (step.side == Step::ServerEnds) exchange.ServerEnded();
    for (std::size_t at = 0; at < step.bytes.size(); at += bByByte ? 1 : step.bytes.size()) {
      const std::string_view bytes =
          std::string_view(step.bytes).substr(at, bByByte ? 1 : std::string::npos);
      if (step.side == Step::Client)
        exchange.FromClient(bytes);
      else
        exchange.FromServer(bytes);
    }
  }
  return exchange;
}

struct Case {
  const char* label;
  std::vector<Step> steps;
  bool bAwaited;
  bool bSent;
  std::optional<Job> document = std::nullopt;
  int nOperation = -1;
};

TEST(HttpExchange, SaysWhereEachExchangeEnds) {
  const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string kPrintJobIpp =
      Ipp(kPrintJob, kCharset + Uri("printer-uri", "ipp://localhost/printers/Caf%C3%A9?x=1"));
  const std::string kByJobUri =
      Ipp(kSendDocument, kCharset + Uri("job-uri", "ipp://localhost/jobs/7"));
  const std::string kCreateJobIpp =
      Ipp(kCreateJob, kCharset + Uri("printer-uri", "ipp://localhost/printers/A4"));
  const std::string k413 = "HTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n";
  const std::string k101 = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n\x01\x02";
  const std::string kTillEnd = "HTTP/1.0 200 OK\r\n\r\nhello";
  const std::string kHeadOk = "HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n";
  const std::string k204 = "HTTP/1.1 204 No Content\r\n\r\n";
  const std::string k304 = "HTTP/1.1 304 Not Modified\r\nContent-Length: 99\r\n\r\n";
  const std::string kText = "POST / HTTP/1.1\r\nContent-Type: text/plain\r\n";
  // clang-format off
  const Case cases[] = {
      // label,
      //  steps,                                            awaited, sent, document, operation
      // A request and its answer.
      {"a request without a body, no answer yet",
       {C(kGet)},                                           true,  true},
      {"the request's head not all sent",
       {C(kGet.substr(0, 20))},                             false, false},
      {"an answer by its length",
       {C(kGet), S(kOk)},                                   false, true},
      {"an answer stopped in its head",
       {C(kGet), S("HTTP/1.1 200 OK\r\nContent-Le")},       true,  true},
      {"an answer stopped in its body",
       {C(kGet), S(kOk.substr(0, kOk.size() - 2))},         true,  true},
      {"an answer in chunks, extensions and a trailer",
       {C(kGet), S(kChunked + InChunks("hello", 2))},       false, true},
      {"an answer stopped between its chunks",
       {C(kGet), S(kChunked + "2;x=y\r\nhe\r\n")},         true,  true},
      {"an answer stopped in its trailer",
       {C(kGet), S(kChunked + "0\r\nX-Checked: yes\r\n")},  true,  true},
      {"an answer to HEAD, its length named and no body",
       {C(kHead), S(kHeadOk)},                              false, true},
      {"204 and 304, no body",
       {C(kGet + kGet), S(k204), S(k304)},                  false, true},
      {"an answer up to the connection's end",
       {C(kGet), S(kTillEnd)},                              true,  true},
      {"... which the server's end ends",
       {C(kGet), S(kTillEnd), kServerEnds},                 false, true},
      {"the server's end with a request unanswered",
       {C(kGet), kServerEnds},                              false, true},
      {"two requests in a row, the first answered",
       {C(kGet + kGet), S(kOk)},                            true,  true},
      {"... and the second",
       {C(kGet + kGet), S(kOk + kOk)},                      false, true},
      {"blank lines between requests",
       {C(kGet + "\r\n" + kGet), S(kOk + kOk)},             false, true},
      {"the connection handed to another protocol (101)",
       {C(kGet), S(k101), C(kGet)},                         false, true},
      // Interim answers and a request's body.
      {"a body all sent, an interim answer only",
       {C(kPost + "0123456789"), S(kContinue)},             true,  true},
      {"... then the final one",
       {C(kPost + "0123456789"), S(kContinue + kOk)},       false, true},
      {"a body half sent",
       {C(kPost + "01234")},                                false, false},
      {"the server's go-ahead asked",
       {C(kPostAsking)},                                    true,  false},
      {"... and given, the body not yet sent",
       {C(kPostAsking), S(kContinue)},                      false, false},
      {"... then sent",
       {C(kPostAsking), S(kContinue), C("0123456789")},     true,  true},
      {"a body in chunks, extensions and a trailer",
       {C(kSendDocumentRequest)},                           true,  true,  Job{12, "A4"},
                                                                          kSendDocument},
      {"a body in chunks, its last not yet sent",
       {C(kSendDocumentBegun)},                             false, false, std::nullopt,
                                                                          kSendDocument},
      {"a final answer before the body is all sent",
       {C(kPost + "01234"), S(k413)},                       false, false},
      {"... and the rest of the body after it",
       {C(kPost + "01234"), S(k413), C("56789")},           false, true},
      {"... and a request after it",
       {C(kPost + "01234"), S(k413), C("56789" + kGet)},    true,  true},
      // Documents to print.
      {"a document sent whole, unanswered",
       {C(kSendDocumentRequest)},                           true,  true,  Job{12, "A4"},
                                                                          kSendDocument},
      {"... and answered",
       {C(kSendDocumentRequest), S(kIppOk)},                false, true,  std::nullopt,
                                                                          kSendDocument},
      {"... its answer begun",
       {C(kSendDocumentRequest), S(kIppOk.substr(0, 30))},  true,  true,  Job{12, "A4"},
                                                                          kSendDocument},
      {"... answered before it was all sent",
       {C(kSendDocumentBegun), S(kIppOk)},                  false, false, std::nullopt,
                                                                          kSendDocument},
      {"... and sent whole after that",
       {C(kSendDocumentBegun), S(kIppOk), C("0\r\n\r\n")},  false, true,  std::nullopt,
                                                                          kSendDocument},
      {"a document by its length, its queue's name escaped",
       {C(ByLength(kIppPost, kPrintJobIpp + kDocument))},   true,  true,  Job{0, "Caf\xC3\xA9"},
                                                                          kPrintJob},
      {"a document naming its job by its URI",
       {C(ByLength(kIppPost, kByJobUri + kDocument))},      true,  true,  Job{7, ""},
                                                                          kSendDocument},
      {"a job created, no document",
       {C(ByLength(kIppPost, kCreateJobIpp))},              true,  true,  std::nullopt,
                                                                          kCreateJob},
      {"an IPP operation in a body that is not IPP",
       {C(ByLength(kText, kSendDocumentIpp))},              true,  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const bool bByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (bByByte ? ", one byte at a time" : ", whole"));
      const HttpExchange exchange = Fed(c.steps, bByByte);
      EXPECT_EQ(exchange.AnswerAwaited(), c.bAwaited);
      EXPECT_EQ(exchange.RequestSent(), c.bSent);
      EXPECT_EQ(exchange.DocumentUnanswered(), c.document);
      EXPECT_EQ(exchange.RequestOperation(), c.nOperation);
    }
  }
}

// A request unanswered, where a server's end breaks the exchange off: from its first line until
// its final answer has ended, all of it sent or not, an interim answer none; not between
// requests, after a final answer that came before the request was all sent (the rest of its body
// sent after it or not), nor on a connection handed over to another protocol.
TEST(HttpExchange, KnowsARequestUnanswered) {
  const std::string k413 = "HTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n";
  const std::string k101 = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n";
  // clang-format off
  const struct {
    const char* label;
    std::vector<Step> steps;
    bool bUnanswered;
  } cases[] = {
      {"nothing sent", {}, false},
      {"a request's first line begun", {C("GET /pri")}, true},
      {"a blank line between requests begun", {C(kGet), S(kOk), C("\r")}, false},
      {"a request sent, no answer", {C(kGet)}, true},
      {"... its answer begun", {C(kGet), S(kOk.substr(0, 20))}, true},
      {"... and ended", {C(kGet), S(kOk)}, false},
      {"... and the server's end after it", {C(kGet), S(kOk), kServerEnds}, false},
      {"the server's end with a request unanswered", {C(kGet), kServerEnds}, true},
      {"two requests, the first answered", {C(kGet + kGet), S(kOk)}, true},
      {"a body half sent", {C(kPost + "01234")}, true},
      {"an interim answer only", {C(kPostAsking), S(kContinue)}, true},
      {"a final answer before the body is all sent", {C(kPost + "01234"), S(k413)}, false},
      {"... and the rest of the body after it",
       {C(kPost + "01234"), S(k413), C("56789")}, false},
      {"a document begun", {C(kSendDocumentBegun)}, true},
      {"the connection handed over (101)", {C(kGet), S(k101)}, false},
  };
  // clang-format on
  for (const auto& c : cases)
    for (const bool bByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (bByByte ? ", one byte at a time" : ", whole"));
      EXPECT_EQ(Fed(c.steps, bByByte).RequestUnanswered(), c.bUnanswered);
    }
}

// A document to print begun: from where its request's operation attributes have all gone to the
// server (a server that reads them and then the connection's end may print the document cut off
// there), until its final answer, whether or not it went whole; none before that, nor for a
// request without a document.
TEST(HttpExchange, KnowsWhereADocumentToPrintBegan) {
  const std::string kHeadAndAttributes =
      kIppPost + "Content-Length: 9999\r\n\r\n" + kSendDocumentIpp;
  const std::string kCreateJobRequest = ByLength(
      kIppPost, Ipp(kCreateJob, kCharset + Uri("printer-uri", "ipp://localhost/printers/A4")));
  const Job job{12, "A4"};
  // clang-format off
  const struct {
    const char* label;
    std::vector<Step> steps;
    std::optional<Job> begun;
  } cases[] = {
      {"its head and all but the end of its attributes",
       {C(kHeadAndAttributes.substr(0, kHeadAndAttributes.size() - 1))}, std::nullopt},
      {"its attributes all sent, no byte of the document", {C(kHeadAndAttributes)}, job},
      {"in chunks, its last not yet sent", {C(kSendDocumentBegun)}, job},
      {"sent whole, unanswered", {C(kSendDocumentRequest)}, job},
      {"... and answered", {C(kSendDocumentRequest), S(kIppOk)}, std::nullopt},
      {"answered before it was all sent", {C(kSendDocumentBegun), S(kIppOk)}, std::nullopt},
      {"a job created, no document", {C(kCreateJobRequest)}, std::nullopt},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    HttpExchange exchange;
    for (const Step& step : c.steps) {
      if (step.side == Step::Client)
        exchange.FromClient(step.bytes);
      else
        exchange.FromServer(step.bytes);
    }
    EXPECT_EQ(exchange.DocumentBegun(), c.begun);
  }
}

// The byte that ends a request carrying a document to print, which a relay holds back until the
// server has taken all before it: found in the bytes to come, wherever the request began, in
// chunks or by its length, and nowhere in bytes that end no such request.
TEST(HttpExchange, FindsTheByteThatEndsADocument) {
  const std::string kByLength = ByLength(kIppPost, kSendDocumentIpp + kDocument);
  const std::string kCreateJobRequest = ByLength(
      kIppPost, Ipp(kCreateJob, kCharset + Uri("printer-uri", "ipp://localhost/printers/A4")));
  const std::size_t kAll = std::string::npos;
  struct Case {
    const char* label;
    std::string before;  // fed to the exchange first
    std::string next;    // the bytes asked about
    std::size_t n;       // how many go before the byte that ends the document (kAll: all)
  };
  const Case cases[] = {
      {"in chunks, whole", "", kSendDocumentRequest, kSendDocumentRequest.size() - 1},
      {"by its length, whole", "", kByLength, kByLength.size() - 1},
      {"the rest of one begun", kSendDocumentBegun,
       kSendDocumentRequest.substr(kSendDocumentBegun.size()),
       kSendDocumentRequest.size() - kSendDocumentBegun.size() - 1},
      {"its last byte alone", kByLength.substr(0, kByLength.size() - 1),
       kByLength.substr(kByLength.size() - 1), 0},
      {"a request after it", "", kByLength + kGet, kByLength.size() - 1},
      {"its last chunk not yet", "", kSendDocumentBegun, kAll},
      {"a request without a document", "", kCreateJobRequest + kGet, kAll},
      {"the bytes after a document's end", kByLength, kGet, kAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HttpExchange exchange;
    exchange.FromClient(c.before);
    EXPECT_EQ(exchange.BeforeDocumentEnds(c.next), c.n == kAll ? c.next.size() : c.n);
  }
}

}  // namespace
}  // namespace http_exchange_test
