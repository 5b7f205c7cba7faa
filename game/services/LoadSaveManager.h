// The save manager: holds the save record, reads it at start and at every milestone takes a copy of it that a
// worker thread writes whole, in the data folder it is made with.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Callbacks.h"
#include "game/core/SaveData.h"
#include "game/core/Singleton.h"

namespace Core {

class LoadSaveManager final : public Singleton<LoadSaveManager> {
public:
    // `dataFolder` holds the save, the kept unreadable save and the logs.
    explicit LoadSaveManager(std::string dataFolder);
    // Waits for the last write.
    ~LoadSaveManager() override;

    // A save exists in this run: a file was read, or the record has been saved since.
    static bool IsHaveSave() { return HaveSave(); }
    // Raised at the end of every LoadData().
    static Engine::Callbacks<>& OnLoad();

    static void LoadData();
    // Copies the record at once; the file is written off the frame, the newest copy next when one is being
    // written already.
    static void Save();
    // Waits until the newest save is on disk (or has failed, which is logged here). Quitting calls it.
    static void Flush();
    // Moves the save aside (one line names the kept file), deletes the log file and starts a fresh record; a
    // save that could not be moved aside is never deleted. A folder the game may not write in is left as it
    // is.
    static void DeleteAllSave(bool closeGame);

    static float MusicVolume() { return Record().MusicVolume; }
    static float SoundsVolume() { return Record().SoundsVolume; }
    static void SetMusicVolume(float value) { Record().MusicVolume = value; }
    static void SetSoundsVolume(float value) { Record().SoundsVolume = value; }
    static TypeLanguage Language() { return Record().Language; }
    static void SetLanguage(TypeLanguage value) { Record().Language = value; }
    static bool TutorialIsComplete() { return Record().TutorialIsComplete; }
    static void SetTutorialIsComplete(bool value) { Record().TutorialIsComplete = value; }
    static int NumberCurrentQuest() { return Record().NumberCurrentQuest; }
    static void SetNumberCurrentQuest(int value) { Record().NumberCurrentQuest = value; }
    static SaveSystem::SharedList<SaveSystem::ResourceData> Resources() { return Record().Resources; }
    static void SetResources(SaveSystem::SharedList<SaveSystem::ResourceData> value) {
        Record().Resources = std::move(value);
    }
    static SaveSystem::SharedList<SaveSystem::BuildingData> BuildingsInInventory() {
        return Record().BuildingsInInventory;
    }
    static void SetBuildingsInInventory(SaveSystem::SharedList<SaveSystem::BuildingData> value) {
        Record().BuildingsInInventory = std::move(value);
    }
    static SaveSystem::SharedList<SaveSystem::FactoryData> FactoriesData() { return Record().FactoriesData; }
    static void SetFactoriesData(SaveSystem::SharedList<SaveSystem::FactoryData> value) {
        Record().FactoriesData = std::move(value);
    }

protected:
    void AfterAwake() override;

private:
    // The live manager's record; without a manager (after its lookup error) a scratch record, so callers go
    // on.
    static SaveSystem::SaveData& Record();
    // Keeps the bytes of a save that cannot be used, then starts from a fresh record.
    void SetAsideUnreadable(const std::string& path, const std::string& fault);
    // Moves the save to its reset name before a reset; when it cannot, the save stays and is never written
    // over.
    void KeepAsideForReset();
    // A file of the data folder, from its name with the leading slash ("/SaveGame.json").
    std::string PathOf(std::string_view name) const { return dataFolder + std::string(name); }

    // Whether a save was read or written in this run (the current runtime's).
    static bool& HaveSave();
    // Reports the faults of the writes made since the last report.
    void ReportWriteFaults(std::vector<std::string> faults) const;

    class Writer;

    std::string dataFolder;
    std::unique_ptr<SaveSystem::SaveData> saveData;
    std::unique_ptr<Writer> writer;
    // Names a save that could not be moved aside, which must then not be overwritten; empty when there is
    // none.
    std::string keptInPlace;
};

}  // namespace Core
