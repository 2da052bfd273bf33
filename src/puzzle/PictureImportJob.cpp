/*
 * Runs one conversion on a worker thread and brings its progress and outcome to the main thread.
 * The worker never touches the inbox: it posts calls to the main queue, which fill the inbox that
 * Drain empties, so the inbox needs no lock.
 */
#include "puzzle/PictureImportJob.h"

#include <pthread.h>

#include "engine/MainQueue.h"

// The worker gets a weak pointer, so queued news cannot keep the inbox of a destroyed job alive.
PictureImportJob::PictureImportJob(std::filesystem::path file, int pieces)
    : _file(std::move(file)),
      _worker([this, pieces, inbox = std::weak_ptr<Inbox>(_inbox)](engine::stop_token stop) {
          Work(stop, pieces, inbox);
      }) {
#ifndef __EMSCRIPTEN__  // the page's jthread has converted the picture by now
    pthread_setname_np(_worker.native_handle(), "picture import");
#endif
}

void PictureImportJob::Work(engine::stop_token stop, int pieces,
                            const std::weak_ptr<Inbox>& inbox) {
    News outcome;
    outcome.done = true;
    outcome.progress = 1;
    try {
        outcome.result = PictureImport::ConvertFile(
            _file, pieces,
            [&inbox](float done) {
                Post(inbox, News{done, false, std::nullopt, ""});
            },
            stop);
    } catch (const PictureImport::Cancelled&) {
        // Only the job's destruction requests a stop, so nobody is left to receive an outcome.
        return;
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    Post(inbox, std::move(outcome));
}

void PictureImportJob::Post(const std::weak_ptr<Inbox>& inbox, News news) {
    // A copyable call (the queue keeps std::function): the news is shared, not copied.
    engine::MainQueue::Post([inbox, news = std::make_shared<News>(std::move(news))] {
        if (const std::shared_ptr<Inbox> in = inbox.lock())
            in->push_back(std::move(*news));
    });
}

std::vector<PictureImportJob::News> PictureImportJob::Drain() {
    std::vector<News> out(std::make_move_iterator(_inbox->begin()),
                          std::make_move_iterator(_inbox->end()));
    // Moving the elements out leaves empty shells behind, which the next Drain would return again.
    _inbox->clear();
    return out;
}
