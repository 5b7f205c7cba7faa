#include "game/services/LoadSaveManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "game/core/BoxControllers.h"
#include "game/services/SaveDataJson.h"

namespace Core {
namespace {

// A save killed half-way leaves its temporary file behind; the save itself is whole either way.
void RemoveStaleTemporaries(const std::string& savePath) {
    const std::filesystem::path save(savePath);
    const std::string prefix = save.filename().string() + ".tmp";
    std::error_code code;
    // Every step takes an error code: a folder that cannot be listed only means nothing is swept.
    for (std::filesystem::directory_iterator it(save.parent_path(), code), end; !code && it != end;
         it.increment(code)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace

Engine::Callbacks<>& LoadSaveManager::OnLoad() {
    return Engine::PerRuntime<LoadSaveManager, Engine::Callbacks<>>(Engine::Runtime::Current());
}

bool& LoadSaveManager::HaveSave() {
    return Engine::PerRuntime<LoadSaveManager, bool>(Engine::Runtime::Current());
}

void LoadSaveManager::AfterAwake() {
    OnLoad().Clear();
}

SaveSystem::SaveData& LoadSaveManager::Record() {
    LoadSaveManager* manager = Instance();
    if (manager == nullptr) {
        return Engine::PerRuntime<LoadSaveManager, SaveSystem::SaveData>(Engine::Runtime::Current());
    }
    if (!manager->saveData) {
        manager->saveData = std::make_unique<SaveSystem::SaveData>();
    }
    return *manager->saveData;
}

void LoadSaveManager::LoadData() {
    LoadSaveManager* manager = Instance();
    if (manager == nullptr) {
        // The lookup has said what is missing; the start still goes on with the scratch record.
        OnLoad().Raise();
        return;
    }
    manager->saveData.reset();
    HaveSave() = false;
    const std::string path = manager->PathOf(MainData::PATH_SAVE);
    RemoveStaleTemporaries(path);
    std::error_code code;
    // Whatever stands at the path, a link to nothing included, is the player's and is read or kept aside.
    if (std::filesystem::symlink_status(path, code).type() != std::filesystem::file_type::not_found) {
        try {
            std::string error;
            const std::optional<std::string> text =
                Engine::Files::ReadRegularFile(path, MainData::MAX_SAVE_BYTES, error);
            if (!text) {
                throw std::runtime_error(error);
            }
            std::optional<SaveSystem::SaveData> loaded = SaveSystem::FromJsonText(*text);
            if (!loaded) {
                throw std::runtime_error("the save holds no record");
            }
            manager->saveData = std::make_unique<SaveSystem::SaveData>(std::move(*loaded));
            HaveSave() = true;
        } catch (const std::exception& error) {
            manager->SetAsideUnreadable(path, error.what());
        }
    } else {
        Engine::Log::Error("Not have save!");
        manager->saveData = std::make_unique<SaveSystem::SaveData>();
    }
    OnLoad().Raise();
}

void LoadSaveManager::SetAsideUnreadable(const std::string& path, const std::string& fault) {
    Engine::Log::Error(Engine::Format("Error load game - {0}", fault));
    std::string error;
    const std::string kept = Engine::Files::MoveAside(path, PathOf(MainData::PATH_SAVE_UNREADABLE), error);
    if (kept.empty()) {
        unreadableInPlace = true;
        Engine::Log::Error(
            Engine::Format("The unreadable save stays in place and will not be overwritten: {0}", error));
    } else {
        Engine::Log::Info(Engine::Format("The unreadable save was kept as {0}", kept));
    }
    saveData = std::make_unique<SaveSystem::SaveData>();
}

void LoadSaveManager::Save() {
    LoadSaveManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    HaveSave() = true;
    BoxControllers::SaveGame();
    if (manager->unreadableInPlace) {
        Engine::Log::Error(
            "Error save game - the unreadable save could not be moved aside, so it is kept as it is");
        return;
    }
    const std::string error = Engine::Files::WriteAtomically(manager->PathOf(MainData::PATH_SAVE),
                                                             SaveSystem::ToJsonText(Record()));
    if (!error.empty()) {
        Engine::Log::Error(Engine::Format("Error save game - {0}", error));
    }
}

void LoadSaveManager::DeleteAllSave(bool closeGame) {
    LoadSaveManager* manager = Instance();
    // Without a manager there is no folder to delete from; the rest goes on as with one.
    if (manager != nullptr) {
        std::error_code code;
        // An unreadable save that could not be moved aside holds the player's only copy of those bytes.
        if (!manager->unreadableInPlace) {
            std::filesystem::remove(manager->PathOf(MainData::PATH_SAVE), code);
        }
        std::filesystem::remove(manager->PathOf(MainData::PATH_LOGS), code);
    }
    if (closeGame) {
        Engine::Runtime::Current().Quit();
        return;
    }
    HaveSave() = false;
    if (manager != nullptr) {
        manager->saveData = std::make_unique<SaveSystem::SaveData>();
    }
}

}  // namespace Core
