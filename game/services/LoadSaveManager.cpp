#include "game/services/LoadSaveManager.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Platform.h"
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

template <class T>
SaveSystem::SharedList<T> OwnCopy(const SaveSystem::SharedList<T>& list) {
    return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
}

// The lists are shared with their owners, who change them in place: the writer gets lists of its own.
SaveSystem::SaveData Snapshot(const SaveSystem::SaveData& record) {
    SaveSystem::SaveData copy = record;
    copy.Resources = OwnCopy(record.Resources);
    copy.BuildingsInInventory = OwnCopy(record.BuildingsInInventory);
    copy.FactoriesData = OwnCopy(record.FactoriesData);
    return copy;
}

// Whether this game may change its data folder: not when another game may be using it too (its lock could not
// be taken) or when it is gone from under the game (a folder made in its place is nobody's).
bool MayWriteIn(const std::string& folder) {
    const Engine::FolderLock::Standing standing = Engine::FolderLock::StandingOf(folder);
    return standing == Engine::FolderLock::Standing::Held ||
           standing == Engine::FolderLock::Standing::NotTaken;
}

}  // namespace

// Writes copies of the record on a thread of its own, one at a time: a copy that comes while one is written
// replaces any still waiting, so the file is at most one write behind the newest. The log belongs to the
// frame, so faults are kept for the manager to report.
class LoadSaveManager::Writer {
public:
    Writer(std::string folder, std::string path) : folder(std::move(folder)), path(std::move(path)) {}
    ~Writer() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) {
            thread.join();
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Post(SaveSystem::SaveData record) {
        {
            const std::lock_guard lock(mutex);
            pending = std::move(record);
            if (!thread.joinable()) {
                thread = std::thread([this] { Loop(); });
            }
        }
        wake.notify_all();
    }

    // Forgets the copy still waiting, if any; the write under way goes on.
    void Drop() {
        const std::lock_guard lock(mutex);
        pending.reset();
    }

    // Until nothing waits or is being written; the faults since the last call.
    std::vector<std::string> Wait() {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return !pending && !writing; });
        return std::exchange(faults, {});
    }

    // The faults since the last call, without waiting.
    std::vector<std::string> Faults() {
        const std::lock_guard lock(mutex);
        return std::exchange(faults, {});
    }

private:
    void Loop() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return pending || stopping; });
            // What waits is written before the thread ends: stopping is quitting, and quitting keeps the
            // save.
            if (!pending) {
                return;
            }
            const SaveSystem::SaveData record = std::move(*pending);
            pending.reset();
            writing = true;
            lock.unlock();
            const std::string error = Write(record);
            lock.lock();
            writing = false;
            if (!error.empty()) {
                faults.push_back(error);
            }
            done.notify_all();
        }
    }

    // Empty when the record is on disk or may not be written, which has been said once.
    std::string Write(const SaveSystem::SaveData& record) {
        const Engine::FolderLock::Standing standing = Engine::FolderLock::StandingOf(folder);
        if (standing == Engine::FolderLock::Standing::Lost) {
            if (!std::exchange(lostUnsaid, false)) {
                return {};
            }
            return Engine::Format(
                "the data folder {0} was removed while the game ran, so progress is no longer saved", folder);
        }
        // The start has said that progress will not be saved in a folder it could not lock.
        if (standing == Engine::FolderLock::Standing::Unusable) {
            return {};
        }
        const std::string text = SaveSystem::ToJsonText(record);
        if (text.size() > MainData::MAX_SAVE_BYTES) {
            return Engine::Format(
                "the save would take {0} bytes, more than the {1} a start reads, so the last save stays",
                text.size(), MainData::MAX_SAVE_BYTES);
        }
        return Engine::Files::WriteAtomically(path, text);
    }

    const std::string folder;
    const std::string path;
    // Only the writer thread reads and sets it.
    bool lostUnsaid = true;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::optional<SaveSystem::SaveData> pending;
    bool writing = false;
    bool stopping = false;
    std::vector<std::string> faults;
    // Last, so it starts after the fields it uses are made.
    std::thread thread;
};

LoadSaveManager::LoadSaveManager(std::string dataFolder)
    : dataFolder(std::move(dataFolder)),
      writer(std::make_unique<Writer>(this->dataFolder, PathOf(MainData::PATH_SAVE))) {}

LoadSaveManager::~LoadSaveManager() {
    ReportWriteFaults(writer->Wait());
}

void LoadSaveManager::ReportWriteFaults(std::vector<std::string> faults) const {
    for (const std::string& fault : faults) {
        Engine::Log::Error(Engine::Format("Error save game - {0}", fault));
    }
}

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
    // A save still being written is what is read back.
    manager->ReportWriteFaults(manager->writer->Wait());
    manager->saveData.reset();
    HaveSave() = false;
    const std::string path = manager->PathOf(MainData::PATH_SAVE);
    if (MayWriteIn(manager->dataFolder)) {
        RemoveStaleTemporaries(path);
    }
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
            std::optional<SaveSystem::SaveData> loaded = SaveSystem::FromJsonText(
                *text, Engine::MachineFacts::Of(Engine::Runtime::Current()).systemLanguage);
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
        keptInPlace = "the unreadable save";
        Engine::Log::Error(
            Engine::Format("The unreadable save stays in place and will not be overwritten: {0}", error));
    } else {
        Engine::Log::Info(Engine::Format("The unreadable save was kept as {0}", kept));
    }
    saveData = std::make_unique<SaveSystem::SaveData>();
}

void LoadSaveManager::KeepAsideForReset() {
    // A save that could not be moved aside holds the player's only copy of those bytes.
    const std::string path = PathOf(MainData::PATH_SAVE);
    std::error_code code;
    if (!keptInPlace.empty() ||
        std::filesystem::symlink_status(path, code).type() == std::filesystem::file_type::not_found) {
        return;
    }
    std::string error;
    const std::string kept = Engine::Files::MoveAside(path, PathOf(MainData::PATH_SAVE_RESET), error);
    if (kept.empty()) {
        keptInPlace = "the save before the reset";
        Engine::Log::Error(Engine::Format(
            "The save before the reset stays in place and will not be overwritten: {0}", error));
    } else {
        Engine::Log::Info(Engine::Format("The save was reset; what it held was kept as {0}", kept));
    }
}

void LoadSaveManager::Save() {
    LoadSaveManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    HaveSave() = true;
    BoxControllers::SaveGame();
    if (!manager->keptInPlace.empty()) {
        Engine::Log::Error(Engine::Format(
            "Error save game - {0} could not be moved aside, so it is kept as it is", manager->keptInPlace));
        return;
    }
    manager->ReportWriteFaults(manager->writer->Faults());
    manager->writer->Post(Snapshot(Record()));
}

void LoadSaveManager::Flush() {
    if (LoadSaveManager* manager = Instance()) {
        manager->ReportWriteFaults(manager->writer->Wait());
    }
}

void LoadSaveManager::DeleteAllSave(bool closeGame) {
    LoadSaveManager* manager = Instance();
    // Without a manager there is no folder to delete from; the rest goes on as with one.
    if (manager != nullptr) {
        // A save waiting to be written would bring the file back.
        manager->writer->Drop();
        manager->ReportWriteFaults(manager->writer->Wait());
        if (MayWriteIn(manager->dataFolder)) {
            manager->KeepAsideForReset();
            std::error_code code;
            std::filesystem::remove(manager->PathOf(MainData::PATH_LOGS), code);
        }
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
