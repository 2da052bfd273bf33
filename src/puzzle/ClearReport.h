#pragma once
// A level's clear report: the whole seconds from the level's start to its clear, sent to the
// record (NetUtils::ClearGameLevel) once the puzzle is finished; a clear of one of the player's
// own pictures is kept with the picture and answered at once, the record untouched.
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
