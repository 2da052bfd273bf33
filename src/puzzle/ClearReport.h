#pragma once
// A level's clear report: the whole seconds from the level's start to its clear, sent to the
// record (NetUtils::ClearGameLevel) once the puzzle is finished.
//
//   report.Start();          // the level starts
//   report.Send(level.ID);   // the picture is finished
#include "core/DateTime.h"

class ClearReport {
  public:
    ClearReport() : _startTime(QCore::DateTime::Now()) {}
    void Start() { _startTime = QCore::DateTime::Now(); }
    void Send(int levelId) const;

  private:
    QCore::DateTime _startTime;
};
