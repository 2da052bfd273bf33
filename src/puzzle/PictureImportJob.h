#pragma once
// One picture being converted on a worker thread while the frames go on: the worker reports its
// progress and its outcome through a locked queue, which the main thread drains each frame.
// Destroying the job stops the worker at its next step and waits for it.
//
//   auto job = std::make_unique<PictureImportJob>(file, 0);
//   for (const PictureImportJob::News& news : job->Drain())   // every frame
//       if (news.done) ...                                    // news.result or news.error
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Jthread.h"
#include "puzzle/PictureImport.h"

class PictureImportJob {
  public:
    struct News {
        float progress = 0;  // 0 to 1
        bool done = false;
        std::optional<PictureImport::Result> result;  // when done and the picture is good
        std::string error;                            // when done and it is refused
    };

    // `pieces` 0: the count follows the picture.
    PictureImportJob(std::filesystem::path file, int pieces);
    ~PictureImportJob() = default;
    PictureImportJob(const PictureImportJob&) = delete;
    PictureImportJob& operator=(const PictureImportJob&) = delete;

    const std::filesystem::path& file() const { return _file; }
    // What the worker reported since the last call, in order (main thread).
    std::vector<News> Drain();

  private:
    void Work(engine::stop_token stop, int pieces);
    void Post(News news);

    std::filesystem::path _file;
    std::mutex _mutex;
    std::deque<News> _queue;
    engine::jthread _worker;  // last: stopped and joined before the queue goes
};
