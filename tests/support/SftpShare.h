// A share of this machine's folders over SFTP, as a team reaches its files on a server: an sshd
// of the test's own on a free port of the loopback address, with its host key, configuration and
// the client's key in a folder of the test's, whose SFTP refuses setstat, fsetstat and lsetstat
// (a file's mode, owner, size and times; a plain write passes), as some servers are set up, or
// takes them, as a plain internal-sftp does;
// folders of it mounted through sshfs, each logged in as one user, for every user of this
// machine. The server runs in a mount namespace of its own, where a test may give it a user
// database of its own groups or a small disk, and the system is left as it is. Needs root (the
// server logs in other users; FUSE; the namespace) and the packages openssh-server and sshfs.
#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SftpShare {
 public:
  // Starts the server, its files in the folder `work` (made; reached by the users who log in);
  // where `groups` names a file, the server's user database takes its groups from it (over
  // /etc/group), as a team's server lists its members; `bRefusesSetstat`: whether its SFTP
  // refuses setstat (else a plain one).
  explicit SftpShare(const std::string& work, const std::string& groups = "",
                     bool bRefusesSetstat = true);
  // Unmounts the shares and stops the server.
  ~SftpShare();
  SftpShare(const SftpShare&) = delete;
  SftpShare& operator=(const SftpShare&) = delete;

  // Why the server does not run here, or empty.
  const std::string& WhyNot() const { return m_whyNot; }

  // Mounts the folder `remote` at the folder `at` through sshfs, logged in as `user`: empty, or
  // why not (with what the server logged).
  std::string Mount(const std::string& user, const std::string& remote, const std::string& at);
  // Unmounts the share mounted at `at`.
  void Unmount(const std::string& at);

  // Runs `work` in a child process in the server's mount namespace (a tmpfs mounted there is the
  // server's alone): whether it returned true.
  bool InServersView(const std::function<bool()>& work) const;
  // The path by which this process reaches `path` as the server sees it (through its root).
  std::string ServerPath(const std::string& path) const;

  // What the server has logged so far.
  std::string Log() const;

 private:
  // Starts the server on a free port: empty, or why not.
  std::string Start();
  // Reads the server's log until it listens (true) or ends, then on in a thread of its own.
  bool Listening();

  std::string m_work;
  std::string m_groups;  // the server's group file, or empty
  const char* m_sftp;    // the server's SFTP
  std::string m_whyNot;
  int m_port = 0;
  pid_t m_server = -1;
  int m_log = -1;   // the server's standard error, read by m_reader
  int m_stop = -1;  // ends m_reader
  std::thread m_reader;
  mutable std::mutex m_mutex;
  std::string m_logged;                // under m_mutex once m_reader runs
  std::vector<std::string> m_mounted;  // the folders the shares are mounted at
};
