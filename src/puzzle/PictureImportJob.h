#pragma once
// One picture being converted on a worker thread while the frames go on: the worker hands its
// progress and its outcome to the main thread (engine::MainQueue), where the frame loop puts them
// in the job's inbox for Drain. Destroying the job stops the worker at its next step and waits
// for it; news still on its way is dropped.
//
//   auto job = std::make_unique<PictureImportJob>(file, 0);
//   for (const PictureImportJob::News& news : job->Drain())   // every frame
//       if (news.done) ...                                    // news.result or news.error
#include <deque>
#include <filesystem>
#include <memory>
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
    // What the worker reported up to this frame, in order (main thread).
    std::vector<News> Drain();

  private:
    using Inbox = std::deque<News>;
    void Work(engine::stop_token stop, int pieces, const std::weak_ptr<Inbox>& inbox);
    static void Post(const std::weak_ptr<Inbox>& inbox, News news);

    std::filesystem::path _file;
    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();  // main thread only
    engine::jthread _worker;                                    // last: stopped and joined first
};
