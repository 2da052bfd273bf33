/*
 * Converts the picture first, then locks the data folder, opens the stored settings, adds the
 * picture and closes the settings before it reports anything. A failed step throws, and the single
 * catch block turns that into one message on stderr and exit code 1.
 */
#include "app/AddPictureCommand.h"

#include <iostream>

#include "engine/DataDirLock.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "puzzle/PictureImport.h"
#include "puzzle/PlayerPictures.h"

int AddPictureCommand::Main(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                            int pieces) {
    const std::filesystem::path dir = dataDir.empty() ? engine::Engine::DefaultDataDir() : dataDir;
    try {
        PictureImport::Result picture = PictureImport::ConvertFile(file, pieces);
        engine::DataDirLock lock;  // a running game keeps the pictures' list of its own
        // The lock is taken before the settings are opened, so a folder in use by a running game
        // is refused before its settings are opened or a picture is added.
        if (!lock.Take(dir))
            throw std::runtime_error(lock.error());
        if (!engine::SettingsStore::I().Open(dir))
            throw std::runtime_error("the stored settings in " + dir.string() +
                                     " cannot be opened");
        const PlayerPicture added =
            PlayerPictures::Add(picture.name, picture.level, picture.pieces);
        engine::SettingsStore::I().Close();
        for (const std::string& what : picture.leftOut) std::cout << "left out: " << what << '\n';
        std::cout << "added \"" << added.name << "\" (" << added.pieces << " pieces) to "
                  << PlayerPictures::Folder().string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "tessa: cannot add " << file.string() << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
