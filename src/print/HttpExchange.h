// HttpExchange: where the requests and the answers on one HTTP/1.1 connection begin and end, read
// from the bytes each side sent, as a relay between the two passes them on
// (print/PrintServerRelay.h): whether the server owes an answer, whether the request being
// sent is all sent, and, of the print server's requests (IPP), which operation each is and which
// job and queue it names, so that a document the server took and has not confirmed is known.
// Plain C++: it sees bytes, never a socket or a clock.
//
// The framing it reads, HTTP/1.1's:
// - a request: its line (the method), its fields, then a body of Content-Length bytes, or in
//   chunks (Transfer-Encoding: chunked; a chunk's size line may carry extensions after ";", the
//   last chunk, of size 0, is followed by trailer fields and an empty line), or none where the
//   fields name neither;
// - an answer: its status line, its fields, then its body: none after an interim answer (1xx),
//   204 and 304 and in any answer to HEAD; else by length, in chunks, or up to the connection's
//   end where the fields name neither.
// Answers come in the order of their requests. An interim answer ("100 Continue") ends no
// exchange; 101 hands the connection over to another protocol, of which nothing is read; a
// final answer ends its request's exchange even where it comes before the request's body is all
// sent (the server refused it early): the rest of that body, where the client sends it, is read
// as that request's, and awaits nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

class HttpExchange {
 public:
  HttpExchange();
  ~HttpExchange();
  HttpExchange(const HttpExchange&);
  HttpExchange& operator=(const HttpExchange&);

  // The next bytes the client sent to the server, as far as they went to the server.
  void FromClient(std::string_view bytes);
  // The next bytes the server sent to the client.
  void FromServer(std::string_view bytes);
  // The server closed its side: an answer that runs to the connection's end ends there, and
  // nothing is awaited from then on.
  void ServerEnded();

  // Whether the server owes the client an answer or the rest of one: a request all sent, or
  // whose head asks the server's go-ahead for its body (Expect: 100-continue) and has not had
  // it, has no final answer yet; or an answer has begun and not ended.
  bool AnswerAwaited() const;
  // Whether the request being sent is all sent, its body included; true between requests.
  bool RequestSent() const;
  // Whether a request has begun (a byte of its first line went) and its final answer has not
  // ended, all of it sent or not, and whether or not the server ended its side since: a server
  // whose end comes then broke the exchange off. Not between requests, nor after a final answer
  // that came before its request was all sent, nor once the connection was handed over (101).
  bool RequestUnanswered() const;

  // The IPP operation (operation-id: 0x0002 Print-Job, 0x0006 Send-Document, ...) of the latest
  // request, answered or not, read from its body's first bytes; -1 where that is no IPP message
  // (Content-Type application/ipp) or has not come that far.
  int RequestOperation() const;

  // A job as a request names it: its number (job-id, or the number of its job-uri; 0 where the
  // request names none) and its queue (the last part of its printer-uri, "/printers/<queue>";
  // empty where it names none).
  struct Job {
    int nJob = 0;
    std::string queue;
    bool operator==(const Job&) const = default;
  };
  // Where a request carrying a document to print (Print-Job, Send-Document) is all sent and its
  // final answer has not ended: the job it names.
  std::optional<Job> DocumentUnanswered() const;
  // Where a request carrying a document to print has sent its operation attributes, whole or
  // not, and its final answer has not ended: the job it names. A print server that reads such a
  // request and then its connection's end (a relay that cut it) may take the document as
  // ended there, and print it.
  std::optional<Job> DocumentBegun() const;
  // How many of `bytes`, the client's next, go before the one that ends a request carrying a
  // document to print (the last byte of its body): all of them where they end none. A relay
  // holds that byte back until the server has taken every byte before it, so that a server that
  // stops with the document unread never gets it whole.
  std::size_t BeforeDocumentEnds(std::string_view bytes) const;

 private:
  // Where a side is: at a message's first line or in its fields; in a body by length, in
  // chunks (a size line, its data, the line end after it, the trailer), or up to the end.
  enum class State {
    Line,
    Fields,
    Length,
    ChunkSize,
    ChunkData,
    ChunkDataEnd,
    Trailer,
    UntilClose,
  };
  // One side's reading: where it is in a message, and what its head said so far.
  struct Side {
    State state = State::Line;
    std::string line;        // a line begun
    std::uint64_t left = 0;  // the bytes left of a body or a chunk
    std::string start;       // the request or status line
    std::int64_t nLength = -1;
    bool bChunked = false;
    bool bIpp = false;
    bool bExpectContinue = false;
  };
  // A request on the connection, from its first byte until it is both all sent and answered.
  struct Request {
    bool bHead = false;            // HEAD: its answers have no body
    bool bExpectContinue = false;  // its body waits for the server's go-ahead
    bool bHeadSent = false;
    bool bSent = false;
    bool bGoAhead = false;   // an interim answer came
    bool bAnswered = false;  // its final answer ended
    bool bIpp = false;       // its body is an IPP message ...
    bool bIppRead = false;   // ... whose operation attributes are read
    std::string ipp;         // the body's first bytes, as far as the IPP attributes reach
    int nOperation = -1;
    Job job;
  };

  // Reads `bytes` of `side`; whole lines go to `line`, body bytes to `body`, and `ended` is
  // told where a message ends.
  template <class Line, class Body, class Ended>
  void Read(Side& side, std::string_view bytes, Line line, Body body, Ended ended);
  void RequestLine(std::string line);
  void AnswerLine(std::string line);
  void RequestEnded();
  void AnswerEnded();
  Request* Answered();  // the request the next final answer answers; null where none

  Side m_client, m_server;
  std::deque<Request> m_requests;  // those not both all sent and answered, in their order
  int m_nOperation = -1;           // of the latest request
  std::uint64_t m_nDocuments = 0;  // the requests carrying a document all sent
  bool m_bHandedOver = false;      // 101: another protocol from here on
  bool m_bServerEnded = false;
};
