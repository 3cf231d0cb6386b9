#pragma once

#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace werkbank::testing {

// A print server of the test's own (CUPS) with a queue that prints into PDF files
// (cups-pdf), which is the default printer, so that prints take the real printer's path
// where there is no printer, as on CI. It has its own configuration, spool and socket;
// while it runs, this process's prints go to it (CUPS_SERVER). Start it before anything
// asks Qt for printers. The server ends with this object, or with the test program.
//
// cups-pdf runs only under a cupsd started by root, and reads its configuration from the
// system's CUPS folder by the name of the queue's device, so the server writes one file
// there, named after this process, and removes it when it ends.
class CupsServer {
 public:
  CupsServer();
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  bool Running() const { return error_.isEmpty(); }
  QString Error() const { return error_; }

  // The queue that is the default printer.
  static QString DefaultQueue() { return QStringLiteral("Werkbank-PDF"); }

  // Queues of the server besides the default one: added (printing into PDF files too),
  // removed, stopped (it keeps its jobs until started again) and started.
  bool AddQueue(const QString& name, const QString& paper = QStringLiteral("A4"));
  bool RemoveQueue(const QString& name);
  bool StopQueue(const QString& name);
  bool StartQueue(const QString& name);
  bool MakeDefault(const QString& name);

  // Ends the server and starts it again on the same socket, afresh: no jobs, and the default
  // queue alone.
  void Stop();
  bool Restart();

  struct Job {
    int id = 0;
    QString name;
    QString state;  // "pending", "processing", "completed", "aborted" ...
  };
  // Every job the server has had, first the oldest. Ask while a job waits or prints to learn
  // its name for certain (WaitForEndedJobs does).
  QList<Job> Jobs() const;
  // Waits until the server has `count` jobs that have all ended, while `pump` keeps the
  // caller's events running; the jobs then. A job that does not end keeps it waiting for at
  // most a minute (a stopped queue, a broken filter).
  QList<Job> WaitForEndedJobs(int count, const std::function<void()>& pump = {}) const;
  // The PDF file cups-pdf wrote for the job; empty when there is none.
  QString OutputOf(const Job& job) const;
  // Forgets the output of the jobs so far (the jobs themselves stay in the history).
  void ClearOutput() const;

  QString Log() const;

 private:
  bool Start();
  bool Admin(const QStringList& arguments) const;
  QString ToolOutput(const QString& program, const QStringList& arguments) const;

  QTemporaryDir dir_;
  QString socket_;
  QString pdfConfig_;  // the system folder's file of the queues' cups-pdf device
  QString device_;
  QString error_;
  std::unique_ptr<QProcess> server_;
  mutable QHash<int, QString> names_;  // of the jobs, as the server named them while they waited
};

}  // namespace werkbank::testing
