#include "puzzle/PictureImportJob.h"

#include <pthread.h>

PictureImportJob::PictureImportJob(std::filesystem::path file, int pieces)
    : _file(std::move(file)),
      _worker([this, pieces](engine::stop_token stop) { Work(stop, pieces); }) {
#ifndef __EMSCRIPTEN__  // the page's jthread has converted the picture by now
    pthread_setname_np(_worker.native_handle(), "picture import");
#endif
}

void PictureImportJob::Work(engine::stop_token stop, int pieces) {
    News outcome;
    outcome.done = true;
    outcome.progress = 1;
    try {
        outcome.result = PictureImport::ConvertFile(
            _file, pieces,
            [this](float done) {
                Post(News{done, false, std::nullopt, ""});
            },
            stop);
    } catch (const PictureImport::Cancelled&) {
        return;
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    Post(std::move(outcome));
}

void PictureImportJob::Post(News news) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(news));
}

std::vector<PictureImportJob::News> PictureImportJob::Drain() {
    std::lock_guard lock(_mutex);
    std::vector<News> out(std::make_move_iterator(_queue.begin()),
                          std::make_move_iterator(_queue.end()));
    _queue.clear();
    return out;
}
